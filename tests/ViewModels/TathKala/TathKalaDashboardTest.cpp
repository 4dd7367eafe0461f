/*
 * Checks the tath kala view model as a dashboard: the model it hands to each widget, the layout
 * and widget settings it reports, its text size, and its commands for the annual chart and the
 * varga chart. A fake service answers chart requests at once or holds them, and settle() lets
 * waiting work finish before results are read. Most tests start from answeredModel, a view model
 * on a fixed clock that already has a result. What the commands send is caught by Sent, which must
 * exist before the command runs. The birth chart comes from CalculationBoundary, so storeBirth is
 * called ahead of the annual chart command.
 */
#include "SettingsFolder.h"
#include "TathKalaFixture.h"

#include "Core/Calendar/Calendar.h"
#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Dashboard/DashboardLayoutFiles.h"
#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Models/Messages/FontScaleChangedMessage.h"
#include "Models/Messages/NavigateToTabMessage.h"
#include "Models/Messages/RequestNumberInputMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Dashboard/DashboardLayoutStore.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsRuntime.h"
#include "ViewModels/Horoscope/AspectInstanceViewModel.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "ViewModels/Horoscope/PlanetGridInstanceViewModel.h"
#include "ViewModels/Horoscope/SubGridInstanceViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/TathKala/TathKalaChartSource.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"

#include <QSignalSpy>

using namespace nv;
using namespace nv::test;
using nv::ui::TathKalaViewModel;
using nv::ui::WidgetSettingsMap;

namespace {

/// The view model on a fixed clock, with the theme call counted instead of made.
class CountingViewModel : public TathKalaViewModel {
public:
    // The clock is captured by value, so the view model reads the same moment however long the
    // test runs, and expected dates can be written out.
    explicit CountingViewModel(DateTime clock)
        : TathKalaViewModel([clock] { return clock; }) {}
    int themeCalls = 0;

protected:
    // Replaces the step that would rescale the running application, so tests can tell a scale that
    // is merely recorded from one that is applied to the theme.
    void applyThemeScale(QApplication*, double) override { ++themeCalls; }
};

QString localizedText(const char* key) {
    // Expected texts are looked up in the same service that the view model's texts come from, so a
    // reworded translation does not break the comparison.
    return LocalizationService::getString(QString::fromLatin1(key));
}

WidgetPlacement placed(DashboardWidgetType type, std::optional<QString> chartId = {},
                       std::optional<QString> linked = {}) {
    // The id is left at its default. It has to differ between placements, because captured
    // settings are keyed by it, and copies of one placement share it.
    WidgetPlacement p;
    p.type = type;
    p.chartId = std::move(chartId);
    p.linkedChartId = std::move(linked);
    return p;
}

/// Stores a birth chart of `birth` as the natal chart; `withSun` false drops the Sun from it.
void storeBirth(const DateTime& birth, bool withSun = true) {
    // The planets come from the fixture whatever `birth` is; the date goes into the request alone.
    // A test that depends on the date therefore has the same Sun longitude throughout.
    TathKalaCalculationResult natal = tathKalaFixture();
    if (!withSun) {
        // The list is optional, so it is copied out, filtered and put back. Dereferencing relies
        // on the fixture having both a chart and its planets.
        QList<PlanetPositionDto> planets = *natal.tathKalaChart->planets;
        planets.removeIf([](const PlanetPositionDto& p) { return p.name == QLatin1String("Su"); });
        natal.tathKalaChart->planets = planets;
    }
    TathKalaCalculationRequest request;
    request.targetDateTime = birth;
    request.timeZoneDifference = 5.5;
    request.isNatal = true;
    CalculationBoundary::setCurrentChart(std::make_shared<const TathKalaCalculationRequest>(request), nullptr,
                                         std::make_shared<const TathKalaCalculationResult>(natal));
}

/// Records the messages the tab sends, by name, in order.
struct Sent : QObject {
    QStringList names;
    QList<RequestNumberInputMessage> prompts;
    QList<CalculateHoroscopeMessage> charts;
    QList<FontScaleChangedMessage> scales;
    // Messages sent before this object exists are not recorded. Tests create it after the view
    // model, so that what construction sends does not mix with what the command under test sends.
    Sent() {
        auto& m = Messenger::instance();
        m.subscribe<RequestNumberInputMessage>(this, [this](const RequestNumberInputMessage& r) {
            names << QStringLiteral("Prompt");
            prompts << r;
        });
        m.subscribe<CalculateHoroscopeMessage>(this, [this](const CalculateHoroscopeMessage& r) {
            names << QStringLiteral("Calculate");
            charts << r;
        });
        m.subscribe<NavigateToTabMessage>(this, [this](const NavigateToTabMessage& r) {
            // The tab is recorded as its number, so a switch to tab 0 reads "Navigate:0".
            names << QStringLiteral("Navigate:%1").arg(int(r.tab));
        });
        // Scale changes go to their own list and not into `names`, which keeps text size out of
        // the comparisons of message order.
        m.subscribe<FontScaleChangedMessage>(this,
                                             [this](const FontScaleChangedMessage& r) { scales << r; });
    }
};

} // namespace

