/*
 * Drives the KP toolbar and view offscreen, both bound to one KpViewModel, and checks that what
 * they show follows the selected section: 0 is birth, 1 horary, 2 gochara. Before each test, and
 * each row of a data-driven test, a new FakeCalcService is installed as the current calculation
 * service; it answers requests with sample results and records the calls, so a test can also check
 * what was asked. Answers arrive through the event loop, so tests wait for a section's data before
 * looking at it. The last test swaps the small host window for a whole MainWindow and answers one
 * request by hand to time it exactly.
 */
#include "FakeCalcService.h"
#include "KpSamples.h"
#include "NvTest.h"
#include "SettingsFolder.h"

#include "Controls/Dashboard/InteractiveDashboardControl.h"
#include "Core/Async/CancellationToken.h"
#include "Core/Serialization/CalcWire.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Controls/ContentButton.h"
#include "Views/Controls/DashboardEditStrip.h"
#include "Views/Horoscope/Dialogs/HoraryQuestionWindow.h"
#include "Views/Horoscope/KpDialogs.h"
#include "Views/Horoscope/KpToolbar.h"
#include "Views/Horoscope/KpView.h"
#include "Views/Horoscope/Regions/KpInfoWidget.h"
#include "Views/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace nv;
using namespace nv::test;
using namespace nv::ui;

namespace {

// Compared with the request path when the double picks its answer, and used to look up the
// recorded calls, so both uses must agree with the path the code under test sends.
const QString horaryPath = QStringLiteral("/api/v1/kp/horary");
const QString gocharaPath = QStringLiteral("/api/v1/kp/gochara");

// Handed to the view models as their clock, so that no moment in a section depends on when the
// tests run.
DateTime fixedClock() {
    return kpAt(2026, 1, 31, 10);
}

/// The KP view and toolbar in one window over one view model, as the main window holds them.
struct Tab {
    // The layout makes the window the parent of the toolbar and the view, so both are deleted with
    // this struct. The view model is only borrowed: declare it before the Tab, so that it outlives
    // the widgets bound to it. The view alone has a stretch factor and takes the height the
    // toolbar leaves. Showing the window and processing events come last, because visibility and
    // geometry mean nothing before the first layout pass.
    explicit Tab(KpViewModel* vm) {
        auto* column = new QVBoxLayout(&window);
        toolbar = new KpToolbar;
        toolbar->setViewModel(vm);
        view = new KpView;
        view->setViewModel(vm);
        column->addWidget(toolbar);
        column->addWidget(view, 1);
        window.resize(1180, 700);
        window.show();
        QApplication::setActiveWindow(&window);
        QCoreApplication::processEvents();
    }
    // The view gets the focus first, as it would have for a user typing there; the keys go to the
    // view itself, not to the toolbar. Taking a QKeyCombination lets a caller pass a plain key or
    // one joined with Ctrl.
    void press(QKeyCombination keys) {
        view->setFocus();
        QTest::keyClick(view, keys.key(), keys.keyboardModifiers());
        QCoreApplication::processEvents();
    }
    // Returns every visible index rather than the first, so a comparison with a list of one fails
    // both when no panel shows and when two show at once. isVisible() also needs the window to be
    // shown, which the constructor sees to.
    QList<int> shownPanels() const {
        QList<int> shown;
        for (int i = 0; i < 3; ++i)
            if (view->sectionPanel(i)->isVisible())
                shown << i;
        return shown;
    }
    QWidget window;
    KpToolbar* toolbar = nullptr;
    KpView* view = nullptr;
};

} // namespace

/// The KP tab's view and toolbar offscreen over a calculation double.
class KpViewTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;
    // Renewed by init(), so layouts saved by one test are not found by the next.
    SettingsFolder m_settings;

    // Keeps the event loop running until the condition holds, for at most five seconds. It returns
    // false on a timeout without failing the test, so callers wrap it in QVERIFY. The condition
    // runs repeatedly and must have no side effects.
    static bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

    // Casts question number 7 and returns once its answer has reached the horary dashboard. The
    // cast also selects the horary section, which tests rely on instead of calling
    // selectSection(1). A failed QVERIFY marks the test as failed but returns only from this
    // helper, not from its caller.
    void castHorary(KpViewModel& vm) {
        vm.castHoraryQuestion(7, kpAt(2025, 6, 1, 8), std::nullopt);
        QVERIFY(waitFor([&] { return vm.horaryDashboard()->hasData(); }));
    }

