/*
 * Drives the Graphs view and its toolbar inside a shown window and checks which user actions send
 * a transit request and which only change the display. Each test builds a Host, acts on its
 * widgets or on the view model they share, then reads the calls logged by the gateway and answers
 * or fails them itself. A calculation therefore stays pending exactly as long as the test wants.
 * The gateway is started before each test and finished after it, when the Host, a local of the
 * test, is already gone.
 */
#include "GraphsFixture.h"

#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Graphs/GraphSeriesList.h"
#include "ViewModels/Graphs/GraphsViewModel.h"
#include "ViewModels/Graphs/MagicWheelViewModel.h"
#include "ViewModels/Kit/AsyncCommand.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/GraphsToolbar.h"
#include "Views/Horoscope/GraphsView.h"
#include "Views/Horoscope/MagicWheelView.h"

#include "Controls/Horoscope/GraphControl.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace nv;
using namespace nv::test;
using nv::ui::GraphsToolbar;
using nv::ui::GraphsView;
using nv::ui::GraphsViewModel;

namespace {

// The Graphs view as the second page of a shown tab widget, with its toolbar above.
struct Host {
    // The toolbar and tabs belong to the window through its layout and the view belongs to the
    // tabs, so nothing here deletes them. The view model is declared after the window and so is
    // destroyed first, while the widgets bound to it still exist.
    QWidget window;
    GraphsViewModel vm;
    GraphsToolbar* toolbar = new GraphsToolbar;
    QTabWidget* tabs = new QTabWidget;
    GraphsView* view = new GraphsView;

    Host() {
        auto* rows = new QVBoxLayout(&window);
        rows->addWidget(toolbar);
        rows->addWidget(tabs);
        // The first tab added becomes the current one, so the Graphs page stays hidden until
        // showGraphs() is called.
        tabs->addTab(new QWidget, QStringLiteral("Other"));
        tabs->addTab(view, QStringLiteral("Graphs"));
        toolbar->setViewModel(&vm);
        view->setViewModel(&vm);
        window.resize(1100, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    void showGraphs() { tabs->setCurrentIndex(1); }
    void showOther() { tabs->setCurrentIndex(0); }
};

// One Sun series with two samples, and a different text for each of the two boxes so that swapped
// boxes would show.
TransitGraphResult oneCurve() {
    TransitGraphSeries sun{
        QStringLiteral("Su"), QStringLiteral("Sun"),
        QList<std::optional<TransitGraphSample>>{TransitGraphSample{1, 10}, TransitGraphSample{2, 11}}};
    return TransitGraphResult{QList<std::optional<TransitGraphSeries>>{sun}, QStringLiteral("events"),
                              QStringLiteral("changes")};
}

} // namespace

class GraphsViewTest : public QObject {
    Q_OBJECT

    GraphsGateway m_gateway;

    // Filters the log anew on each use, so size() and last() take in requests sent since the
    // previous look.
    QList<WireCall> transitCalls() const { return callsTo(*m_gateway.service, transitPath); }

private slots:
    // Starting over for each test is what lets the tests compare call counts with plain numbers
    // such as 0 or 1.
    void init() { m_gateway.start(); }
    void cleanup() { m_gateway.finish(); }

    void firstShowCalculatesOnceForTheSun() {
        Host host;
        QCOMPARE(transitCalls().size(), 0);
        host.showGraphs();
        QCOMPARE(transitCalls().size(), 1);
        const auto request = CalcWire::decode<TransitGraphRequest>(transitCalls().first().body);
        QCOMPARE(request.bodies->size(), 1);
        QCOMPARE(request.bodies->first()->code, QStringLiteral("Su"));
        // An answer without any series still counts as calculated: showing the page again sends
        // nothing.
        answerWith(transitCalls().first(), CalcWire::encode(TransitGraphResult{}));
        host.showOther();
        host.showGraphs();
        QCOMPARE(transitCalls().size(), 1);
    }

    void aShowWhileBusyOrFilledMarksNothing() {
        Host host;
        host.vm.calculateCommand()->execute();
        // The page is shown while a request is pending, so it adds none. That show must not use up
        // the automatic calculation either: after the failure, the next show sends request number
        // two.
        host.showGraphs();
        QCOMPARE(transitCalls().size(), 1);
        failWith500(transitCalls().last());
        host.showOther();
        host.showGraphs();
        QCOMPARE(transitCalls().size(), 2);

        // A second Host has its own view model but writes to the same log, which already holds two
        // calls. The check therefore compares with a count taken just before the show.
        Host filled;
        filled.vm.calculateCommand()->execute();
        answerWith(callsTo(*m_gateway.service, transitPath).last(), CalcWire::encode(oneCurve()));
        const qsizetype before = transitCalls().size();
        // The answer came while the page was hidden, so both texts must already be in place when
        // it appears.
        filled.showGraphs();
        QCOMPARE(transitCalls().size(), before);
        QCOMPARE(filled.view->transitEventsBox()->toPlainText(), QStringLiteral("events"));
        QCOMPARE(filled.view->positionChangesBox()->toPlainText(), QStringLiteral("changes"));
    }

    void buttonsAndBarFollowTheCalculation() {
        Host host;
        // Showing the page starts the calculation, and it stays busy until answerWith() replies,
        // so the busy state can be checked without any timing.
        host.showGraphs();
        QVERIFY(!host.view->calculateButton()->isEnabled());
        QVERIFY(host.view->stopButton()->isEnabled());
        QVERIFY(host.view->progressBar()->isVisible());
        answerWith(transitCalls().last(), CalcWire::encode(oneCurve()));
        QVERIFY(host.view->calculateButton()->isEnabled());
        QVERIFY(!host.view->stopButton()->isEnabled());
        QVERIFY(!host.view->progressBar()->isVisible());
        QCOMPARE(host.vm.series()->size(), 1);
    }

