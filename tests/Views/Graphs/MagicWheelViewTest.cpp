/*
 * Tests the magic wheel view by itself and then within the whole main window. A shown wheel has
 * already sent one wheel request, and the tests count from that one to tell an edit that
 * recalculates from one that only refreshes the display. Values are set at one end, in a control
 * or in the view model, and read at the other, including the summary messages and the status line.
 * Gateway calls are logged per test, and a test answers them only where it needs data on the
 * wheel.
 */
#include "GraphsFixture.h"
#include "MenuItems.h"

#include "Controls/Horoscope/MagicWheelControl.h"
#include "Models/Messages/HoroscopeRuntimeSummaryMessage.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Status/StatusBarSummaryBuilder.h"
#include "ViewModels/DateTime/DateTimeEditorViewModel.h"
#include "ViewModels/Graphs/GraphsViewModel.h"
#include "ViewModels/Graphs/MagicWheelViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/DateTimeEditorWindow.h"
#include "Views/Horoscope/MagicWheelView.h"
#include "Views/MainWindow.h"

#include "ViewModels/Kit/Command.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

using namespace nv;
using namespace nv::test;
using nv::ui::DateTimeEditorWindow;
using nv::ui::GraphsViewModel;
using nv::ui::MagicWheelView;
using nv::ui::MagicWheelViewModel;
using nv::ui::MainWindow;
using nv::ui::MainWindowViewModel;

namespace {

// No model is set here: the view has its own by the time it is shown, which is why vm() may
// dereference the pointer. The reference is good only as long as this object lives.
struct ShownWheel {
    MagicWheelView view;
    ShownWheel() {
        view.resize(1000, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    MagicWheelViewModel& vm() const { return *view.viewModel(); }
};

// Clicks the button and looks for the editor among the top-level windows. This needs the click to
// return while the editor is still open. A closed editor that still exists is passed over because
// it is not visible, and null means that none opened.
DateTimeEditorWindow* openEditor(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* editor = qobject_cast<DateTimeEditorWindow*>(widget); editor && editor->isVisible())
            return editor;
    }
    return nullptr;
}

} // namespace

class MagicWheelViewTest : public QObject {
    Q_OBJECT

    GraphsGateway m_gateway;

    qsizetype wheelCallCount() const { return callsTo(*m_gateway.service, wheelPath).size(); }

private slots:
    void init() { m_gateway.start(); }
    void cleanup() {
        m_gateway.finish();
        // Destroys whatever still waits in deleteLater(), so that windows closed in one test do
        // not linger among the top-level widgets that openEditor() searches in the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void zoneShowsAtMostTwoDecimalsAndOnlyRefreshesTheSummary() {
        ShownWheel shown;
        int summaries = 0;
        // Declared after the counter and so destroyed before it, because the handler registered
        // under this object writes to the counter by reference.
        QObject sink;
        Messenger::instance().subscribe<HoroscopeRuntimeSummaryMessage>(
            &sink, [&summaries](const HoroscopeRuntimeSummaryMessage& m) {
                QCOMPARE(m.value, QString());
                ++summaries;
            });
        QCOMPARE(shown.view.zoneStepper()->textBox()->text(), QStringLiteral("5.5"));
        shown.vm().setTimeZoneHours(Decimal(5));
        QCOMPARE(shown.view.zoneStepper()->textBox()->text(), QStringLiteral("5"));
        // One step is a quarter of an hour, so 5 becomes 5.25.
        shown.view.zoneStepper()->stepUp();
        QCOMPARE(shown.vm().timeZoneHours(), Decimal::parse(QStringLiteral("5.25")));
        // Two changes, one through the model and one through the stepper, give two messages. The
        // wheel request count stays at the one sent when the view was shown.
        QCOMPARE(summaries, 2);
        QCOMPARE(wheelCallCount(), 1);
    }