class TathKalaDashboardTest : public QObject {
    Q_OBJECT

    SettingsFolder m_folder;
    std::shared_ptr<FakeCalcService> m_service;

    std::unique_ptr<CountingViewModel> answeredModel(const DateTime& clock = at(2030, 1, 2, 12)) {
        // Has to be set before the view model is built, because construction already asks for a
        // chart. It stays in force, so later requests are answered too until a test replaces it.
        m_service->chartAnswer = [](const TathKalaCalculationRequest&) { return tathKalaAnswer(); };
        auto vm = std::make_unique<CountingViewModel>(clock);
        settle();
        return vm;
    }

private slots:
    void init() {
        m_folder.renew();
        // Some tests compare literal English text, such as the varshapala status, so the language
        // is fixed before each test.
        LocalizationService::apply(QStringLiteral("en"));
        m_service = installTathKalaService();
    }

    void cleanup() {
        // Calls still waiting are cancelled while the service is in place; after that the shared
        // pointer to the current services is cleared.
        cancelPending(*m_service);
        CalcServices::setCurrent(nullptr);
    }

    // ---- dashboard contract ----

    void theKindsAreTheTabsAndOthersShowTheirName() {
        auto vm = answeredModel();
        using Type = DashboardWidgetType;
        // The comparison covers the order of the kinds as well as their presence.
        QCOMPARE(vm->supportedWidgetTypes(), (QList<Type>{Type::Chart, Type::PlanetGrid, Type::Dasa, Type::SubGrid,
                                                           Type::Aspect, Type::TathKalaDateTime, Type::LeftRail}));
        // KpChart is not among the supported kinds, so the request carries the kind's name as
        // centred text in place of a widget.
        const ui::DashboardWidgetRequest kp = vm->createWidgetControl(placed(Type::KpChart), {});
        QCOMPARE(kp.fallbackText, std::optional<QString>(QStringLiteral("KpChart")));
        QCOMPARE(kp.fallbackAlignment, Qt::Alignment(Qt::AlignCenter));
        // The rail and the date and time widget work on the view model itself, so no separate
        // instance is made for them.
        QCOMPARE(vm->createWidgetControl(placed(Type::LeftRail), {}).model, vm.get());
        QCOMPARE(vm->createWidgetControl(placed(Type::TathKalaDateTime), {}).model, vm.get());
    }