    void segmentStepperRedrawsWithoutARequest() {
        Host host;
        host.showGraphs();
        answerWith(transitCalls().last(), CalcWire::encode(oneCurve()));
        // The two steppers move in opposite directions, so a mix-up of the horizontal and vertical
        // counts would show.
        host.view->xSegmentsStepper()->stepUp();
        host.view->ySegmentsStepper()->stepDown();
        QCOMPARE(host.vm.xSegments(), 51);
        QCOMPARE(host.vm.ySegments(), 35);
        // The drawing already has the new count while the log still holds only the first request,
        // so the data received earlier is reused.
        QCOMPARE(host.view->graph()->drawing().xSegments, 51);
        QCOMPARE(transitCalls().size(), 1);
    }

    void aPickerChangesTheDateAndKeepsTheClockTimeAndOffset() {
        Host host;
        const QDateTime before = host.vm.startDate();
        // The picker knows only a date. The time of day and the UTC offset have to come from the
        // moment it replaces.
        host.view->fromPicker()->setDate(QDate(2025, 12, 1));
        QCOMPARE(host.vm.startDate().date(), QDate(2025, 12, 1));
        QCOMPARE(host.vm.startDate().time(), before.time());
        QCOMPARE(host.vm.startDate().offsetFromUtc(), before.offsetFromUtc());
        // At one hour behind UTC, 03:04 is 04:04 UTC, which is still 23:04 on 1 January in a zone
        // five hours behind. The picker must show the date in the moment's own offset, 2 January.
        host.vm.setEndDate(QDateTime(QDate(2026, 1, 2), QTime(3, 4), Qt::OffsetFromUTC, -3600));
        QCOMPARE(host.view->toPicker()->date(), QDate(2026, 1, 2));
    }

    void exactlyOneModeButtonIsChecked() {
        Host host;
        const QList<QRadioButton*> buttons = host.toolbar->modeButtons();
        QVERIFY(buttons.at(0)->isChecked() && !buttons.at(1)->isChecked());
        // Clicking the button that is already checked must neither uncheck it nor change the mode.
        QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        QCOMPARE(host.vm.selectedViewModeIndex(), 0);
        QVERIFY(buttons.at(0)->isChecked() && !buttons.at(1)->isChecked());
        QTest::mouseClick(buttons.at(1), Qt::LeftButton);
        QCOMPARE(host.vm.selectedViewModeIndex(), 1);
        QVERIFY(!buttons.at(0)->isChecked() && buttons.at(1)->isChecked());
        QTest::mouseClick(buttons.at(1), Qt::LeftButton);
        QVERIFY(!buttons.at(0)->isChecked() && buttons.at(1)->isChecked());
    }

    void aLanguageSwitchRenamesTheBodiesAndKeepsTheirChoice() {
        Host host;
        host.view->bodyBoxes().at(1)->click();
        LocalizationService::apply(QStringLiteral("si-LK"));
        // The boxes are fetched again after the switch, so the test holds whether the view renames
        // them or builds new ones. The Sun was chosen from the start and the Moon by the click.
        const QList<QCheckBox*> boxes = host.view->bodyBoxes();
        QCOMPARE(boxes.size(), 12);
        QCOMPARE(boxes.at(1)->text(), LocalizationService::getBodyName(QStringLiteral("Mo")));
        QVERIFY(boxes.at(0)->isChecked() && boxes.at(1)->isChecked() && !boxes.at(2)->isChecked());
        QCOMPARE(host.toolbar->modeButtons().at(0)->text(),
                 LocalizationService::getString(QStringLiteral("NvString.Graphs.ViewMode.Transit")));
        LocalizationService::apply(QStringLiteral("en"));
        QCOMPARE(host.view->bodyBoxes().at(1)->text(), QStringLiteral("Moon"));
    }

    void theWheelMakesItsModelOnTheFirstSwitchOnly() {
        Host host;
        host.showGraphs();
        QVERIFY(host.view->transitLayout()->isVisible());
        QVERIFY(!host.view->magicWheelView()->isVisible());
        // The wheel view has no model until wheel mode is first chosen, so no wheel request is
        // sent for a user who stays with the transit graph.
        QVERIFY(!host.view->magicWheelView()->viewModel());
        QCOMPARE(callsTo(*m_gateway.service, wheelPath).size(), 0);

        host.vm.selectViewMode(1);
        QVERIFY(!host.view->transitLayout()->isVisible());
        auto* wheel = host.view->magicWheelView()->viewModel();
        QVERIFY(wheel);
        QCOMPARE(callsTo(*m_gateway.service, wheelPath).size(), 1);
        host.vm.selectViewMode(0);
        host.vm.selectViewMode(1);
        host.showOther();
        host.showGraphs();
        // The same pointer and still one request show that changing modes or tabs keeps the
        // existing model and its data.
        QCOMPARE(host.view->magicWheelView()->viewModel(), wheel);
        QCOMPARE(callsTo(*m_gateway.service, wheelPath).size(), 1);
    }
};

// The class uses Q_OBJECT inside a .cpp, so its moc output has to be included after the complete
// class.
NV_TEST_CLASS(GraphsViewTest)
#include "GraphsViewTest.moc"