private slots:
    void initTestCase() { UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0); }

    // Puts back what a test may have changed: aNarrowToolbarWrapsWithoutClipping leaves its own
    // language set and relies on this to return to English before the next row. The service is
    // filled with its answers first and made current last.
    void init() {
        m_settings.renew();
        LocalizationService::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
        m_service = std::make_shared<FakeCalcService>();
        m_service->dasaAnswer = [](const DasaRequest&) { return QList<DasaPeriodDto>(); };
        // The horary path gets a horary result and any other path a gochara one, so a test that
        // sends a different request still receives an answer and does not hang.
        m_service->wireAnswer = [](const QString& path, const QByteArray&) -> std::optional<QByteArray> {
            return CalcWire::encode(
                kpResult(path == horaryPath ? KpChartKind::Horary : KpChartKind::Gochara));
        };
        CalcServices::setCurrent(m_service);
    }

    // Requests left unanswered are failed as cancelled, so nothing goes on waiting for them. The
    // short wait lets the event loop deliver those failures while the double is still the current
    // service; only then is it taken away.
    void cleanup() {
        for (auto& call : m_service->wireCalls)
            if (!call.gate->isOpen())
                call.gate->fail(OperationCanceledError());
        QTest::qWait(20);
        CalcServices::setCurrent(nullptr);
    }

    void exactlyOneSectionShowsAndTheToolbarFollows() {
        KpViewModel vm(&fixedClock);
        Tab tab(&vm);
        QVERIFY(tab.toolbar->printButton()->isEnabled());
        QCOMPARE(tab.shownPanels(), QList<int>{0});
        QVERIFY(tab.toolbar->sectionButtons().at(0)->isChecked());
        // In the birth section the time group shows nothing.
        QVERIFY(!tab.toolbar->timeGroup()->isVisible());
        // The time group now shows the controls for section 2 alone: the moment group of section 1
        // is hidden, and so is the question button, which belongs to horary.
        vm.selectSection(2);
        QCOMPARE(tab.shownPanels(), QList<int>{2});
        QVERIFY(tab.toolbar->sectionButtons().at(2)->isChecked());
        QVERIFY(tab.toolbar->momentGroup(2)->isVisible());
        QVERIFY(!tab.toolbar->momentGroup(1)->isVisible());
        QVERIFY(!tab.toolbar->questionButton()->isVisible());
        // No selectSection() call follows, so panel 1 showing proves that the cast switched the
        // section by itself. The 7 read from the button below is the number castHorary() passes.
        castHorary(vm);
        QCOMPARE(tab.shownPanels(), QList<int>{1});
        QVERIFY(tab.toolbar->questionButton()->isVisible());
        QCOMPARE(tab.toolbar->questionButton()->findChild<QLabel*>(QStringLiteral("QuestionNumber"))->text(),
                 QStringLiteral("7"));
    }

    void aWidgetOnADashboardFindsTheViewsViewModel() {
        KpViewModel vm(&fixedClock);
        Tab tab(&vm);
        auto* info = tab.view->birthDashboard()->findChild<KpInfoWidget*>();
        QVERIFY(info);
        // The lookup works from a widget deep inside a dashboard and from the toolbar. The window
        // holding both gives null, so the search does not go down into the children of the widget
        // it is given.
        QCOMPARE(KpDialogs::findKpViewModel(info), &vm);
        QCOMPARE(KpDialogs::findKpViewModel(tab.toolbar), &vm);
        QCOMPARE(KpDialogs::findKpViewModel(&tab.window), nullptr);
    }

    // Only the shown section's dashboard builds its widgets; another builds them when first selected.
    void aSectionBuildsItsWidgetsWhenFirstShown() {
        KpViewModel vm(&fixedClock);
        Tab tab(&vm);
        QVERIFY(tab.view->birthDashboard()->findChild<KpInfoWidget*>());
        QVERIFY(!tab.view->gocharaDashboard()->findChild<KpInfoWidget*>());
        // The layout already lists widgets although none has been built, so the missing
        // KpInfoWidget above comes from the delay and not from an empty layout.
        QVERIFY(!tab.view->gocharaDashboard()->layout().widgets.isEmpty());
        vm.selectSection(2);
        QVERIFY(tab.view->gocharaDashboard()->findChild<KpInfoWidget*>());
        QVERIFY(!tab.view->horaryDashboard()->findChild<KpInfoWidget*>());
    }

    // Edit mode and data each hide the hint on their own. Edit mode is switched on and off again
    // before data is set, so the two causes are seen separately and the hint is shown to come
    // back.
    void theHintShowsOnlyWithoutDataOutsideEditMode() {
        KpViewModel vm(&fixedClock);
        Tab tab(&vm);
        QFrame* hint = tab.view->hint(0);
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->findChild<QLabel*>()->text(), vm.birthDashboard()->emptyHint());
        vm.birthDashboard()->setEditMode(true);
        QVERIFY(!hint->isVisible());
        vm.birthDashboard()->setEditMode(false);
        QVERIFY(hint->isVisible());
        vm.birthDashboard()->setHasData(true);
        QVERIFY(!hint->isVisible());
        // The gochara section has no hint at all, so callers of hint() must expect null for it.
        QCOMPARE(tab.view->hint(2), nullptr);
    }

    // While no chart is shown, the hint reads whole and lies over none of the empty dashboard's heads,
    // buttons or choices, so they stay readable and clickable, on a small screen and with larger text too;
    // where the view is short, the two scroll rather than either being squeezed.
    void theHintReadsWholeAndCoversNothing_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("textSize");
        // Two sections at three sizes make six rows. Section 2 is left out because it has no hint
        // to measure.
        for (int section : {0, 1}) {
            const QByteArray name = section == 0 ? "birth" : "horary";
            QTest::newRow(name + ", 1180x760") << section << QSize(1180, 760) << 1.0;
            QTest::newRow(name + ", 1024x700, 130 %") << section << QSize(1024, 700) << 1.3;
            // As short as the tab's page gets under a toolbar of three lines on a small screen.
            QTest::newRow(name + ", 1024x400, 130 %") << section << QSize(1024, 400) << 1.3;
        }
    }
    void theHintReadsWholeAndCoversNothing() {
        QFETCH(int, section);
        QFETCH(QSize, size);
        QFETCH(double, textSize);
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"), textSize);
        // The theme is set once in initTestCase() and not in init(), so the larger text would stay
        // on for the following tests. A guard restores it on every way out, including the early
        // return of a failed check.
        const auto usual = qScopeGuard([] { UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0); });
        KpViewModel vm(&fixedClock);
        Tab tab(&vm);
        vm.selectSection(section);
        tab.window.resize(size);
        QApplication::processEvents();
        QFrame* hint = tab.view->hint(section);
        QTRY_VERIFY(hint->isVisible());
        // The hint and the widgets it is compared with have different parents, so each rectangle
        // is mapped to window coordinates before they are intersected.
        const QRect hintRect(hint->mapTo(&tab.window, QPoint(0, 0)), hint->size());
        const QLabel* text = hint->findChild<QLabel*>();
        QVERIFY(text->width() <= 420);
        // The label wraps, so its needed height depends on its width: heightForWidth() at the
        // width it really has tells whether the last line fits.
        QVERIFY2(text->height() >= text->heightForWidth(text->width()), "the hint's text is cut");

        int seen = 0;
        // Looks at labels and buttons at any depth of the section's panel. Hidden ones, the hint
        // and the hint's own contents are passed over, since those cannot count as covered by it.
        for (QWidget* widget : tab.view->sectionPanel(section)->findChildren<QWidget*>()) {
            const bool text = qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget);
            if (!text || !widget->isVisibleTo(&tab.window) || widget == hint || hint->isAncestorOf(widget))
                continue;
            const QRect shown(widget->mapTo(&tab.window, QPoint(0, 0)), widget->size());
            // A widget scrolled wholly outside the window is neither readable nor covered, so it
            // is not counted.
            if (!tab.window.rect().intersects(shown))
                continue;
            // Counted because a loop that skipped everything would pass without having compared
            // anything.
            ++seen;
            QVERIFY2(!hintRect.intersects(shown), qPrintable(widget->objectName() + QLatin1Char(' ') +
                                                             widget->metaObject()->className()));
        }
        if (size.height() >= 700)
            QVERIFY(seen > 0); // shorter, the dashboard may lie below the hint, out of sight until scrolled
    }

    void pageKeysStepTheActiveSection() {
        KpViewModel vm(&fixedClock);
        Tab tab(&vm);
        // The birth section is active here, so neither Page Down nor Ctrl+Page Down may send a
        // request.
        tab.press(Qt::Key_PageDown);
        tab.press(Qt::CTRL | Qt::Key_PageDown);
        QVERIFY(m_service->wireCalls.isEmpty());

        castHorary(vm);
        // Taken after the cast, so the check is that one key press adds exactly one request,
        // however many the cast itself sent.
        const qsizetype casts = m_service->callsTo(horaryPath).size();
        tab.press(Qt::Key_PageDown);
        QCOMPARE(m_service->callsTo(horaryPath).size(), casts + 1);

        QComboBox* unit = tab.toolbar->stepUnitBox(1);
        unit->setCurrentIndex(0);
        // QComboBox emits activated() only for a choice made by the user, not for
        // setCurrentIndex(), so the signal is sent by hand to stand for that choice.
        emit unit->activated(0);
        QCOMPARE(vm.horaryDashboard()->stepUnitIndex(), 0);
        // With Ctrl the page keys change the step unit instead of the moment. At index 0 Page Up
        // stays at 0 rather than wrapping round to the last unit; Page Down then goes from 0 to 1,
        // and the box follows.
        tab.press(Qt::CTRL | Qt::Key_PageUp);
        QCOMPARE(vm.horaryDashboard()->stepUnitIndex(), 0);
        tab.press(Qt::CTRL | Qt::Key_PageDown);
        QCOMPARE(vm.horaryDashboard()->stepUnitIndex(), 1);
        QCOMPARE(unit->currentIndex(), 1);
    }

    void editModeHidesAllButTheSectionsAndTheStrip() {
        KpViewModel vm(&fixedClock);
        Tab tab(&vm);
        vm.selectSection(2);
        // Edit mode belongs to a single dashboard, not to the tab. The section buttons stay
        // visible during it, so the user can still move to another section, and the strip's target
        // changes with the selection.
        vm.gocharaDashboard()->setEditMode(true);
        QVERIFY(!tab.toolbar->fileGroup()->isVisible());
        QVERIFY(!tab.toolbar->viewGroup()->isVisible());
        QVERIFY(!tab.toolbar->timeGroup()->isVisible());
        QVERIFY(tab.toolbar->sectionButtons().at(2)->isVisible());
        QVERIFY(tab.toolbar->editStrip()->isVisible());
        // The birth section is not in edit mode: its toolbar shows everything.
        vm.selectSection(0);
        QVERIFY(tab.toolbar->fileGroup()->isVisible());
        QCOMPARE(tab.toolbar->editStrip()->target(), vm.birthDashboard());
    }

    // A narrow toolbar wraps its time group onto further lines: every control stays whole inside it.
    void aNarrowToolbarWrapsWithoutClipping_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("textSize");
        QTest::newRow("English 900") << "en" << 900 << 1.0;
        QTest::newRow("Sinhala 900") << "si-LK" << 900 << 1.0;
        QTest::newRow("English 700") << "en" << 700 << 1.0;
        QTest::newRow("English 700 at 130 %") << "en" << 700 << 1.3;
        QTest::newRow("Sinhala 820 at 130 %") << "si-LK" << 820 << 1.3;
        QTest::newRow("Sinhala 640 at 130 %") << "si-LK" << 640 << 1.3;
    }
    void aNarrowToolbarWrapsWithoutClipping() {
        QFETCH(QString, language);
        QFETCH(int, width);
        QFETCH(double, textSize);
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"), textSize);
        const auto usual = qScopeGuard([] { UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0); });
        // Not undone here: init() sets English again before the next row or test.
        LocalizationService::apply(language);
        KpViewModel vm(&fixedClock);
        // Brings up the horary section with an answered question, so that the question, time,
        // place and step controls checked below are all showing.
        castHorary(vm);
        KpToolbar toolbar;
        toolbar.setViewModel(&vm);
        // No layout sits above this toolbar to ask for its height at a given width, so the test
        // does so itself.
        toolbar.resize(width, toolbar.heightForWidth(width));
        toolbar.show();
        QCoreApplication::processEvents();
        // Being taller than its size hint proves that the toolbar did wrap at this width; without
        // that, the checks below would say nothing about wrapped lines.
        QVERIFY(toolbar.height() > toolbar.sizeHint().height());
        QList<QWidget*> controls{toolbar.questionButton(), toolbar.timeButton(1), toolbar.placeButton(1),
                                 toolbar.stepUnitBox(1), toolbar.findChild<QWidget*>("StepGroup"),
                                 toolbar.findChild<QWidget*>("ViewButton")};
        // The layout switch at the end goes under the tools rather than being squeezed beside them.
        for (QPushButton* button : toolbar.editStrip()->findChildren<QPushButton*>())
            if (button->isVisible())
                controls << button;
        for (QWidget* control : controls) {
            QVERIFY(control->isVisible());
            // Two separate faults are looked for: a control reaching past the toolbar's edge, and
            // one that stays inside only because it was squeezed below the width it asks for.
            const QRect placed(control->mapTo(&toolbar, QPoint(0, 0)), control->size());
            QVERIFY2(toolbar.rect().contains(placed), qPrintable(control->objectName()));
            QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(control->objectName()));
        }
    }

    void thePresetStateFollowsTheActiveSection() {
        KpViewModel vm(&fixedClock);
        Tab tab(&vm);
        // Shows a preset in the birth section without keeping it. The unsaved mark and the Keep
        // and Restore actions must then vanish in section 2 and return in section 0, since this
        // state is held per dashboard; Restore ends it.
        tab.toolbar->presetActions().at(1)->trigger();
        QVERIFY(vm.birthDashboard()->isPresetLayoutShown());
        QVERIFY(tab.toolbar->unsavedText()->isVisible());
        QVERIFY(tab.toolbar->keepAction()->isEnabled() && tab.toolbar->restoreAction()->isEnabled());
        vm.selectSection(2);
        QVERIFY(!tab.toolbar->unsavedText()->isVisible());
        QVERIFY(!tab.toolbar->keepAction()->isEnabled() && !tab.toolbar->restoreAction()->isEnabled());
        vm.selectSection(0);
        QVERIFY(tab.toolbar->unsavedText()->isVisible());
        tab.toolbar->restoreAction()->trigger();
        QVERIFY(!vm.birthDashboard()->isPresetLayoutShown());
        QVERIFY(!tab.toolbar->unsavedText()->isVisible());
    }

    void theViewMenuIsMadeAtItsFirstClick() {
        // Made with the toolbar, it was restyled, unopened, at every theme switch.
        KpViewModel vm(&fixedClock);
        KpToolbar toolbar;
        toolbar.setViewModel(&vm);
        toolbar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbar));
        QVERIFY(toolbar.findChildren<QMenu*>().isEmpty());
        // The language changes while the menu does not exist yet, so the text compared below shows
        // that a menu made later still comes up in the current language.
        LocalizationService::apply(QStringLiteral("si-LK"));
        const auto usual = qScopeGuard([] { LocalizationService::apply(QStringLiteral("en")); });

        auto* view = toolbar.findChild<QPushButton*>(QStringLiteral("ViewButton"));
        QTest::mouseClick(view, Qt::LeftButton);
        auto* menu = toolbar.findChild<QMenu*>(QStringLiteral("ViewMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        const QList<QAction*> entries = menu->actions();
        // The order is the presets, one separator, then Keep and Restore. The position of the
        // separator is worked out from the number of presets, so adding a preset does not break
        // the test.
        QCOMPARE(entries.mid(0, toolbar.presetActions().size()), toolbar.presetActions());
        QVERIFY(entries.at(toolbar.presetActions().size())->isSeparator());
        QCOMPARE(entries.mid(toolbar.presetActions().size() + 1),
                 (QList<QAction*>{toolbar.keepAction(), toolbar.restoreAction()}));
        QCOMPARE(toolbar.keepAction()->text(),
                 LocalizationService::getString(QStringLiteral("NvString.Kp.View.Keep")));
        menu->close();
        QTest::mouseClick(view, Qt::LeftButton);
        // A second click must show the same menu again: the toolbar still has exactly one, and it
        // is the one found before.
        QCOMPARE(toolbar.findChildren<QMenu*>(), QList<QMenu*>{menu});
        QTRY_VERIFY(menu->isVisible());
        menu->close();
    }

    void aCancelledQuestionFromTheHoraryRadioKeepsTheSection() {
        KpViewModel vm(&fixedClock);
        Tab tab(&vm);
        vm.selectSection(2);
        // click() returns while the dialog is open, so opening it does not block and the test can
        // go on to press its button. Until then the horary radio is checked although the selected
        // section is still 2.
        tab.toolbar->sectionButtons().at(1)->click();
        auto* dialog = tab.window.findChild<HoraryQuestionWindow*>();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(tab.toolbar->sectionButtons().at(1)->isChecked());
        dialog->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        // Cancelling puts the check mark back on the section that was selected all along. This is
        // waited for, as it need not happen within the click itself.
        QVERIFY(waitFor([&] { return tab.toolbar->sectionButtons().at(2)->isChecked(); }));
        QCOMPARE(vm.selectedSectionIndex(), 2);
        QVERIFY(m_service->callsTo(horaryPath).isEmpty());
    }

    void aPresetNotKeptIsNotWrittenOnClosing() {
        KpViewModel vm(&fixedClock);
        Tab tab(&vm);
        // Only the birth dashboard shows a layout that was not kept, so closing must write the
        // files of the other two sections and leave out this one. The last check makes sure the
        // name without a version is not written as well.
        vm.birthDashboard()->applyViewPreset(KpViewPreset::Chart);
        tab.view->saveLayoutOnClose();
        const QString folder = m_settings.programFolder() + QLatin1Char('/');
        QVERIFY(!QFile::exists(folder + QStringLiteral("kp-birth-layout.v4.json")));
        QVERIFY(QFile::exists(folder + QStringLiteral("kp-horary-layout.v4.json")));
        QVERIFY(QFile::exists(folder + QStringLiteral("kp-gochara-layout.v4.json")));
        QVERIFY(!QFile::exists(folder + QStringLiteral("kp-horary-layout.json")));
    }

    void theStatusLineFollowsTheKpTabOnlyWhileItShows() {
        // The other modules' questions stay unanswered, so only the KP tab moves the status line.
        m_service->wireAnswer = {};
        MainWindowViewModel mainVm;
        // The window's state file lies in the test's own folder, so no saved state from elsewhere
        // affects which tab opens.
        MainWindow window(m_settings.file(QStringLiteral("window-state.json")));
        window.setViewModel(&mainVm);
        window.show();
        auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("HoroscopeTabs"));
        QVERIFY(!window.resource(QStringLiteral("KpVm")));

        // The KP page and its view model are made when its tab first shows.
        tabs->setCurrentIndex(static_cast<int>(AppTab::Kp));
        auto* vm = qobject_cast<KpViewModel*>(window.resource(QStringLiteral("KpVm")));
        auto* view = window.findChild<KpView*>();
        QVERIFY(vm && view);
        QCOMPARE(view->viewModel(), vm);
        QCOMPARE(window.findChild<KpToolbar*>(QStringLiteral("KpToolbar"))->viewModel(), vm);

        // Leaves the KP tab before casting, so the answer arrives while the tab is hidden and the
        // status line must stay as it was.
        tabs->setCurrentIndex(static_cast<int>(AppTab::Main));
        const QString mainLine = mainVm.statusBarMessage();
        vm->castHoraryQuestion(7, kpAt(2025, 6, 1, 8), std::nullopt);
        // Nothing answers by itself in this test, so the gate of the latest horary request is
        // opened by hand. constLast() needs a non-empty list: the cast must have sent its request
        // by the time it returned.
        m_service->callsTo(horaryPath)
            .constLast()
            .gate->open(CalcWire::encode(kpResult(KpChartKind::Horary)));
        QVERIFY(waitFor([&] { return vm->horaryDashboard()->hasData(); }));
        QCOMPARE(mainVm.statusBarMessage(), mainLine);
        // Returning to the tab must bring its line up to date at once, with the question that was
        // answered while it was hidden.
        tabs->setCurrentIndex(static_cast<int>(AppTab::Kp));
        QVERIFY2(mainVm.statusBarMessage().contains(QStringLiteral("Horary #7")),
                 qPrintable(mainVm.statusBarMessage()));
        vm->selectSection(2);
        QVERIFY(!mainVm.statusBarMessage().contains(QStringLiteral("Horary #7")));
        tabs->setCurrentIndex(static_cast<int>(AppTab::Main));
        const QString again = mainVm.statusBarMessage();
        // The same rule for a change of section: with the KP tab hidden, going back to the horary
        // section must not bring its line up.
        vm->selectSection(1);
        QCOMPARE(mainVm.statusBarMessage(), again);
    }
};

NV_TEST_CLASS(KpViewTest)
#include "KpViewTest.moc"