    void aChartPlacementNamesItsChart_data() {
        QTest::addColumn<std::optional<QString>>("chartId");
        QTest::addColumn<bool>("momentChart");
        QTest::newRow("ascendant is the chart of the moment") << std::optional<QString>("ascendant") << true;
        // The chart id is matched with case: "Ascendant" is not recognised and falls to gochara,
        // just as a missing id does.
        QTest::newRow("Ascendant in another case is gochara") << std::optional<QString>("Ascendant") << false;
        QTest::newRow("gochara") << std::optional<QString>("gochara") << false;
        QTest::newRow("no chart id is gochara") << std::optional<QString>() << false;
    }
    void aChartPlacementNamesItsChart() {
        QFETCH(std::optional<QString>, chartId);
        QFETCH(bool, momentChart);
        auto vm = answeredModel();
        const ui::DashboardWidgetRequest request =
            vm->createWidgetControl(placed(DashboardWidgetType::Chart, chartId), {});
        // The cast gives null for a model of another type, so the check after it also proves the
        // kind of model before it is used.
        auto* source = qobject_cast<ui::TathKalaChartSource*>(request.model);
        QVERIFY(source);
        QCOMPARE(source->viewModel(), vm.get());
        QCOMPARE(source->isMomentChart(), momentChart);
    }

    void aWidgetKeepsItsModelWhileItsLinkStays_data() {
        QTest::addColumn<std::optional<QString>>("first");
        QTest::addColumn<std::optional<QString>>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("both unlinked") << std::optional<QString>() << std::optional<QString>() << true;
        QTest::newRow("both gochara") << std::optional<QString>("gochara") << std::optional<QString>("gochara")
                                      << true;
        // An absent link and an explicit "gochara" count as different links, even though a chart
        // placement without an id is shown as gochara.
        QTest::newRow("linked later") << std::optional<QString>() << std::optional<QString>("gochara") << false;
        QTest::newRow("another chart") << std::optional<QString>("gochara") << std::optional<QString>("ascendant")
                                       << false;
    }
    void aWidgetKeepsItsModelWhileItsLinkStays() {
        QFETCH(std::optional<QString>, first);
        QFETCH(std::optional<QString>, second);
        QFETCH(bool, same);
        auto vm = answeredModel();
        for (DashboardWidgetType type : {DashboardWidgetType::Dasa, DashboardWidgetType::Aspect,
                                         DashboardWidgetType::SubGrid, DashboardWidgetType::PlanetGrid}) {
            WidgetPlacement p = placed(type, {}, first);
            // Both calls use the same placement id, so the link is the one thing that can decide
            // whether the model is kept or replaced.
            QObject* before = vm->createWidgetControl(p, {}).model;
            p.linkedChartId = second;
            QObject* after = vm->createWidgetControl(p, {}).model;
            // Two null models would compare equal and let the rows that expect the same model
            // pass.
            QVERIFY(before && after);
            QCOMPARE(before == after, same);
        }
        // Two calls were made for each kind, yet one instance is left. A model whose link has
        // changed is replaced and does not stay in the list.
        QCOMPARE(vm->dasaInstances().size(), 1);
        QCOMPARE(vm->aspectInstances().size(), 1);
        QCOMPARE(vm->subGridInstances().size(), 1);
        QCOMPARE(vm->planetGridInstances().size(), 1);
    }

