/*
 * Checks the main horoscope view model as a dashboard: its layouts and presets, the models it
 * hands to widgets, saved widget settings, text size, edit mode, and the commands that send
 * messages or open windows. Each test drives the real view model against a fake calculation
 * service and fake windows, then reads back signals, recorded messages, service calls or opened
 * window models. Service calls wait on gates, so a test decides when an answer arrives and then
 * runs the event loop until it lands. The messenger and the chart session are shared by all tests,
 * so init and cleanup renew the fakes around each one.
 */
#include "NvTest.h"

#include "FakeCalcService.h"
#include "FakeWidgetHost.h"
#include "MainChartFixture.h"

#include "Models/Chart/AnalysisRequest.h"
#include "Models/Messages/ChartDivisionChangedMessage.h"
#include "Models/Messages/FontScaleChangedMessage.h"
#include "Models/Messages/RequestNewHoroscopeMessage.h"
#include "Models/Messages/RequestPrintSelectionMessage.h"
#include "Models/Messages/RequestSaveFileMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Horoscope/HoroscopeChartSession.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Horoscope/AnalysisViewModel.h"
#include "ViewModels/Horoscope/AspectInstanceViewModel.h"
#include "ViewModels/Horoscope/ChartInfoViewModel.h"
#include "ViewModels/Horoscope/ChartInstanceViewModel.h"
#include "ViewModels/Horoscope/DasaDetailViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "ViewModels/Horoscope/ShadvargaViewModel.h"
#include "ViewModels/Horoscope/YogaInstanceViewModel.h"
#include "ViewModels/Horoscope/ZoomedGridViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kit/WindowService.h"
#include "ViewModels/Horoscope/PlanetGridInstanceViewModel.h"
#include "ViewModels/Horoscope/SubGridInstanceViewModel.h"

#include <QSignalSpy>

using namespace nv;
using namespace nv::test;
using nv::ui::ChartInstanceViewModel;
using nv::ui::MainHoroscopeViewModel;
using nv::ui::MainLayoutPreset;
using nv::ui::WidgetSettingsMap;
using nv::ui::PlanetGridInstanceViewModel;
using nv::ui::SubGridInstanceViewModel;

namespace {

/// The main view model with the theme call counted instead of made.
class CountingMainViewModel : public MainHoroscopeViewModel {
public:
    int themeCalls = 0;

protected:
    // Leaves out the base call, so the test application keeps its own look. The count still shows
    // whether a text size change went on to ask for a theme.
    void applyThemeScale(QApplication*, double) override { ++themeCalls; }
};

// Writes down the messages sent, in order, as short strings that a test can compare as one list.
// It hears only what is sent after it is made, so it has to exist before the command under test
// runs.
struct Requests : QObject {
    QStringList sent;
    Requests() {
        auto& m = Messenger::instance();
        m.subscribe<RequestNewHoroscopeMessage>(this, [this](const auto&) { sent << "new"; });
        m.subscribe<RequestSaveFileMessage>(this, [this](const auto&) { sent << "save"; });
        // An absent module is written as -1 and an absent tab as "none", so "print 0 none" means
        // that module 0 was given and no tab was.
        m.subscribe<RequestPrintSelectionMessage>(this, [this](const RequestPrintSelectionMessage& p) {
            sent << QStringLiteral("print %1 %2")
                        .arg(p.module ? int(*p.module) : -1)
                        .arg(p.tab ? QString::number(int(*p.tab)) : QStringLiteral("none"));
        });
        // Status texts go into the same list unchanged, which lets a test wait for the exact
        // wording of a failure.
        m.subscribe<UpdateStatusBarMessage>(this,
                                            [this](const UpdateStatusBarMessage& s) { sent << s.value; });
    }
};

/// Placements and layouts compared without their ids, which are new on every call.
QList<WidgetPlacement> withoutIds(QList<WidgetPlacement> widgets) {
    // The list is taken by value, so only this copy loses its ids. The caller's layout keeps its
    // own, which later checks still compare.
    for (WidgetPlacement& w : widgets)
        w.id = QUuid();
    return widgets;
}

// Sets only the kind and the chart id; the row, column, spans and link keep their defaults, as the
// tests that use it depend on the chart id alone.
WidgetPlacement chartPlacement(const char* chartId) {
    WidgetPlacement placement;
    placement.type = DashboardWidgetType::Chart;
    placement.chartId = QString::fromLatin1(chartId);
    return placement;
}

} // namespace