    void editorConfirmedRecalculatesCancelledDoesNot() {
        ShownWheel shown;
        const DateTime start = shown.vm().startDateTime();
        DateTimeEditorWindow* editor = openEditor(shown.view.editStartButton());
        QVERIFY(editor);
        // Confirming recalculates even though nothing was edited: the count goes from 1 to 2 while
        // the start stays the same. Cancelling the other editor later leaves it at 2.
        editor->accept();
        settleEvents();
        QCOMPARE(wheelCallCount(), 2);
        QCOMPARE(shown.vm().startDateTime(), start);

        editor = openEditor(shown.view.editEndButton());
        QVERIFY(editor);
        editor->reject();
        settleEvents();
        QCOMPARE(wheelCallCount(), 2);
    }

    void dayThirtyOneInAThirtyDayMonthComesBackAsTheThirtieth() {
        ShownWheel shown;
        shown.vm().setStartDateTime(*DateTime::fromParts(2026, 3, 31, 10, 0, 0));
        DateTimeEditorWindow* editor = openEditor(shown.view.editStartButton());
        QVERIFY(editor);
        // The day field still holds 31, which April does not have. The editor must settle on 30
        // April at the same time of day, not refuse the moment or roll over to 1 May.
        editor->viewModel()->setMonth(Decimal(4));
        editor->accept();
        settleEvents();
        QCOMPARE(shown.vm().startDateTime(), *DateTime::fromParts(2026, 4, 30, 10, 0, 0));
    }