    void aModelMadeAfterAnAnswerIsFedAtOnce() {
        auto vm = answeredModel();
        QVERIFY(vm->lastResult());
        // A chart answer alone asks for no dasa; that call starts when a dasa widget exists.
        QCOMPARE(m_service->dasaCalls.size(), 0);
        auto* dasa = qobject_cast<ui::DasaInstanceViewModel*>(
            vm->createWidgetControl(placed(DashboardWidgetType::Dasa), {}).model);
        settle();
        QCOMPARE(m_service->dasaCalls.size(), 1);
        // The widget was created after the answer had arrived, so it must be given the stored
        // result on creation and not wait for the next one.
        QCOMPARE(dasa->result(), vm->lastResult());
        auto* aspect = qobject_cast<ui::AspectInstanceViewModel*>(
            vm->createWidgetControl(placed(DashboardWidgetType::Aspect), {}).model);
        QCOMPARE(aspect->result(), vm->lastResult());
        auto* subGrid = qobject_cast<ui::SubGridInstanceViewModel*>(
            vm->createWidgetControl(placed(DashboardWidgetType::SubGrid), {}).model);
        QCOMPARE(subGrid->result(), vm->lastResult());
        auto* planets = qobject_cast<ui::PlanetGridInstanceViewModel*>(
            vm->createWidgetControl(placed(DashboardWidgetType::PlanetGrid), {}).model);
        QCOMPARE(planets->result(), vm->lastResult());

        // The next answer reaches them all, and brings the sub grid back to its first list.
        subGrid->setSubGridMode(SubGridMode::NakathTaraMoon);
        const auto firstResult = vm->lastResult();
        vm->stepNextDayCommand()->execute();
        settle();
        // If the step brought no new result, the comparisons below would pass on the old one.
        QVERIFY(vm->lastResult() != firstResult);
        // One dasa call was made when the widget was created and one for the new answer, which
        // makes two.
        QCOMPARE(m_service->dasaCalls.size(), 2);
        QCOMPARE(dasa->result(), vm->lastResult());
        QCOMPARE(aspect->result(), vm->lastResult());
        QCOMPARE(subGrid->result(), vm->lastResult());
        QCOMPARE(planets->result(), vm->lastResult());
        QCOMPARE(subGrid->subGridMode(), SubGridMode::Erashtaka);
    }

    void theDefaultLayoutIsNewOnEveryReading() {
        auto vm = answeredModel();
        // The layout is built on each call, with fresh widget ids, so editing one copy cannot
        // change the next.
        DashboardLayoutSettings first = vm->defaultLayout();
        DashboardLayoutSettings second = vm->defaultLayout();
        QCOMPARE(first.widgets.size(), 8);
        QCOMPARE(first.columnWidthStars, (QList<double>{0.45, 1.2, 1.2, 0.9}));
        QCOMPARE(first.rowHeightStars, (QList<double>{1.5, 1.0}));
        QCOMPARE(first.widgets.at(2).chartId, std::optional<QString>("ascendant"));
        QCOMPARE(first.widgets.at(3).chartLabel, std::optional<QString>("Gochara Chart"));
        QCOMPARE(first.widgets.at(7).linkedChartId, std::optional<QString>("gochara"));
        for (qsizetype i = 0; i < first.widgets.size(); ++i) {
            QVERIFY(first.widgets.at(i).id != second.widgets.at(i).id);
            // Once the ids are made equal, the whole-list comparison below covers the remaining
            // fields of the widgets without naming them.
            second.widgets[i].id = first.widgets.at(i).id;
        }
        QCOMPARE(first.widgets, second.widgets);
        QCOMPARE(first.columnWidthStars, second.columnWidthStars);
        QCOMPARE(first.rowHeightStars, second.rowHeightStars);
        QCOMPARE(first.fontScale, second.fontScale);
        QVERIFY(first.widgetSettings.isEmpty() && second.widgetSettings.isEmpty());
    }