// QTest runs init and cleanup around every test function and every data row, so the call lists and
// opened windows start anew for each. The language is not reset here: a test that switches it must
// switch it back.
class MainHoroscopeDashboardTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;
    // Stands in for real windows: each window a command opens is recorded in its opened list with
    // its model, and nothing appears on screen.
    std::shared_ptr<FakeWindows> m_windows;

    // Makes the chart current before the view model exists, so the view model starts out showing
    // that chart. Settling lets the queued work of that first showing finish before a test begins
    // to act.
    std::unique_ptr<MainHoroscopeViewModel> shown() {
        makeCurrent(chartResult());
        auto vm = std::make_unique<MainHoroscopeViewModel>();
        settle();
        return vm;
    }

    /// Answers every waiting divisional call of the fixture's navamsa.
    void answerNavamsa() {
        // Matches on the path alone, so every divisional call gets the navamsa positions,
        // whichever division it asked for. Calls to other paths are left waiting.
        for (auto& call : m_service->wireCalls) {
            // Passing over answered calls lets a test call this again and again while new calls
            // keep arriving.
            if (call.gate->isOpen())
                continue;
            if (call.path == QLatin1String("/api/v1/varga"))
                call.gate->open(navamsaAnswer);
            else if (call.path == QLatin1String("/api/v1/varga/tables"))
                call.gate->open(QByteArray(R"({"gridRows":{"BasicBody":[]}})"));
        }
    }

