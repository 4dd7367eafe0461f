/*
 * Tests the model behind one chart widget, mostly through the MainHoroscopeViewModel that creates
 * it and passes results, divisions and styles on to it. A click is stored by the owner as the last
 * clicked house, and the highlight commands start from that house. A new division is named and
 * announced at once, while the houses wait until its own chart has been loaded. The first sign and
 * its label are worked out from the chosen mode and the chart's longitudes. Replies of the
 * calculation service are held behind gates, so the state between request and answer can be
 * checked too.
 */
#include "NvTest.h"

#include "FakeCalcService.h"
#include "MainChartFixture.h"

#include "Models/Messages/ChartCalculatedMessage.h"
#include "Models/Messages/ChartDivisionChangedMessage.h"
#include "Models/Messages/HoroscopeSettingsChangedMessage.h"
#include "Models/Messages/VargaLoadedMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Horoscope/HoroscopeChartSession.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/ChartInstanceViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Kit/Command.h"

#include <algorithm>

using namespace nv;
using namespace nv::test;
using nv::ui::ChartInstanceViewModel;
using nv::ui::MainHoroscopeViewModel;
using nv::ui::UiThemeManager;

namespace {

// Keeps the chart ids of division messages in the order sent. Tests use it to show that a change
// is announced once and that choosing the same division again is not announced.
struct DivisionSpy : QObject {
    QStringList chartIds;
    DivisionSpy() {
        Messenger::instance().subscribe<ChartDivisionChangedMessage>(
            this, [this](const ChartDivisionChangedMessage& m) { chartIds << m.chartId; });
    }
};

/// The signs of the highlighted houses, in sign order.
QList<int> highlightedSigns(const ChartInstanceViewModel& model) {
    // Dereferences the highlight, so the caller must know there is one. The result follows the
    // house list, which runs by sign, and not the order in which the houses were highlighted.
    QList<int> signs;
    for (const NatalChartHouse& house : model.natalChartHouses()) {
        if (model.highlightedHouseNumbers()->contains(house.houseNumber.value_or(0)))
            signs << house.signNumber;
    }
    return signs;
}

// The house list is indexed by sign, Aries at 0, so sign 12 is read at index 11. It needs a loaded
// chart, as the list is empty before one.
int houseOfSign(const ChartInstanceViewModel& model, int sign) {
    return model.natalChartHouses().at(sign - 1).houseNumber.value_or(0);
}

NatalChartDivisionOption option(const MainHoroscopeViewModel& vm, const QString& name) {
    for (const NatalChartDivisionOption& o : vm.divisions()) {
        if (o.name == name)
            return o;
    }
    // A name that is not found is a mistake in the test itself, so the run ends here. As qFatal
    // does not return, no value is needed after it.
    qFatal("no such division");
}

} // namespace

class ChartInstanceViewModelTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

    /// The main view model on the fixture chart (or `result`), with its "primary" chart model.
    std::unique_ptr<MainHoroscopeViewModel>
    shown(std::shared_ptr<const TathKalaCalculationResult> result = {}) {
        // The chart is made current before the view model is created, so that it opens on this
        // chart. No argument means the fixture chart.
        makeCurrent(result ? std::move(result) : chartResult());
        auto vm = std::make_unique<MainHoroscopeViewModel>();
        settle();
        return vm;
    }

    // The tests use the returned pointer while vm lives and do not delete it. Without settings the
    // model opens as one that was never saved. Given settings are copied, so the caller's object
    // is not shared.
    ChartInstanceViewModel* primary(MainHoroscopeViewModel& vm, const WidgetSettings* settings = nullptr) {
        return vm.ensureChartInstance(QStringLiteral("primary"),
                                      settings ? std::make_shared<WidgetSettings>(*settings) : nullptr);
    }

    // Goes through the command, as the widget does. The clicked house then serves as the starting
    // point of the highlight commands.
    void click(ChartInstanceViewModel* model, int house) { model->houseClickedCommand()->execute(house); }