    void theSettingsAreCapturedUnderLowerCaseIds() {
        auto vm = answeredModel();
        const WidgetPlacement dasa = placed(DashboardWidgetType::Dasa);
        const WidgetPlacement aspect = placed(DashboardWidgetType::Aspect);
        const WidgetPlacement subGrid = placed(DashboardWidgetType::SubGrid);
        // The planet grid is included to show that it leaves no entry, so four placements give
        // three captured settings.
        const WidgetPlacement planets = placed(DashboardWidgetType::PlanetGrid, {}, QStringLiteral("gochara"));
        WidgetSettings stored;
        // This is the one value that comes from stored settings. It must pass through the widget's
        // model to turn up again in the capture.
        stored.dasaMode = int(DasaMode::Yogini);
        WidgetSettingsMap settings;
        settings.insertOrAssign(DashboardLayoutSettings::settingsKey(dasa.id), std::make_shared<WidgetSettings>(stored));
        for (const WidgetPlacement& p : {dasa, aspect, subGrid, planets})
            (void)vm->createWidgetControl(p, settings);
        // The same placement with the same link returns the existing model, so the mode is changed
        // on the live widget. The capture must then report Vedha although nothing was stored for
        // this widget.
        qobject_cast<ui::SubGridInstanceViewModel*>(vm->createWidgetControl(subGrid, settings).model)
            ->setSubGridMode(SubGridMode::Vedha);

        WidgetSettingsMap captured;
        vm->captureWidgetSettings({dasa, aspect, subGrid, planets}, captured);
        // Keys are the id in lower case without braces. The lookups below are exact, so a key
        // written in another form would not be found.
        const QString dasaKey = dasa.id.toString(QUuid::WithoutBraces);
        QCOMPARE(dasaKey, dasaKey.toLower());
        QVERIFY(captured.find(dasaKey));
        QCOMPARE((*captured.find(dasaKey))->dasaMode, std::optional<int>(int(DasaMode::Yogini)));
        // Nothing was stored for the aspect widget and nothing was changed on it, yet it gets an
        // entry.
        QVERIFY(captured.find(aspect.id.toString(QUuid::WithoutBraces)));
        const auto* subGridEntry = captured.find(subGrid.id.toString(QUuid::WithoutBraces));
        QVERIFY(subGridEntry);
        QCOMPARE((*subGridEntry)->subGridMode, std::optional<int>(int(SubGridMode::Vedha)));
        QVERIFY(!captured.find(planets.id.toString(QUuid::WithoutBraces)));
        QCOMPARE(captured.size(), 3);
        // The map is walked in the order in which the placements were given, with the planet grid
        // left out.
        QStringList order;
        for (const auto& [key, entry] : captured)
            order << key;
        QCOMPARE(order, (QStringList{dasaKey, aspect.id.toString(QUuid::WithoutBraces),
                                               subGrid.id.toString(QUuid::WithoutBraces)}));
    }

    // ---- text size ----

    void anotherDashboardsScaleIsFollowedWithoutTheTheme() {
        auto vm = answeredModel();
        // The view model's own command applies the theme once. The spy is attached afterwards, so
        // this change is not counted in it.
        vm->setFontScaleCommand()->execute(QVariant::fromValue(LayoutFontScale::Medium));
        QCOMPARE(vm->themeCalls, 1);
        QSignalSpy changes(vm.get(), &ui::ViewModelBase::propertyChanged);
        // 1.155 is the factor of the Medium step already in use, so no property change may be
        // announced.
        Messenger::instance().send(FontScaleChangedMessage{1.155});
        QCOMPARE(vm->fontScale(), LayoutFontScale::Medium);
        QCOMPARE(changes.count(), 0);
        // 1.3 selects Large. The theme count stays at 1, because a scale that arrives by message
        // is followed but not applied again.
        Messenger::instance().send(FontScaleChangedMessage{1.3});
        QCOMPARE(vm->fontScale(), LayoutFontScale::Large);
        QVERIFY(vm->isFontScaleLarge());
        QCOMPARE(vm->themeCalls, 1);
    }