private slots:
    void initTestCase() { HoroscopeChartSession::instance(); }

    // The service must be in place before a test makes a view model, because opening one can
    // already send calls.
    void init() {
        m_service = installFakeCalc();
        m_windows = installFakeWindows();
    }

    // Calls whose gate a test never opened are cancelled here, so none is left waiting when the
    // next test installs its own service. This also runs after a check has failed.
    void cleanup() {
        cancelWaitingCalls(*m_service);
        nv::ui::WindowService::setCurrent(nullptr);
    }

    // ---- layouts ----

    void supportedKindsAreTheMainSeven() {
        MainHoroscopeViewModel vm;
        using T = DashboardWidgetType;
        // The lists are compared in order, so moving a kind fails this test just as adding or
        // dropping one does.
        QCOMPARE(vm.supportedWidgetTypes(),
                 (QList<T>{T::LeftRail, T::Chart, T::Dasa, T::SubGrid, T::Aspect, T::Yoga, T::PlanetGrid}));
    }

    void fullIsTheDefaultWithNewIds() {
        MainHoroscopeViewModel vm;
        const DashboardLayoutSettings first = vm.defaultLayout();
        const DashboardLayoutSettings full = MainHoroscopeViewModel::getLayoutPreset(MainLayoutPreset::Full);
        // Ids are cleared on both sides because the two layouts come from separate calls;
        // everything else in the placements must match.
        QCOMPARE(withoutIds(full.widgets), withoutIds(first.widgets));
        QCOMPARE(full.columnWidthStars, first.columnWidthStars);
        QCOMPARE(full.rowHeightStars, first.rowHeightStars);
        QVERIFY(full.widgets.first().id != first.widgets.first().id);
        // A third call shows that ids are made on each call and not once for the default layout.
        // Widget settings are kept by widget id, so layouts sharing ids would also share settings.
        QVERIFY(vm.defaultLayout().widgets.first().id != first.widgets.first().id);
    }

    void presets_data() {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QList<double>>("columns");
        QTest::addColumn<QList<double>>("rows");
        // kind, row, column, row span, column span, protected
        QTest::addColumn<QList<QList<int>>>("widgets");
        // To read a row: {0, 0, 0, 2, 1, 1} is kind 0 at row 0, column 0, two rows high, one
        // column wide and protected. The last widget starts at column 1 of row 1 and spans two
        // columns, up to the right edge.
        QTest::newRow("simple") << 1 << QList<double>{0.9, 1.5, 1.0} << QList<double>{1.4, 0.9}
                                << QList<QList<int>>{{0, 0, 0, 2, 1, 1},
                                                     {1, 0, 1, 1, 1, 1},
                                                     {2, 0, 2, 1, 1, 0},
                                                     {6, 1, 1, 1, 2, 0}};
        // Two columns only: kinds 1 and 2 share the top row and kind 6 fills both columns of the
        // row below.
        QTest::newRow("large print") << 2 << QList<double>{1.6, 1.0} << QList<double>{1.5, 1.0}
                                     << QList<QList<int>>{
                                            {1, 0, 0, 1, 1, 1}, {2, 0, 1, 1, 1, 0}, {6, 1, 0, 1, 2, 0}};
    }
    void presets() {
        QFETCH(int, preset);
        QFETCH(QList<double>, columns);
        QFETCH(QList<double>, rows);
        QFETCH(QList<QList<int>>, widgets);
        const DashboardLayoutSettings layout =
            MainHoroscopeViewModel::getLayoutPreset(static_cast<MainLayoutPreset>(preset));
        QCOMPARE(layout.columnWidthStars, columns);
        QCOMPARE(layout.rowHeightStars, rows);
        // Both presets leave the text scale at 1.0, the large print one too; they differ in
        // columns, rows and widgets.
        QCOMPARE(layout.fontScale, 1.0);
        QList<QList<int>> placed;
        for (const WidgetPlacement& w : layout.widgets) {
            // The fields go in the order of the widgets column above, so the final comparison also
            // fixes the number and order of the widgets.
            placed.append({int(w.type), w.row, w.col, w.rowSpan, w.colSpan, int(w.isProtected)});
            const bool chart = w.type == DashboardWidgetType::Chart;
            // For kinds other than Chart both optionals must be unset; an empty string would fail
            // here.
            QCOMPARE(w.chartId, chart ? std::optional(QStringLiteral("primary")) : std::nullopt);
            QCOMPARE(w.chartLabel, chart ? std::optional(QStringLiteral("D-1")) : std::nullopt);
        }
        QCOMPARE(placed, widgets);
    }

    void applyingAPresetAsksTheListeningDashboard() {
        MainHoroscopeViewModel vm;
        // The view model only emits the chosen layout, and it is the listener that lays it out.
        // The widths 1.6 and 1.0 show that the signal carried the large print preset.
        QSignalSpy spy(&vm, &MainHoroscopeViewModel::presetLayoutRequested);
        vm.applyLayoutPresetCommand()->execute(int(MainLayoutPreset::LargePrint));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().value<DashboardLayoutSettings>().columnWidthStars,
                 (QList<double>{1.6, 1.0}));
    }

    // ---- widgets ----

    void widgetRequests() {
        auto vm = shown();
        const WidgetSettingsMap none;
        WidgetPlacement rail;
        // A placement left at its default kind gets the main view model itself, so no instance is
        // made for it.
        QCOMPARE(vm->createWidgetControl(rail, none).model, vm.get());

        const auto first = vm->createWidgetControl(chartPlacement("primary"), none);
        WidgetPlacement noId = chartPlacement("primary");
        // Without a chart id the request falls back to "primary" and so reaches the model made
        // just before.
        noId.chartId.reset();
        QVERIFY(first.model);
        QCOMPARE(vm->createWidgetControl(noId, none).model, first.model);
        QVERIFY(vm->createWidgetControl(chartPlacement("chart-2"), none).model != first.model);
        // Three chart requests, two of them for the primary chart, leave two instances: chart
        // models are shared by chart id and not made for each widget.
        QCOMPARE(vm->chartInstances().size(), 2);
        // Filled at once from the chart held.
        QCOMPARE(qobject_cast<ChartInstanceViewModel*>(first.model)->natalChartHouses().size(), 12);

        WidgetPlacement dasa;
        dasa.type = DashboardWidgetType::Dasa;
        const auto dasaRequest = vm->createWidgetControl(dasa, none);
        QVERIFY(qobject_cast<nv::ui::DasaInstanceViewModel*>(dasaRequest.model));
        // A request carries either a model or a fallback text, so the text must be unset when a
        // model was found.
        QVERIFY(!dasaRequest.fallbackText);

        // A kind of another dashboard shows its name.
        WidgetPlacement kpChart;
        // This kind is not among the supported ones, so the view model gives a null model and the
        // kind's name to show in its place.
        kpChart.type = DashboardWidgetType::KpChart;
        const auto request = vm->createWidgetControl(kpChart, none);
        QCOMPARE(request.model, nullptr);
        QCOMPARE(request.fallbackText, QStringLiteral("KpChart"));
    }

    void aspectWidgetsHaveAModelEachAndANewOneWhenTheLinkChanges() {
        auto vm = shown();
        const WidgetSettingsMap none;
        WidgetPlacement first;
        first.type = DashboardWidgetType::Aspect;
        WidgetPlacement second = first;
        // The copy has the first placement's id as well. Without a new one both would be the same
        // widget and get the same model.
        second.id = QUuid::createUuid();
        auto* a = qobject_cast<nv::ui::AspectInstanceViewModel*>(vm->createWidgetControl(first, none).model);
        auto* b = qobject_cast<nv::ui::AspectInstanceViewModel*>(vm->createWidgetControl(second, none).model);
        QVERIFY(a && b && a != b);
        // Filled at once from the chart held.
        QCOMPARE(a->aspectRows().size(), 2);
        // The same id with the same link finds the model already made.
        QCOMPARE(vm->createWidgetControl(first, none).model, a);

        // The id stays and only the link changes. The new model replaces the old one under the
        // same key, so the count remains two: this one and b.
        first.linkedChartId = QStringLiteral("chart-2");
        auto* relinked = vm->createWidgetControl(first, none).model;
        QVERIFY(relinked != a);
        QCOMPARE(*vm->aspectInstances().find(DashboardLayoutSettings::settingsKey(first.id)), relinked);
        QCOMPARE(vm->aspectInstances().size(), 2);
    }

    void aYogaModelFoundIsAlwaysReusedAndFollowsEveryChart() {
        auto vm = shown();
        WidgetPlacement yoga;
        yoga.type = DashboardWidgetType::Yoga;
        auto* model = qobject_cast<nv::ui::YogaInstanceViewModel*>(vm->createWidgetControl(yoga, {}).model);
        QVERIFY(model);
        QCOMPARE(model->yogaRows().size(), 2);
        QCOMPARE(vm->createWidgetControl(yoga, {}).model, model);

        // A later chart reaches the widget model, which keeps to the rasi tables.
        TathKalaCalculationResult other = fixtureResult();
        // Takes the yogas out of a copy of the fixture result, so the next update brings a chart
        // that has none.
        other.rashiTables->yogas.reset();
        // Calls the update directly with the request already held, so the new result arrives at
        // once, with no message or service call between.
        vm->updateFromResults(std::make_shared<const TathKalaCalculationResult>(other), vm->currentRequest());
        // The two rows give way to a single one standing for "no yogas", and the detail text says
        // so. The list is not simply left empty.
        QCOMPARE(model->yogaRows().size(), 1);
        QCOMPARE(model->selectedYogaDetail(), QStringLiteral("No standard yogas identified for this chart."));
    }

    void aSavedAspectModeIsRestoredBeforeTheFirstChartAndCapturedBack() {
        // Made without a current chart, so the mode checked below can come only from the saved
        // settings.
        MainHoroscopeViewModel vm;
        WidgetPlacement aspect;
        aspect.type = DashboardWidgetType::Aspect;
        WidgetSettingsMap saved;
        auto settings = std::make_shared<WidgetSettings>();
        // Modes are stored as plain integers: 2 is read as GrahaYoga here and must be written back
        // as 2.
        settings->aspectMode = 2;
        saved.insertOrAssign(DashboardLayoutSettings::settingsKey(aspect.id), settings);
        auto* model = qobject_cast<nv::ui::AspectInstanceViewModel*>(vm.createWidgetControl(aspect, saved).model);
        QCOMPARE(model->aspectMode(), AspectGridMode::GrahaYoga);
        QCOMPARE(model->aspectPanelTitle(), QStringLiteral("Graha Yoga"));

        WidgetSettingsMap target;
        // No placements are passed, yet one entry comes back: aspect settings are taken from the
        // models held, whatever the list says.
        vm.captureWidgetSettings({}, target);
        QCOMPARE(target.size(), 1);
        QCOMPARE((*target.find(DashboardLayoutSettings::settingsKey(aspect.id)))->aspectMode, 2);
    }

    void planetGridWidgetsHaveAModelEachFilledFromEveryChart() {
        auto vm = shown();
        WidgetPlacement first;
        first.type = DashboardWidgetType::PlanetGrid;
        WidgetPlacement second = first;
        // A new id again, so that the two grids do not share one model.
        second.id = QUuid::createUuid();
        auto* a = qobject_cast<PlanetGridInstanceViewModel*>(vm->createWidgetControl(first, {}).model);
        auto* b = qobject_cast<PlanetGridInstanceViewModel*>(vm->createWidgetControl(second, {}).model);
        QVERIFY(a && b && a != b);
        QCOMPARE(vm->createWidgetControl(first, {}).model, a);
        QCOMPARE(vm->planetGridInstances().size(), 2);
        // Filled at once from the chart held, and again by the next chart.
        QCOMPARE(a->gridRows().size(), 2);
        TathKalaCalculationResult other = fixtureResult();
        // The mode stays in the table with no rows. Both grids must then turn empty, which shows
        // that an update replaces the rows and does not keep the two old ones.
        other.rashiTables->gridRows->insertOrAssign(MainGridMode::BasicBody, {});
        vm->updateFromResults(std::make_shared<const TathKalaCalculationResult>(other), vm->currentRequest());
        QVERIFY(a->gridRows().isEmpty());
        QVERIFY(b->gridRows().isEmpty());
        // Planet grids keep no settings.
        WidgetSettingsMap target;
        // Both placements are passed and both have models, and still nothing is written.
        vm->captureWidgetSettings({first, second}, target);
        QCOMPARE(target.size(), 0);
    }

    void aSubGridWidgetWhoseLinkChangesGetsANewModel() {
        auto vm = shown();
        WidgetPlacement placement;
        placement.type = DashboardWidgetType::SubGrid;
        auto* model = qobject_cast<SubGridInstanceViewModel*>(vm->createWidgetControl(placement, {}).model);
        QVERIFY(model);
        QCOMPARE(model->subGridRows().size(), 1);
        QCOMPARE(vm->createWidgetControl(placement, {}).model, model);

        // Same widget id, other chart: the model is made anew and takes the place of the old one,
        // so there is still one entry.
        placement.linkedChartId = QStringLiteral("chart-2");
        auto* relinked = qobject_cast<SubGridInstanceViewModel*>(vm->createWidgetControl(placement, {}).model);
        QVERIFY(relinked && relinked != model);
        QCOMPARE(relinked->linkedChartId(), std::optional(QStringLiteral("chart-2")));
        QCOMPARE(*vm->subGridInstances().find(DashboardLayoutSettings::settingsKey(placement.id)), relinked);
        QCOMPARE(vm->subGridInstances().size(), 1);
    }

    void aSavedSubGridModeHoldsUntilTheFirstChart() {
        MainHoroscopeViewModel vm;
        WidgetPlacement subGrid;
        subGrid.type = DashboardWidgetType::SubGrid;
        WidgetSettingsMap saved;
        auto settings = std::make_shared<WidgetSettings>();
        // 4 stands for Vedha in the saved settings. With no chart yet, the model takes the mode as
        // saved and capture gives 4 back.
        settings->subGridMode = 4;
        saved.insertOrAssign(DashboardLayoutSettings::settingsKey(subGrid.id), settings);
        auto* model = qobject_cast<SubGridInstanceViewModel*>(vm.createWidgetControl(subGrid, saved).model);
        QCOMPARE(model->subGridMode(), SubGridMode::Vedha);

        WidgetSettingsMap target;
        vm.captureWidgetSettings({subGrid}, target);
        QCOMPARE(target.size(), 1);
        QCOMPARE((*target.find(DashboardLayoutSettings::settingsKey(subGrid.id)))->subGridMode, 4);

        makeCurrent(chartResult());
        // Once a chart is shown the model is on Erashtaka, with one row and a matching title, and
        // the saved Vedha mode no longer holds.
        vm.updateFromResults(chartResult(), std::make_shared<const TathKalaCalculationRequest>(colomboRequest()));
        QCOMPARE(model->subGridMode(), SubGridMode::Erashtaka);
        QCOMPARE(model->subGridTitle(), QStringLiteral("Erashtaka"));
        QCOMPARE(model->subGridRows().size(), 1);
        // Captures into the map that already holds 4 for this widget, so the 0 read next shows
        // that an existing entry is overwritten.
        vm.captureWidgetSettings({subGrid}, target);
        QCOMPARE((*target.find(DashboardLayoutSettings::settingsKey(subGrid.id)))->subGridMode, 0);
    }

    void savedSettingsRestoreAndCaptureByWidgetId() {
        MainHoroscopeViewModel vm;
        WidgetPlacement chart = chartPlacement("primary");
        WidgetSettingsMap saved;
        auto settings = std::make_shared<WidgetSettings>();
        // The saved 3 selects the Bringu style when the model is made, and capture must return the
        // same 3.
        settings->chartStyle = 3;
        saved.insertOrAssign(DashboardLayoutSettings::settingsKey(chart.id), settings);
        auto* model = qobject_cast<ChartInstanceViewModel*>(vm.createWidgetControl(chart, saved).model);
        QCOMPARE(model->selectedChartStyle(), NatalChartStyle::Bringu);

        // No widget was requested for this placement, so it has no model. Capture passes over it
        // and the map gets one entry, not two.
        WidgetPlacement unplaced = chartPlacement("never-made");
        WidgetSettingsMap target;
        vm.captureWidgetSettings({chart, unplaced}, target);
        QCOMPARE(target.size(), 1);
        QCOMPARE((*target.find(DashboardLayoutSettings::settingsKey(chart.id)))->chartStyle, 3);
    }

    // ---- text size and edit mode ----

    void syncFontScale_data() {
        // The value need not be an exact step: 0.96 and 1.0 both give Small, and 1.41 gives
        // ExtraLarge.
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("step");
        QTest::newRow("1.0") << 1.0 << int(LayoutFontScale::Small);
        QTest::newRow("0.96") << 0.96 << int(LayoutFontScale::Small);
        QTest::newRow("1.08") << 1.08 << int(LayoutFontScale::Medium);
        QTest::newRow("1.41") << 1.41 << int(LayoutFontScale::ExtraLarge);
    }
    void syncFontScale() {
        QFETCH(double, value);
        QFETCH(int, step);
        CountingMainViewModel vm;
        vm.syncFontScale(value);
        QCOMPARE(int(vm.fontScale()), step);
        // The view model starts at Medium, so the 1.08 row ends where it began and the theme must
        // still be applied once.
        QCOMPARE(vm.themeCalls, 1);
    }

    void anotherDashboardsTextSizeIsFollowedWithoutATheme() {
        CountingMainViewModel vm;
        QCOMPARE(vm.fontScale(), LayoutFontScale::Medium);
        // 1.155 still counts as Medium, while 1.3 further down moves the step to Large.
        Messenger::instance().send(FontScaleChangedMessage{1.155});
        QCOMPARE(vm.fontScale(), LayoutFontScale::Medium);
        Messenger::instance().send(FontScaleChangedMessage{1.3});
        QCOMPARE(vm.fontScale(), LayoutFontScale::Large);
        // The message path takes over the step alone; only a direct sync goes on to the theme.
        QCOMPARE(vm.themeCalls, 0);

        // The step is Large at this point, so the reset really has something to put back to
        // Medium.
        vm.resetLayoutCommand()->execute();
        QCOMPARE(vm.fontScale(), LayoutFontScale::Medium);
    }

    void layoutCommandsAndEditMode() {
        MainHoroscopeViewModel vm;
        QSignalSpy rows(&vm, &MainHoroscopeViewModel::addRowRequested);
        QSignalSpy saves(&vm, &MainHoroscopeViewModel::saveLayoutRequested);
        QSignalSpy discards(&vm, &MainHoroscopeViewModel::discardLayoutRequested);
        // Edit mode goes on first, because the steps below differ in what they do to it: adding a
        // row and restoring the saved layout leave it on, saving ends it.
        vm.toggleEditModeCommand()->execute();
        vm.addRowCommand()->execute();
        QCOMPARE(rows.size(), 1);
        QVERIFY(vm.isEditMode());
        vm.restoreSavedLayoutCommand()->execute();
        QCOMPARE(discards.size(), 1);
        QVERIFY(vm.isEditMode());
        vm.saveLayoutCommand()->execute();
        QCOMPARE(saves.size(), 1);
        QVERIFY(!vm.isEditMode());
    }

    // ---- commands ----

    void requestCommands_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("sent");
        // The command column is a plain key, turned into a command pointer in the test, since data
        // rows are built before there is a view model.
        QTest::newRow("new") << "new"
                             << "new";
        QTest::newRow("save") << "save"
                              << "save";
        QTest::newRow("print, the horoscope module, no tab") << "print"
                                                             << "print 0 none";
    }
    void requestCommands() {
        QFETCH(QString, command);
        QFETCH(QString, sent);
        MainHoroscopeViewModel vm;
        Requests requests;
        // Any key other than "new" and "save" selects the print command, so a new data row with
        // another key needs its own branch here.
        nv::ui::Command* c = command == QLatin1String("new")    ? vm.newHoroscopeCommand()
                             : command == QLatin1String("save") ? vm.saveHoroscopeCommand()
                                                                : vm.printCommand();
        c->execute();
        QCOMPARE(requests.sent, QStringList{sent});
    }

    void analysisAsksForTheClickedHouse_data() {
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("asked");
        QTest::newRow("house 7 clicked") << 7 << 7;
        // 0 means that no house is clicked at all; the request must then ask for house 1.
        QTest::newRow("before any click") << 0 << 1;
    }
    void analysisAsksForTheClickedHouse() {
        QFETCH(int, clicked);
        QFETCH(int, asked);
        // Answers every wire call at once with the same reading, whatever its path. It is set
        // before the view model is made, because showing a chart already sends calls.
        m_service->wireAnswer = [](const QString&, const QByteArray&) {
            return std::optional(QByteArray(R"({"title":"House reading","content":"..."})"));
        };
        auto vm = shown();
        ChartInstanceViewModel* chart = vm->ensureChartInstance(QStringLiteral("primary"), nullptr);
        if (clicked)
            chart->houseClickedCommand()->execute(clicked);
        chart->showAnalysisCommand()->execute();
        QTRY_COMPARE(m_windows->opened.size(), size_t(1));
        // Filtered by path, since the list of wire calls also holds the divisional calls of the
        // chart shown.
        const auto analysis = m_service->callsTo(QStringLiteral("/api/v1/analysis"));
        QCOMPARE(analysis.size(), 1);
        const auto request = CalcWire::decode<AnalysisRequest>(analysis.first().body);
        QCOMPARE(request.house, asked);
        // The chart travels with the request, but without its divisional tables.
        QVERIFY(request.chart && !request.chart->vargas);
        QCOMPARE(m_windows->only<nv::ui::AnalysisViewModel>()->title(), QStringLiteral("House reading"));
    }

    void aFailedAnalysisOpensNothing() {
        auto vm = shown();
        Requests requests;
        // Uses the main view model's own command, so no chart instance is needed and no house is
        // clicked.
        vm->showAnalysisCommand()->execute();
        const auto analysis = m_service->callsTo(QStringLiteral("/api/v1/analysis"));
        QCOMPARE(analysis.size(), 1);
        analysis.first().gate->fail(std::runtime_error("server down"));
        QTRY_COMPARE(requests.sent, QStringList{QStringLiteral("Analysis failed: server down")});
        // The status text has arrived by now. One more round of the event loop would bring out a
        // window opened late, so the emptiness check counts.
        settle();
        QVERIFY(m_windows->opened.empty());
    }

    void aLanguageSwitchRenamesEveryChartsDivision() {
        auto vm = shown();
        vm->ensureChartInstance(QStringLiteral("primary"), nullptr);
        ChartInstanceViewModel* second = vm->ensureChartInstance(QStringLiteral("second"), nullptr);
        // Only the second chart leaves the default division, so a rename that touched just the
        // primary chart would be noticed.
        second->setSelectedDivision(vm->divisions().at(1));
        answerNavamsa();
        settle();
        QCOMPARE(second->selectedDivisionName(), QStringLiteral("Navamsa (D-9)"));

        // Counting starts after the division was chosen, so the counter sees only messages caused
        // by the language switch.
        int divisionChanges = 0;
        QObject sink;
        Messenger::instance().subscribe<ChartDivisionChangedMessage>(
            &sink, [&](const ChartDivisionChangedMessage&) { ++divisionChanges; });
        LocalizationService::apply(QStringLiteral("si-LK"));
        settle();
        QCOMPARE(second->selectedDivisionName(), QStringLiteral("නවාංශක"));
        // The name changes but the division stays 9. Since the chart shows the same division as
        // before, no change message may go out.
        QCOMPARE(second->selectedDivision().division, 9);
        QCOMPARE(divisionChanges, 0);
        // The language belongs to the whole program, so it has to return to English before the
        // next test.
        LocalizationService::apply(QStringLiteral("en"));
        settle();
        QCOMPARE(second->selectedDivisionName(), QStringLiteral("Navamsa (D-9)"));
    }

    void informationShowsTheDivisionChosenWhenAsked() {
        auto vm = shown();
        const NatalChartDivisionOption navamsa = vm->divisions().at(1);
        vm->setSelectedDivision(navamsa);
        vm->showInformationCommand()->execute();
        // The selection moves back to the first division while the navamsa is still waited for.
        // The window must keep to the division chosen when the command ran.
        vm->setSelectedDivision(vm->divisions().first());
        // One answer leads to the next call, as the tables are asked for only after the positions,
        // so each round answers whatever is waiting by then. The pause gives the decoding worker
        // time, and the loop ends after at most 20 rounds.
        for (int i = 0; i < 20 && m_windows->opened.empty(); ++i) {
            answerNavamsa();
            settle();
            QTest::qWait(5);
        }
        const auto* info = m_windows->only<nv::ui::ChartInfoViewModel>();
        QVERIFY(info);
        // The expected title comes from a model with empty tables, so the comparison rests on the
        // division alone.
        QCOMPARE(info->title(), nv::ui::ChartInfoViewModel(VargaTables{}, navamsa).title());
    }

    void windowCommandsOpenTheirModels() {
        auto vm = shown();
        vm->showZoomedGridCommand()->execute();
        QCOMPARE(m_windows->only<nv::ui::ZoomedGridViewModel>()->title(),
                 QStringLiteral("Planetary Information"));
        // Emptied after each command, so the next check finds just the window that its own command
        // opened.
        m_windows->opened.clear();
        vm->showDasaForChartCommand()->execute();
        // This test supplies no dasa periods, and the window still opens, with an empty list.
        QVERIFY(m_windows->only<nv::ui::DasaDetailViewModel>()->mahaDasaRows().isEmpty());
        m_windows->opened.clear();
        vm->showShadvargaCommand()->execute();
        QVERIFY(m_windows->only<nv::ui::ShadvargaViewModel>());
    }

    void withoutAChartNoWindowOpens() {
        MainHoroscopeViewModel vm;
        settle();
        // The checks below mean something only while no chart is held, so that is made sure of
        // first.
        QVERIFY(!vm.currentResult());
        for (nv::ui::Command* c :
             {vm.showShadvargaCommand(), vm.showAnalysisCommand(), vm.showInformationCommand(),
              vm.showZoomedGridCommand(), vm.showDasaForChartCommand()})
            c->execute();
        settle();
        QVERIFY(m_windows->opened.empty());
        // The commands must stop before asking the service; asking and then dropping the answer
        // would leave calls in this list.
        QVERIFY(m_service->wireCalls.isEmpty());
    }
};

// The moc include after this line is needed because a class with Q_OBJECT is defined in a .cpp,
// where its generated code has to be compiled in the same unit.
NV_TEST_CLASS(MainHoroscopeDashboardTest)
#include "MainHoroscopeDashboardTest.moc"