private slots:
    // Asked for once before the tests, so the session exists whichever test or data row runs
    // first.
    void initTestCase() { HoroscopeChartSession::instance(); }

    // Installed before each data row, which is why tests can take wireCalls.first() as the first
    // fetch of their own.
    void init() { m_service = installFakeCalc(); }

    // Cancels fetches whose gate stayed closed, so they do not outlive their test.
    void cleanup() { cancelWaitingCalls(*m_service); }

    // Houses are counted with the clicked one as 1 and wrap after 12. Argala takes the 2nd, 4th,
    // 5th and 11th: from 12 these are 13, 15, 16 and 22, that is 1, 3, 4 and 10. Virodha argala
    // takes the 3rd, 9th, 10th and 12th: from 12 they are 2, 8, 9 and 11. The clicked house comes
    // first in the list.
    void argalaHighlights_data() {
        QTest::addColumn<bool>("virodha");
        QTest::addColumn<int>("house");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("aragala from 12 wraps") << false << 12 << QList<int>{12, 1, 3, 4, 10};
        QTest::newRow("virodha argala from 12") << true << 12 << QList<int>{12, 2, 8, 9, 11};
        QTest::newRow("virodha argala from 1") << true << 1 << QList<int>{1, 3, 9, 10, 12};
    }
    void argalaHighlights() {
        QFETCH(bool, virodha);
        QFETCH(int, house);
        QFETCH(QList<int>, expected);
        auto vm = shown();
        ChartInstanceViewModel* model = primary(*vm);
        click(model, house);
        // The click is recorded by the owner, not just by the chart model.
        QCOMPARE(vm->lastClickedHouseNumber(), house);
        nv::ui::Command* toggle =
            virodha ? model->toggleHighlightVirodharagalaCommand() : model->toggleHighlightAragalaCommand();
        toggle->execute();
        QCOMPARE(model->highlightedHouseNumbers(), std::optional(expected));
        // The same command a second time removes the highlight. The result is no value at all,
        // which differs from an empty list.
        toggle->execute();
        QCOMPARE(model->highlightedHouseNumbers(), std::nullopt);
    }

    void aragalaThenVirodhaReplacesTheHighlight() {
        auto vm = shown();
        ChartInstanceViewModel* model = primary(*vm);
        click(model, 12);
        model->toggleHighlightAragala();
        // The other command must neither switch the highlight off nor add to it. The five argala
        // houses give way to the five virodha ones.
        model->toggleHighlightVirodharagala();
        QCOMPARE(model->highlightedHouseNumbers(), std::optional(QList<int>{12, 2, 8, 9, 11}));
    }

    // Movable signs aspect the fixed ones except their neighbour: Aries reaches 5, 8 and 11 but
    // not 2. Fixed signs aspect the movable ones except their neighbour: Taurus reaches 4, 7 and
    // 10 but not 1. Dual signs aspect one another. The clicked sign is part of each result.
    void rashiAspects_data() {
        QTest::addColumn<int>("sign");
        QTest::addColumn<QList<int>>("signs");
        QTest::newRow("Aries, movable") << 1 << QList<int>{1, 5, 8, 11};
        QTest::newRow("Taurus, fixed") << 2 << QList<int>{2, 4, 7, 10};
        QTest::newRow("Gemini, dual") << 3 << QList<int>{3, 6, 9, 12};
        QTest::newRow("Pisces, dual wrapping") << 12 << QList<int>{3, 6, 9, 12};
    }
    void rashiAspects() {
        QFETCH(int, sign);
        QFETCH(QList<int>, signs);
        auto vm = shown();
        ChartInstanceViewModel* model = primary(*vm);
        // The data speaks of signs but a click carries a house number, so the sign is converted on
        // the chart being shown.
        click(model, houseOfSign(*model, sign));
        model->showRashiAspectsCommand()->execute();
        // Has to come first, because highlightedSigns() dereferences the highlight.
        QVERIFY(model->highlightedHouseNumbers());
        QCOMPARE(highlightedSigns(*model), signs);
        // The toggle ignores the order of the numbers.
        model->showRashiAspectsCommand()->execute();
        QCOMPARE(model->highlightedHouseNumbers(), std::nullopt);
    }

    // A longitude gives its sign by whole thirties: 190 degrees is 6 signs and 10 degrees, so sign
    // 7, and 310 is 10 signs and 10 degrees, so sign 11. Without arudhas the sign becomes 1. A
    // body absent from the chart leaves the sign at 4, where the ascendant had put it. The label
    // names the chosen mode in either case.
    void firstRashiSign_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("withArudhas");
        QTest::addColumn<int>("sign");
        QTest::addColumn<QString>("label");
        QTest::newRow("ascendant, no label") << 0 << true << 4 << QString();
        QTest::newRow("upapada takes arudha 12") << 2 << true << 7 << "UL as first bhava";
        QTest::newRow("arudha lagna takes arudha 1") << 1 << true << 11 << "AL as first bhava";
        QTest::newRow("no arudhas give Aries") << 1 << false << 1 << "AL as first bhava";
        QTest::newRow("Moon") << 14 << true << 2 << "Moon as first bhava";
        QTest::newRow("Rahu absent keeps the sign") << 20 << true << 4 << "Rahu as first bhava";
    }
    void firstRashiSign() {
        QFETCH(int, mode);
        QFETCH(bool, withArudhas);
        QFETCH(int, sign);
        QFETCH(QString, label);
        TathKalaCalculationResult result = fixtureResult();
        // Point 12 is listed ahead of point 1, so the model has to look an arudha up by its
        // number. Taking the first entry would give sign 7 for the arudha lagna instead of 11.
        result.arudhas = withArudhas ? std::optional(QList<SpecialPoint>{{12, QStringLiteral("UL"), 190.0},
                                                                         {1, QStringLiteral("AL"), 310.0}})
                                     : std::nullopt;
        auto vm = shown(std::make_shared<const TathKalaCalculationResult>(result));
        ChartInstanceViewModel* model = primary(*vm);
        model->setFirstRashiModeCommand()->execute(mode);
        QCOMPARE(model->firstRashiSign(), sign);
        // A null QString in the data means that no label is expected at all. The ascendant mode is
        // the one row using it.
        QCOMPARE(model->firstRashiLabel(), label.isNull() ? std::nullopt : std::optional(label));
    }

    void anAnswersHousesAreToldWithTheRestOfIt() {
        // A chart measures the side it reads at when its houses change: by then the same answer's
        // exchanges, centre texts and first sign are in, so it measures once and for the whole answer.
        MainHoroscopeViewModel vm;
        ChartInstanceViewModel* model = primary(vm);
        QVERIFY(model->natalChartHouses().isEmpty());
        // Filled from inside the signal, so it holds what a listener could read at that moment. If
        // the signal never comes it stays empty, and the check after settle() fails.
        std::optional<std::tuple<QString, QString, int, qsizetype>> atHouses;
        connect(model, &nv::ui::ViewModelBase::propertyChanged, this, [&](const QString& name) {
            if (name == QLatin1String("NatalChartHouses"))
                atHouses =
                    std::tuple(model->ascendantName(), model->ascendantSputa(), model->firstRashiSign(),
                               model->parivartanaExchanges().value_or(QList<ParivartanaPair>{}).size());
        });
        TathKalaCalculationResult result = fixtureResult();
        if (!result.rashiTables)
            result.rashiTables.emplace();
        // A single exchange is put in, so the size seen by the listener tells whether the
        // exchanges were set before the houses.
        result.rashiTables->parivartana = QList<ParivartanaPair>{{1, 7}};
        Messenger::instance().send(ChartCalculatedMessage{
            std::make_shared<const TathKalaCalculationRequest>(colomboRequest()), nullptr,
            std::make_shared<const TathKalaCalculationResult>(std::move(result))});
        settle();
        QVERIFY(atHouses);
        QCOMPARE(std::get<0>(*atHouses), QStringLiteral("Cancer"));
        // The value seen in the signal is compared with the final one. A difference would mean
        // that the text was set after the houses.
        QCOMPARE(std::get<1>(*atHouses), model->ascendantSputa());
        QCOMPARE(std::get<2>(*atHouses), 4);
        QCOMPARE(std::get<3>(*atHouses), qsizetype(1));
    }

    // A switch answered at once (from the gateway's cache) brings the chart in the new language before this
    // model hears of the switch: its houses come with the division named in that language too, so a chart
    // held at its readable side is not measured for a centre text of the old one.
    void aSwitchAnsweredAtOnceNamesTheDivisionWithTheHouses() {
        auto vm = shown();
        ChartInstanceViewModel* model = primary(*vm);
        QCOMPARE(model->selectedDivisionName(), QStringLiteral("Rashi"));
        // With this set, the service answers a chart request straight away instead of leaving it
        // waiting, which puts the new chart ahead of the model's own reaction to the language.
        m_service->chartAnswer = [](const TathKalaCalculationRequest&) { return chartResult(); };
        QStringList namedAtHouses;
        connect(model, &nv::ui::ViewModelBase::propertyChanged, this, [&](const QString& name) {
            if (name == QLatin1String("NatalChartHouses"))
                namedAtHouses << model->selectedDivisionName();
        });

        LocalizationService::apply(QStringLiteral("si-LK"));
        const QString rashi =
            LocalizationService::getString(QStringLiteral("NvString.Option.Divisional.Rashi"));
        QVERIFY(rashi != QStringLiteral("Rashi"));
        // One entry means the houses changed once during the switch, and its value shows that the
        // new name was already in place by then.
        QCOMPARE(namedAtHouses, QStringList{rashi});
        QCOMPARE(model->selectedDivisionName(), rashi);

        // Taken away before switching back, so this time no immediate answer brings a chart. The
        // division name must still return to English.
        m_service->chartAnswer = {};
        LocalizationService::apply(QStringLiteral("en"));
        QCOMPARE(model->selectedDivisionName(), QStringLiteral("Rashi"));
    }

    void inTheNavamsaArudhasStayInTheRasiAndBodiesMove() {
        TathKalaCalculationResult result = fixtureResult();
        // 190 degrees lies in sign 7 of the rasi. The arudha has to give this same sign after the
        // division changes.
        result.arudhas = QList<SpecialPoint>{{1, QStringLiteral("AL"), 190.0}};
        auto vm = shown(std::make_shared<const TathKalaCalculationResult>(result));
        ChartInstanceViewModel* model = primary(*vm);
        model->setSelectedDivision(option(*vm, QStringLiteral("Navamsa (D-9)")));
        m_service->wireCalls.first().gate->open(navamsaAnswer);
        QTRY_COMPARE(model->ascendantName(), QStringLiteral("Capricorn"));
        // The ascendant mode follows the division: Capricorn is sign 10, where the rasi chart had
        // 4.
        QCOMPARE(model->firstRashiSign(), 10);

        model->setSelectedFirstRashiMode(FirstRashiMode::ArudhaLagna);
        QCOMPARE(model->firstRashiSign(), 7);
        // Unlike the arudha, the Sun is read from the loaded Navamsa chart, which puts it in sign
        // 5.
        model->setSelectedFirstRashiMode(FirstRashiMode::Sun);
        QCOMPARE(model->firstRashiSign(), 5);
    }

    void aDivisionNotYetLoadedWaitsForItsOwnChart() {
        auto vm = shown();
        ChartInstanceViewModel* model = primary(*vm);
        // Kept to show that the houses stay those of the rasi while the Navamsa is being fetched,
        // and that they change afterwards.
        const QList<NatalChartHouse> rasi = model->natalChartHouses();
        QCOMPARE(rasi.size(), 12);
        DivisionSpy spy;

        model->setSelectedDivision(option(*vm, QStringLiteral("Navamsa (D-9)")));
        // The name and the message do not wait for the answer. Houses and ascendant do, so the old
        // chart stays visible in the meantime.
        QCOMPARE(model->selectedDivisionName(), QStringLiteral("Navamsa (D-9)"));
        QCOMPARE(spy.chartIds, QStringList{QStringLiteral("primary")});
        QCOMPARE(model->natalChartHouses(), rasi);
        QCOMPARE(model->ascendantName(), QStringLiteral("Cancer"));

        // An equal chart in another object is not the one waited for.
        Messenger::instance().send(
            VargaLoadedMessage{std::make_shared<const ChartDto>(*model->calculationResult()->tathKalaChart)});
        QCOMPARE(model->natalChartHouses(), rasi);

        // Opening the gate delivers the awaited chart. Delivery is not immediate, hence the
        // retrying comparison.
        m_service->wireCalls.first().gate->open(navamsaAnswer);
        QTRY_COMPARE(model->ascendantName(), QStringLiteral("Capricorn"));
        QVERIFY(model->natalChartHouses() != rasi);
        QCOMPARE(model->firstRashiSign(), 10);

        // The division shown: no message, nothing recomputed.
        model->setSelectedDivision(model->selectedDivision());
        QCOMPARE(spy.chartIds.size(), 1);
    }

    void theOwnerMovesThePrimaryModelAndRestylesEveryModel() {
        auto vm = shown();
        ChartInstanceViewModel* first = primary(*vm);
        ChartInstanceViewModel* second = vm->ensureChartInstance(QStringLiteral("chart-2"), nullptr);
        // The owner's picker stands for the primary chart alone. The second chart keeps Rashi,
        // although both belong to the same owner.
        vm->setSelectedDivision(option(*vm, QStringLiteral("Navamsa (D-9)")));
        QCOMPARE(first->selectedDivisionName(), QStringLiteral("Navamsa (D-9)"));
        QCOMPARE(second->selectedDivisionName(), QStringLiteral("Rashi"));
        QCOMPARE(vm->chartDivision(QStringLiteral("primary")), first->selectedDivision());
        // An id without a chart gives no value, so that callers can tell it from a chart showing
        // Rashi.
        QCOMPARE(vm->chartDivision(QStringLiteral("none")), std::nullopt);

        // The second model gets a style of its own first. Otherwise the check below could not show
        // that new settings override a style chosen per chart.
        second->setSelectedChartStyle(NatalChartStyle::Bringu);
        auto settings = std::make_shared<HoroscopeSettings>();
        settings->displayCharts.defaultChartStyle = 2;
        Messenger::instance().send(HoroscopeSettingsChangedMessage{settings, 2, {}});
        QCOMPARE(first->selectedChartStyle(), NatalChartStyle::Guru);
        QCOMPARE(second->selectedChartStyle(), NatalChartStyle::Guru);
    }

    // A style can be picked at the owner or in the chart's own menu, and both must then name the
    // same one. Changing the division or loading some varga keeps it. A newly calculated chart
    // drops it in favour of the default, in both places.
    void thePickerNamesTheStyleDrawn_data() {
        QTest::addColumn<bool>("byWidgetMenu");
        QTest::addColumn<QString>("then");
        QTest::addColumn<NatalChartStyle>("expected");
        QTest::newRow("a D-chart change keeps the style picked")
            << false << "division" << NatalChartStyle::Guru;
        QTest::newRow("a D-chart change keeps the style the chart's menu chose")
            << true << "division" << NatalChartStyle::Guru;
        QTest::newRow("divisions another widget asked for keep it")
            << false << "varga" << NatalChartStyle::Guru;
        QTest::newRow("a new chart brings the default to both")
            << true << "chart" << NatalChartStyle::SunIrregular;
    }
    void thePickerNamesTheStyleDrawn() {
        QFETCH(bool, byWidgetMenu);
        QFETCH(QString, then);
        QFETCH(NatalChartStyle, expected);
        auto vm = shown();
        ChartInstanceViewModel* model = primary(*vm);
        if (byWidgetMenu)
            model->selectChartStyleCommand()->execute(int(NatalChartStyle::Guru));
        else
            vm->setSelectedChartStyle(NatalChartStyle::Guru);
        // Checked on both objects, since a choice made on either side has to reach the other.
        QCOMPARE(vm->selectedChartStyle(), NatalChartStyle::Guru);
        QCOMPARE(model->selectedChartStyle(), NatalChartStyle::Guru);

        const auto result = model->calculationResult();
        if (then == QLatin1String("division")) {
            vm->setSelectedDivision(option(*vm, QStringLiteral("Navamsa (D-9)")));
            m_service->wireCalls.first().gate->open(navamsaAnswer);
            // Waits until the Navamsa is really drawn, so that the style is checked after the
            // answer has been worked in and not before.
            QTRY_COMPARE(model->ascendantName(), QStringLiteral("Capricorn"));
        } else if (then == QLatin1String("varga")) {
            // This pointer shares ownership of the result but points at the chart inside it. The
            // address is therefore that of the chart shown, and the model treats the message as
            // its own, which a copy would not achieve.
            Messenger::instance().send(
                VargaLoadedMessage{std::shared_ptr<const ChartDto>(result, &*result->tathKalaChart)});
        } else {
            // Handed directly to the owner, the same way a finished calculation replaces the
            // chart.
            vm->updateFromResults(chartResult(),
                                  std::make_shared<const TathKalaCalculationRequest>(colomboRequest()));
        }
        QCOMPARE(model->selectedChartStyle(), expected);
        QCOMPARE(vm->selectedChartStyle(), expected);
    }

    void brushesFollowTheChartColourRule() {
        MainHoroscopeViewModel vm;
        ChartInstanceViewModel* model = primary(vm);
        DisplayChartSettings display;
        display.colorsAndFonts.textColor = QStringLiteral("#123456");
        // Chosen so that it cannot be parsed. The highlight colour is not set at all, and both
        // cases have to end at a value of the theme.
        display.colorsAndFonts.lineColor = QStringLiteral("not a colour");
        model->applyDisplaySettings(display);
        QCOMPARE(model->chartForeground().color(), QColor(QStringLiteral("#123456")));
        // A colour that does not parse falls back to the theme's ink, not to the brush before.
        QCOMPARE(model->chartLineBrush(), UiThemeManager::defaultChartInkBrush());
        QCOMPARE(model->chartHighlightBrush().color(),
                 QColor(UiThemeManager::getChartDefaults(UiThemeManager::current().id).highlightColor));
    }

    // Saved settings may lack members. A division without a variant is taken as variant 1, and one
    // without a kind finds the ordinary chart: D-9 gives Navamsa, while D-9 with kind 1 gives
    // Parivritti. No option exists for division 13, so the chart stays at Rashi.
    void restoring_data() {
        QTest::addColumn<WidgetSettings>("saved");
        QTest::addColumn<QString>("division");
        WidgetSettings navamsa;
        navamsa.chartDivision = 9;
        QTest::newRow("no variant takes variant 1") << navamsa << "Navamsa (D-9)";
        WidgetSettings parivritti = navamsa;
        parivritti.chartDivisionVariant = 1;
        parivritti.chartDivisionKind = 1;
        QTest::newRow("a saved kind finds the Parivritti chart") << parivritti << "Parivritti D-9";
        WidgetSettings astottaramsa;
        astottaramsa.chartDivision = 108;
        QTest::newRow("D-108 without a kind") << astottaramsa << "Astottaramsa (D-108)";
        WidgetSettings unknown;
        unknown.chartDivision = 13;
        QTest::newRow("an unknown division stays") << unknown << "Rashi";
    }
    void restoring() {
        QFETCH(WidgetSettings, saved);
        QFETCH(QString, division);
        MainHoroscopeViewModel vm;
        // The settings go in while the chart model is being created, so the division is right from
        // the start, without a calculated chart.
        QCOMPARE(primary(vm, &saved)->selectedDivisionName(), division);
    }

    void captureWritesAllFourMembersAndTheKindOnlyForParivritti() {
        MainHoroscopeViewModel vm;
        // Empty settings, so the captured values below are the model's defaults: division 1 in
        // variant 1, style 0 and mode 0. The kind stays unset in expected, and the comparison
        // covers that as well.
        const WidgetSettings nothingSaved;
        ChartInstanceViewModel* model = primary(vm, &nothingSaved);
        WidgetSettings expected;
        expected.chartDivision = 1;
        expected.chartDivisionVariant = 1;
        expected.chartStyle = 0;
        expected.chartFirstRashiMode = 0;
        QCOMPARE(model->captureSettings(), expected);

        model->setSelectedDivision(option(vm, QStringLiteral("Navamsa (D-9)")));
        // Leaving the kind out for an ordinary division matches how restoring reads it, where a
        // missing kind means the ordinary chart.
        QCOMPARE(model->captureSettings().chartDivisionKind, std::nullopt);
        model->setSelectedDivision(option(vm, QStringLiteral("Parivritti D-9")));
        const WidgetSettings parivritti = model->captureSettings();
        QCOMPARE(parivritti.chartDivisionKind, 1);

        // A second owner restores what the first one captured. Without the saved kind this would
        // come back as Navamsa, since both share division 9.
        MainHoroscopeViewModel reopened;
        QCOMPARE(primary(reopened, &parivritti)->selectedDivisionName(), QStringLiteral("Parivritti D-9"));
    }

    void aRestoredManualModeKeepsTheFirstSign() {
        WidgetSettings saved;
        // In this mode the sign is not derived from the chart. The ascendant is Cancer, yet the
        // first sign stays at its initial 1 when the chart is loaded.
        saved.chartFirstRashiMode = 22;
        auto vm = shown();
        ChartInstanceViewModel* model = primary(*vm, &saved);
        QCOMPARE(model->ascendantName(), QStringLiteral("Cancer"));
        QCOMPARE(model->firstRashiSign(), 1);
        // Leaving the mode makes the sign follow the chart again, so it moves to 4 for Cancer.
        model->setSelectedFirstRashiMode(FirstRashiMode::Ascendant);
        QCOMPARE(model->firstRashiSign(), 4);
    }
};

NV_TEST_CLASS(ChartInstanceViewModelTest)
#include "ChartInstanceViewModelTest.moc"