    void discardTakesTheStoredScaleAndResetTheSmallStep() {
        // The layout is written to the store before the view model is made, so discarding has a
        // saved scale of 0.9 to return to.
        DashboardLayoutSettings stored = DashboardLayoutSettings().clone();
        stored.fontScale = 0.9;
        // save() gives back something that tests as false when it succeeds, hence the negation.
        QVERIFY(!DashboardLayoutStore(DashboardLayoutFiles::tathKala()).save(stored));
        auto vm = answeredModel();
        // Edit mode is switched on first, so that the later check shows discarding has ended it.
        vm->toggleEditModeCommand()->execute();
        Sent sent;
        QSignalSpy changes(vm.get(), &ui::ViewModelBase::propertyChanged);
        QSignalSpy discards(vm.get(), &ui::IDashboardViewModel::discardLayoutRequested);
        vm->discardLayoutCommand()->execute();
        QCOMPARE(vm->fontScale(), LayoutFontScale::ExtraSmall);
        QStringList names;
        // The first argument of propertyChanged is the property's name.
        for (const QList<QVariant>& change : changes)
            names << change.at(0).toString();
        // All five flags have to be announced, not just the one that becomes true, because the
        // flag that was true before must be read again as well.
        for (const char* flag : {"IsFontScaleExtraSmall", "IsFontScaleSmall", "IsFontScaleMedium",
                                 "IsFontScaleLarge", "IsFontScaleExtraLarge"})
            QVERIFY2(names.contains(QLatin1String(flag)), flag);
        // A count of 1 shows that construction did not touch the theme and that discarding applied
        // the scale once. It also sent a single message carrying 0.9, which other dashboards can
        // follow.
        QCOMPARE(vm->themeCalls, 1);
        QCOMPARE(sent.scales, (QList<FontScaleChangedMessage>{{0.9}}));
        QCOMPARE(discards.count(), 1);
        QVERIFY(!vm->isEditMode());

        // Reset does not return to the saved 0.9, which would be ExtraSmall, but goes to the Small
        // step.
        vm->resetLayoutCommand()->execute();
        QCOMPARE(vm->fontScale(), LayoutFontScale::Small);
    }

    void saveAsksBeforeEditingEnds() {
        auto vm = answeredModel();
        vm->toggleEditModeCommand()->execute();
        // Being optional, it tells "never asked" (empty) apart from "asked after editing had
        // ended" (false).
        std::optional<bool> editingWhenAsked;
        // The lambda runs directly while the signal is emitted, so it sees the edit mode at the
        // moment of asking. A listener can then still read the layout as being edited.
        connect(vm.get(), &ui::IDashboardViewModel::saveLayoutRequested, this,
                [&] { editingWhenAsked = vm->isEditMode(); });
        vm->saveLayoutCommand()->execute();
        QCOMPARE(editingWhenAsked, std::optional<bool>(true));
        QVERIFY(!vm->isEditMode());
    }

    // ---- annual chart ----

    void withoutABirthSunNothingIsAsked_data() {
        QTest::addColumn<bool>("natal");
        QTest::newRow("no birth chart") << false;
        QTest::newRow("a birth chart without the Sun") << true;
    }
    void withoutABirthSunNothingIsAsked() {
        QFETCH(bool, natal);
        // With no birth chart nothing is stored at all; in the other row a chart exists but its
        // Sun has been removed. Both must end in the same status and no prompt.
        if (natal)
            storeBirth(at(2000, 1, 1, 0), false);
        auto vm = answeredModel();
        Sent sent;
        vm->annualChartCommand()->execute();
        QCOMPARE(vm->status(), localizedText("NvString.Main.Value.NatalSunUnavailable"));
        QVERIFY(sent.prompts.isEmpty());
    }