    void draggingUnderTheHoverTextMovesThePointer() {
        ShownWheel shown;
        answerWith(callsTo(*m_gateway.service, wheelPath).last(), CalcWire::encode(wheelAnswer(7, 12)));
        nv::ui::MagicWheelControl* wheel = shown.view.wheel();
        const auto geometry = wheel->wheelGeometry();
        // The top of the ring lies under the hover text, which spans the top of the drawing.
        QPointF top = geometry.pointAt(0, geometry.radiusOf(0.95));
        // Looks for the highest point by trying each whole degree, since y grows downwards and the
        // smallest y is the top. This way the test need not know how the wheel is turned.
        for (int degree = 1; degree < 360; ++degree) {
            const QPointF p = geometry.pointAt(degree, geometry.radiusOf(0.95));
            if (p.y() < top.y())
                top = p;
        }
        QLabel* hover = shown.view.hoverLabel();
        // Four lines make the label tall enough to cover the top of the ring. The posted layout
        // events must be handled before its size is read.
        hover->setText(QStringLiteral("1\n2\n3\n4"));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QPoint target = wheel->mapTo(&shown.view, top.toPoint());
        // Makes sure that the point really lies under the label; otherwise the drag below would
        // prove nothing about it.
        QVERIFY2(QRect(hover->mapTo(&shown.view, QPoint()), hover->size()).contains(target),
                 qPrintable(QStringLiteral("%1,%2 outside %3x%4")
                                .arg(target.x())
                                .arg(target.y())
                                .arg(hover->width())
                                .arg(hover->height())));
        // childAt() skips widgets that are transparent to the mouse, so finding the wheel here
        // means the label lets clicks through.
        QCOMPARE(shown.view.childAt(target), wheel);
        // The events go to the window, not to the wheel, so that Qt picks the receiving widget as
        // it does for a real mouse. Sent straight to the wheel, they would bypass the label.
        QWindow* window = shown.view.windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, target);
        QTest::mouseMove(window, target + QPoint(-20, 0));
        QTest::mouseRelease(window, Qt::LeftButton, {}, target + QPoint(-20, 0));
        QVERIFY(shown.vm().pointerDegree() != 0);
        QVERIFY(shown.vm().timeProgress() > 0);
        // The drag has to ask for positions at least once; how many requests it sends is left
        // open.
        QCOMPARE(callsTo(*m_gateway.service, positionsPath).isEmpty(), false);
    }

    void slidersDoNotWriteRoundedValuesBack() {
        ShownWheel shown;
        // Sliders hold whole numbers, so they can show these values only rounded. The longitude
        // slider counts hundredths of a degree: 12.3456789 lands on 1234 or 1235, and writing that
        // back would turn the model's value into 12.34 or 12.35.
        shown.vm().setTimeProgress(0.123456789);
        shown.vm().setPointerDegree(12.3456789);
        QCOMPARE(shown.vm().timeProgress(), 0.123456789);
        QCOMPARE(shown.vm().pointerDegree(), 12.3456789);
        shown.view.longitudeSlider()->setValue(9000);
        QCOMPARE(shown.vm().pointerDegree(), 90.0);
        // Each sign spans 30 degrees, so 90 is the very start of the fourth one, Cancer.
        QCOMPARE(shown.vm().pointerText(), QStringLiteral("Cancer 00° 00′ 00.00″"));
    }

    void aLanguageSwitchRelabelsTheViewButNotTheModelsLists() {
        ShownWheel shown;
        LocalizationService::apply(QStringLiteral("si-LK"));
        // Body and unit names come from lists in the model that keep the language they were made
        // in, so they stay English while the view's own labels change.
        QCOMPARE(shown.view.bodyBoxes().first()->text(), QStringLiteral("Sun"));
        QCOMPARE(shown.view.unitBox()->itemText(1), QStringLiteral("Hour"));
        bool relabelled = false;
        for (QLabel* label : shown.view.findChildren<QLabel*>())
            relabelled = relabelled || label->text() == LocalizationService::getString(
                                                            QStringLiteral("NvString.MagicWheel.Positions"));
        QVERIFY(relabelled);
        // Guards the check above: if both languages had the same text, the label would match
        // without having been relabelled.
        QVERIFY(LocalizationService::getString(QStringLiteral("NvString.MagicWheel.Positions")) !=
                QStringLiteral("Positions at this time"));
    }

    void theMenuEntryOpensTheWheelAndTheStatusLineShowsItsZone() {
        MainWindowViewModel windowVm;
        MainWindow window;
        window.setViewModel(&windowVm);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Start from the marriage module: the entry goes back to the horoscope.
        windowVm.selectModuleCommand()->execute(1);
        findMenuItem(window.moreMenu(), QStringLiteral("NvString.Graphs.ViewMode.MagicWheel"))->trigger();
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("HoroscopeTabs"));
        QCOMPARE(tabs->currentIndex(), int(AppTab::Graphs));
        auto* graphs = qobject_cast<GraphsViewModel*>(window.resource(QStringLiteral("GraphsVm")));
        QVERIFY(graphs && graphs->isMagicWheelMode());
        auto* wheelView = window.findChild<MagicWheelView*>();
        QVERIFY(wheelView && wheelView->isVisible() && wheelView->viewModel());

        // A zone unlike the wheel's usual 5.5, so finding its text in the summary shows that it
        // came from this model.
        wheelView->viewModel()->setTimeZoneHours(*Decimal::parse(QStringLiteral("-3.75")));
        const QString zone = StatusBarSummaryBuilder::timeZone(-3.75);
        QVERIFY2(windowVm.runtimeConfigurationSummary().contains(zone),
                 qPrintable(windowVm.runtimeConfigurationSummary()));
        // The wheel's zone belongs in the summary only while the wheel is on show. Leaving the tab
        // removes it, and so does going back to the tab and switching to the transit graph.
        tabs->setCurrentIndex(int(AppTab::Aspects));
        QVERIFY(!windowVm.runtimeConfigurationSummary().contains(zone));
        tabs->setCurrentIndex(int(AppTab::Graphs));
        graphs->selectViewMode(0);
        QVERIFY(!windowVm.runtimeConfigurationSummary().contains(zone));
    }
};

NV_TEST_CLASS(MagicWheelViewTest)
#include "MagicWheelViewTest.moc"