    void theAgeProposedCountsSolarYears_data() {
        QTest::addColumn<DateTime>("fields");
        QTest::addColumn<int>("proposed");
        // From 1 January 2000 to 2 January 2030 is 10959 days, just over thirty years of 365.25
        // days (10957.5), so 30 is proposed. A moment before the birth is raised to 1, and two
        // hundred years are cut to 120, the limits of the prompt.
        QTest::newRow("thirty years on") << at(2030, 1, 2, 0) << 30;
        QTest::newRow("before the birth") << at(1999, 6, 1, 0) << 1;
        QTest::newRow("two hundred years on") << at(2200, 1, 2, 0) << 120;
    }
    void theAgeProposedCountsSolarYears() {
        QFETCH(DateTime, fields);
        QFETCH(int, proposed);
        storeBirth(at(2000, 1, 1, 0));
        // The clock fills the date fields, so passing `fields` as the clock sets the moment from
        // which the age is counted.
        auto vm = answeredModel(fields);
        Sent sent;
        vm->annualChartCommand()->execute();
        QCOMPARE(sent.prompts.size(), 1);
        const RequestNumberInputMessage& prompt = sent.prompts.constFirst();
        QCOMPARE(prompt.initial, proposed);
        QCOMPARE(prompt.minimum, 1);
        QCOMPARE(prompt.maximum, 120);
        QCOMPARE(prompt.titleKey, QStringLiteral("NvString.TathKala.AnnualChart"));
        QCOMPARE(prompt.promptKey, QStringLiteral("NvString.TathKala.Varshapala.AgePrompt"));
    }

    void anAcceptedAgeShowsTheSolarReturn() {
        storeBirth(at(2000, 1, 1, 0));
        auto vm = answeredModel();
        const double zone = HoroscopeSettingsRuntime::getTimeZoneDifference(vm->sessionLocation());
        // The return at 17:06:07.25 on 1 January 2030 at the session's place.
        const double returnJd = Calendar::julDay(2030, 1, 1, 17 + 6 / 60.0 + 7.25 / 3600.0) - zone / 24.0;
        m_service->wireAnswer = [&](const QString& path, const QByteArray&) -> std::optional<QByteArray> {
            // Other wire calls get no answer from here; the solar return alone is replied to, as a
            // bare number.
            if (path != QLatin1String("/api/v1/solar-return"))
                return std::nullopt;
            return QByteArray::number(returnJd, 'f', 10);
        };
        Sent sent;
        vm->annualChartCommand()->execute();
        QCOMPARE(sent.prompts.size(), 1);
        // The chart of the return waits, so the status still tells of the return.
        m_service->chartAnswer = nullptr;
        const qsizetype before = m_service->chartCalls.size();
        // Calling onAccepted stands for the user confirming the prompt with age 30.
        sent.prompts.constFirst().onAccepted(30);
        // The return arrives asynchronously, so this keeps the event loop running until the chart
        // request is there or the wait times out.
        QTRY_COMPARE(m_service->chartCalls.size(), before + 1);
        QCOMPARE(m_service->callsTo(QStringLiteral("/api/v1/solar-return")).size(), 1);
        QCOMPARE(vm->year(), 2030);
        QCOMPARE(vm->month(), 1);
        QCOMPARE(vm->day(), 1);
        QCOMPARE(vm->selectedHourIndex(), 17);
        QCOMPARE(vm->selectedMinuteIndex(), 6);
        // The field shows whole seconds, 7, while the quarter second must still reach the request,
        // as checked below.
        QCOMPARE(vm->selectedSecondIndex(), 7);
        QVERIFY2(vm->status().startsWith(QStringLiteral("Varshapala chart for age 30: ")), qPrintable(vm->status()));
        const DateTime sentMoment = m_service->chartCalls.constLast().request.targetDateTime;
        // The fraction is taken off so that the whole seconds can be compared exactly and the rest
        // with a tolerance.
        QCOMPARE(sentMoment.ticks() - sentMoment.fractionTicks(), at(2030, 1, 1, 17, 6, 7).ticks());
        // A quarter second is 2,500,000 ticks, so a second has 10,000,000. Near 2.46 million a
        // double steps by about 40 microseconds of a day count, or 400 ticks, so the limit of 1000
        // ticks leaves room for rounding but not for a lost fraction.
        QVERIFY(std::abs(sentMoment.fractionTicks() - 2'500'000) < 1000);
        // The return is calculated as a passing moment; it must not be marked as a birth chart.
        QVERIFY(!m_service->chartCalls.constLast().request.isNatal);
    }

    void aFailedSolarReturnSaysSoAndKeepsTheFields() {
        storeBirth(at(2000, 1, 1, 0));
        auto vm = answeredModel();
        Sent sent;
        vm->annualChartCommand()->execute();
        const int hour = vm->selectedHourIndex();
        const int year = vm->year();
        // No wire answer is set in this test, so the call stays open until its gate is failed
        // below.
        sent.prompts.constFirst().onAccepted(30);
        QCOMPARE(m_service->wireCalls.size(), 1);
        m_service->wireCalls.first().gate->fail(std::runtime_error("server down"));
        // The text of the error must appear inside the localized failure message, after the
        // exception has come back through the event loop.
        QTRY_COMPARE(vm->status(), LocalizationService::format(QStringLiteral("NvString.Main.Status.CalculationFailed"),
                                                           QStringLiteral("server down")));
        // Hour and year were noted before the age was accepted; a failed call must not leave the
        // fields half changed.
        QCOMPARE(vm->selectedHourIndex(), hour);
        QCOMPARE(vm->year(), year);
    }

    void aBirthChartGoneBeforeTheAnswerDoesNothing() {
        storeBirth(at(2000, 1, 1, 0));
        auto vm = answeredModel();
        Sent sent;
        vm->annualChartCommand()->execute();
        // The chart is removed while the prompt is open, so the view model has to look for it
        // again on acceptance and not rely on the earlier check.
        CalculationBoundary::reset();
        // Noted after the reset and before the acceptance, so any status written by accepting the
        // age would show.
        const QString status = vm->status();
        sent.prompts.constFirst().onAccepted(30);
        settle();
        QVERIFY(m_service->wireCalls.isEmpty());
        QCOMPARE(vm->status(), status);
    }

    // ---- the moment as a birth chart ----

    void withVargaChartSendsTheMomentAsABirthChart_data() {
        QTest::addColumn<bool>("validFields");
        QTest::newRow("the fields' moment") << true;
        QTest::newRow("invalid fields send the clock") << false;
    }
    void withVargaChartSendsTheMomentAsABirthChart() {
        QFETCH(bool, validFields);
        storeBirth(at(2000, 1, 1, 0));
        const DateTime clock = at(2030, 1, 2, 12);
        auto vm = answeredModel(clock);
        // Year 2031 makes the fields differ from the 2030 clock, so the row shows which of the two
        // was sent. Day 40 exists in no month, so no moment can be formed from the fields and the
        // clock is used.
        if (validFields)
            vm->setYear(2031);
        else
            vm->setDay(40);
        Sent sent;
        vm->withVargaChartCommand()->execute();
        // The order matters: the chart request goes out first and the switch to tab 0 follows.
        QCOMPARE(sent.names, (QStringList{QStringLiteral("Calculate"), QStringLiteral("Navigate:0")}));
        const CalculateHoroscopeMessage& message = sent.charts.constFirst();
        QCOMPARE(message.request->targetDateTime, validFields ? at(2031, 1, 2, 12) : clock);
        QVERIFY(message.request->isNatal);
        // A birth chart was stored at the start of the test, yet the moment is sent as a birth
        // chart in its own right, with no natal chart attached.
        QVERIFY(!message.request->natalChart);
        QCOMPARE(message.metadata->userName, std::optional<QString>(QStringLiteral("Tath Kala")));
        QVERIFY(message.metadata->isMale);
        // A missing value and an empty one are both accepted for these fields.
        for (const auto& field : {message.metadata->country, message.metadata->prov, message.metadata->placeE,
                                  message.metadata->placeS, message.metadata->info})
            QVERIFY(field.value_or(QString()).isEmpty());
        QCOMPARE(vm->status(), QStringLiteral("Varga chart calculated (switched to the Main tab)."));
    }
};

NV_TEST_CLASS(TathKalaDashboardTest)
#include "TathKalaDashboardTest.moc"
