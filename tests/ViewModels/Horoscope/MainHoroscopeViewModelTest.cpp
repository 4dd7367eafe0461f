/*
 * Checks what the main horoscope view model shows while charts, divisions, languages and dasa
 * systems change and their answers arrive early, late or not at all. A request goes out as a
 * message, the session turns it into a call on the fake service, and the test opens or fails that
 * call's gate to decide the order of events. Chart, dasa and divisional calls are recorded in
 * separate lists, so each kind can be counted and answered alone. The last tests cover the static
 * helpers, the birth header and the chart style.
 */
#include "NvTest.h"

#include "MainChartFixture.h"

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Core/Serialization/CalcWire.h"
#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Models/Messages/HoroscopeSettingsChangedMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Models/Messages/VargaLoadedMessage.h"
#include "Services/Horoscope/HoroscopeChartSession.h"
#include "Services/Localization/DasaNames.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Horoscope/AspectsViewModel.h"
#include "ViewModels/Horoscope/AstronomyViewModel.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "ViewModels/Horoscope/DasaTexts.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"

#include <QFile>

#include <cmath>
#include <limits>

using namespace nv;
using namespace nv::test;
using nv::ui::MainHoroscopeViewModel;
using nv::NatalChartStyle;

namespace {

// One grid row and one aspect row, where the fixture chart has two of each, so the row counts
// alone tell which tables are on show.
const QByteArray mainNavamsaTables =
    R"({"gridRows":{"BasicBody":[{"planet":"Sun","sign":"Simha","rawLongitude":146.25}]},)"
    R"("aspects":{"GrahaDrushti":[{"from":"Su","to":"Mo","type":"7th"}]}})";

// A period from 1 January to 1 January. The dates are dereferenced unchecked, so the years must be
// valid ones.
DasaPeriodDto dasaPeriod(const char* name, int fromYear, int toYear) {
    return {QString::fromLatin1(name), *DateTime::fromParts(fromYear, 1, 1),
            *DateTime::fromParts(toYear, 1, 1), 0};
}

// Flattens the houses to strings such as "4:Su,Mo", or "4:" when a house has no bodies, so that
// two charts can be compared in one step. House order is kept and counts in the comparison.
QStringList bodiesOf(const QList<NatalChartHouse>& houses) {
    QStringList all;
    for (const NatalChartHouse& h : houses)
        all << QString::number(h.signNumber) + QLatin1Char(':') +
                   h.bodies.value_or(QList<QString>()).join(u',');
    return all;
}

// Keeps calculation requests and status texts in the order they were sent. A request sent by a
// view model's constructor is caught only if the listener was made before it.
struct HoroscopeListener : QObject {
    QList<CalculateHoroscopeMessage> requests;
    QStringList statuses;
    HoroscopeListener() {
        Messenger::instance().subscribe<CalculateHoroscopeMessage>(
            this, [this](const CalculateHoroscopeMessage& m) { requests << m; });
        Messenger::instance().subscribe<UpdateStatusBarMessage>(
            this, [this](const UpdateStatusBarMessage& m) { statuses << m.value; });
    }
};

} // namespace

// Works without fake windows, as no test here opens one. Tests that switch the language put
// English back at their end, because it is shared by the whole program.
class MainHoroscopeViewModelTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

    /// A view model opened on the fixture chart of a birth on 1985-03-07 at 06:05 in Colombo.
    std::unique_ptr<MainHoroscopeViewModel> shownChart() {
        // With the chart already current, the view model takes it over and does not ask for the
        // present moment.
        makeCurrent(chartResult());
        auto vm = std::make_unique<MainHoroscopeViewModel>();
        settle();
        return vm;
    }

private slots:
    void initTestCase() { HoroscopeChartSession::instance(); }

    void init() { m_service = installFakeCalc(); }

    // Several tests leave calls unanswered on purpose; these are cancelled before the next service
    // is installed.
    void cleanup() { cancelWaitingCalls(*m_service); }

    void withoutAChartItAsksForThePresentMomentOnce() {
        // Has to come before the view model, which sends its request while it is being
        // constructed.
        HoroscopeListener listener;
        MainHoroscopeViewModel vm;
        QCOMPARE(listener.requests.size(), 1);
        QVERIFY(!listener.requests.first().request->isNatal);
        QVERIFY(!listener.requests.first().metadata);

        QCOMPARE(vm.birthName(), QStringLiteral("Current Chart"));
        QVERIFY(vm.natalChartHouses().isEmpty());
        // With no chart held, the choice of a dasa system is ignored and Vimsottari stays
        // selected.
        vm.selectYoginiDasa();
        QVERIFY2(vm.isVimsottariDasa(), "a dasa mode was chosen before any chart");

        // The one request has become a chart call on the service. Opening its gate stands for the
        // server's answer, and settling lets it reach the view model.
        m_service->chartCalls.first().gate->open(chartResult());
        settle();
        QCOMPARE(vm.birthName(), QStringLiteral("New User"));
        QCOMPARE(vm.birthInitial(), QStringLiteral("N"));
        QCOMPARE(vm.natalChartHouses().size(), 12);
        QCOMPARE(vm.ascendantName(), QStringLiteral("Cancer"));
        // Signs are numbered from 1 for Aries, so Cancer is 4.
        QCOMPARE(vm.firstRashiSign(), 4);
        QCOMPARE(vm.gridRows().size(), 2);
        QCOMPARE(vm.aspectRows().size(), 2);
        QCOMPARE(vm.yogaRows().first().name, QStringLiteral("Gaja Kesari"));
        // The first yoga is selected without any click, so its detail can be shown at once.
        QCOMPARE(vm.selectedYoga(), std::optional(vm.yogaRows().first()));
        QCOMPARE(vm.subGridRows().size(), 1);
        QCOMPARE(vm.leftRailSections().size(), 1);
        QCOMPARE(vm.parivartanaExchanges(), std::optional(QList<ParivartanaPair>{{2, 7}}));
        QCOMPARE(vm.aspectsTab()->headers(), (QStringList{QStringLiteral("Su"), QStringLiteral("Mo")}));
        QCOMPARE(vm.astronomyTab()->rows().size(), 1);
        // Showing the chart asks for the dasa periods once; the Yogini choice refused earlier has
        // left no call behind.
        QCOMPARE(m_service->dasaCalls.size(), 1);
        QCOMPARE(double(m_service->dasaCalls.first().request.seedLongitude), 45.5);
    }

    void aViewModelOpenedAfterAChartShowsItWithoutAsking() {
        auto first = shownChart();
        // Made after the first view model and before the second, so a request in its list could
        // come only from the second.
        HoroscopeListener listener;
        MainHoroscopeViewModel second;
        QVERIFY(listener.requests.isEmpty());
        QCOMPARE(second.natalChartHouses().size(), 12);
        QCOMPARE(second.birthDate(), first->birthDate());
    }

    void theDivisionSelectorOffersTheTable_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("division");
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("parivritti");
        // Index, name, division, variant and kind belong together because no single one is enough.
        // Division 9 occurs at index 1 as a standard chart and at index 40 as a parivritti one,
        // and Jagannath Hora is told apart as variant 4 of division 2.
        QTest::newRow("first is Rashi") << 0 << "Rashi" << 1 << 1 << false;
        QTest::newRow("second is Navamsa") << 1 << "Navamsa (D-9)" << 9 << 1 << false;
        QTest::newRow("Jagannath Hora is the fourth variant")
            << 5 << "Jagannath Hora (D-2)" << 2 << 4 << false;
        QTest::newRow("the last standard chart") << 30 << "Navanavamsa (D-81)" << 81 << 1 << false;
        // The standard charts end at index 30 and the parivritti ones begin here, so an option
        // added among the standard ones shifts these rows.
        QTest::newRow("Astottaramsa is a parivritti chart")
            << 31 << "Astottaramsa (D-108)" << 108 << 1 << true;
        QTest::newRow("Parivritti D-9") << 40 << "Parivritti D-9" << 9 << 1 << true;
        QTest::newRow("the last is Parivritti D-12") << 43 << "Parivritti D-12" << 12 << 1 << true;
    }
    void theDivisionSelectorOffersTheTable() {
        const auto options = MainHoroscopeViewModel::buildDivisionOptions();
        // 44 options, so the last index is 43, the one the final data row looks up.
        QCOMPARE(options.size(), 44);
        QFETCH(int, index);
        const NatalChartDivisionOption& o = options.at(index);
        QTEST(o.name.value_or(QString()), "name");
        QTEST(o.division, "division");
        QTEST(o.variant, "variant");
        QTEST(o.kind == NatalChartDivisionKind::Parivritti, "parivritti");
    }

    void aLanguageSwitchKeepsTheSelectedDivision() {
        MainHoroscopeViewModel vm;
        QCOMPARE(vm.selectedDivision().name, QStringLiteral("Rashi"));
        vm.setSelectedDivision(vm.divisions().at(40));
        // An empty selection is ignored and the division chosen before it stays.
        vm.setSelectedDivision(std::nullopt);
        QCOMPARE(vm.selectedDivisionName(), QStringLiteral("Parivritti D-9"));

        LocalizationService::apply(QStringLiteral("si-LK"));
        // The options are named anew in the new language, and the selection must find its own
        // again by kind as well as number. By number alone, 9 would also match the Navamsa at
        // index 1.
        QCOMPARE(vm.selectedDivision().kind, NatalChartDivisionKind::Parivritti);
        QCOMPARE(vm.selectedDivision().division, 9);
        QCOMPARE(vm.selectedDivision().name,
                 LocalizationService::getString(QStringLiteral("NvString.Option.Divisional.ParivrittiD9")));
        QCOMPARE(vm.divisions().at(1).name,
                 LocalizationService::getString(QStringLiteral("NvString.Option.Divisional.Navamsa")));

        // Checks the way back as well, and leaves the program in English for the next test.
        LocalizationService::apply(QStringLiteral("en"));
        QCOMPARE(vm.selectedDivisionName(), QStringLiteral("Parivritti D-9"));
    }

    // A switch asks for the chart again in the new language. Answered at once (from the gateway's cache),
    // the tab maps the new answer once; answered later, it relabels the chart it holds at once and maps the
    // answer when it comes.
    void aLanguageSwitchMapsEachAnswerOnce_data() {
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<int>("mappedAtTheSwitch");
        QTest::newRow("answered at once: the new answer, once") << true << 1;
        QTest::newRow("answered later: the held chart now, the answer later") << false << 1;
    }
    void aLanguageSwitchMapsEachAnswerOnce() {
        QFETCH(bool, atOnce);
        QFETCH(int, mappedAtTheSwitch);
        auto vm = shownChart();
        // Set only once the chart is shown, so it answers just the request that the switch causes.
        if (atOnce)
            m_service->chartAnswer = [](const TathKalaCalculationRequest&) { return chartResult(); };
        // Kept to compare by pointer: the answers have equal content, so only the object's
        // identity tells a new answer from the held chart relabelled.
        const auto held = vm->currentResult();
        int mapped = 0;
        connect(vm.get(), &MainHoroscopeViewModel::chartChanged, this, [&mapped] { ++mapped; });

        LocalizationService::apply(QStringLiteral("si-LK"));
        // Read after the switch, so it is the Sinhala name of sign 4, the fixture's ascendant.
        const QString sinhalaCancer = LocalizationService::getSignName(4);
        QCOMPARE(mapped, mappedAtTheSwitch);
        QCOMPARE(vm->ascendantName(), sinhalaCancer);
        // Answered at once, the result is already the new object; answered later, it is still the
        // one held.
        QCOMPARE(vm->currentResult() != held, atOnce);
        if (!atOnce) {
            // One call in all: the chart was made current without the service, so this call can
            // come only from the switch.
            QCOMPARE(m_service->chartCalls.size(), 1);
            m_service->chartCalls.first().gate->open(chartResult());
            settle();
            // The first mapping relabelled the held chart and the second brings in the answer.
            QCOMPARE(mapped, 2);
            QVERIFY(vm->currentResult() != held);
            QCOMPARE(vm->ascendantName(), sinhalaCancer);
        }
        // Cleared first, so the request caused by the switch back stays waiting and can be
        // cancelled on the next lines.
        m_service->chartAnswer = {};
        LocalizationService::apply(QStringLiteral("en"));
        cancelWaitingCalls(*m_service);
    }

    // Dasa periods are named by keys in every language: a switch, which maps the chart again and brings it
    // again, keeps the strip's periods and a widget's drill path, names them in the new language and asks
    // for no dasa; another dasa system still asks.
    void aLanguageSwitchAsksForNoDasa() {
        // The names are the English keys that a server would send; what the user reads is looked
        // up from them.
        m_service->dasaAnswer = [](const DasaRequest&) {
            return QList<DasaPeriodDto>{dasaPeriod("Saturn", 1980, 1999), dasaPeriod("Mercury", 1999, 2016)};
        };
        // The periods inside one period, given under whichever row is opened.
        m_service->childrenAnswer = [](const DasaChildrenRequest&) {
            return QList<DasaPeriodDto>{dasaPeriod("Venus", 1980, 1983), dasaPeriod("Sun", 1983, 1984)};
        };
        auto vm = shownChart();
        nv::ui::DasaInstanceViewModel* widget =
            vm->ensureDasaInstance(QStringLiteral("a"), std::nullopt, nullptr);
        // The widget asks for its own periods, and they have to arrive before its first row can be
        // opened.
        settle();
        // Opens Saturn, 1980 to 1999. The widget then holds Venus and Sun at level 1, a path that
        // would be lost if the switch loaded its periods again.
        widget->drillIntoDasa(widget->dasaRows().constFirst());
        settle();
        const QList<DasaPeriodDto> strip = vm->dasaRows();
        const QList<DasaPeriodDto> drilled = widget->dasaRows();
        QCOMPARE(strip.size(), 2);
        QCOMPARE(widget->dasaLevel(), 1);
        // Kept to show later that the name shown has really changed and not only that it matches
        // the lookup.
        const QString english = vm->dasaDisplayRows().constFirst().name;
        // Opening the chart and the widget has already caused calls, so the checks below compare
        // with these counts and not with fixed numbers.
        const qsizetype asked = m_service->dasaCalls.size();
        const qsizetype charts = m_service->chartCalls.size();
        m_service->chartAnswer = [](const TathKalaCalculationRequest&) { return chartResult(); };

        LocalizationService::apply(QStringLiteral("si-LK"));
        settle();
        QCOMPARE(m_service->chartCalls.size(), charts + 1);
        // The chart was asked for once more, but no dasa call was added.
        QCOMPARE(m_service->dasaCalls.size(), asked);
        QCOMPARE(vm->dasaRows(), strip);
        QCOMPARE(widget->dasaRows(), drilled);
        QCOMPARE(widget->dasaLevel(), 1);
        // The rows still hold the key "Saturn"; only the rows for display carry the Sinhala name.
        QCOMPARE(vm->dasaDisplayRows().constFirst().name, DasaNames::shortName(QStringLiteral("Saturn")));
        QVERIFY(vm->dasaDisplayRows().constFirst().name != english);
        QCOMPARE(widget->dasaDisplayRows().constFirst().name, DasaNames::shortName(QStringLiteral("Venus")));
        QCOMPARE(vm->dasaSummary(),
                 nv::ui::DasaTexts::summary(strip, colomboRequest().targetDateTime, vm->dasaModeName()));
        // The counterpart to the check above: a real change of system does send one call, so the
        // unchanged count was not due to calls having stopped.
        vm->selectYoginiDasa();
        QCOMPARE(m_service->dasaCalls.size(), asked + 1);
        QCOMPARE(m_service->dasaCalls.last().request.mode, DasaMode::Yogini);

        m_service->chartAnswer = {};
        LocalizationService::apply(QStringLiteral("en"));
        cancelWaitingCalls(*m_service);
    }

    void aDivisionNotYetLoadedChangesNothingUntilItArrives() {
        auto vm = shownChart();
        // Kept so that a chart with the same values in a different object can be made from it
        // below.
        const auto shown = vm->currentResult();
        const QStringList rasi = bodiesOf(vm->natalChartHouses());
        QCOMPARE(vm->ascendantName(), QStringLiteral("Cancer"));

        vm->setSelectedDivision(vm->divisions().at(1)); // Navamsa
        // The Charts tab's gallery asks for its divisions, the navamsa first, with every chart; the tab's
        // own choice joins that fetch.
        QCOMPARE(m_service->callsTo(QStringLiteral("/api/v1/varga")).size(), 11);
        // The navamsa is first in the list, so opening the first gate answers just the division
        // chosen here and leaves the others waiting.
        QCOMPARE(m_service->wireCalls.first().path, QStringLiteral("/api/v1/varga"));
        QCOMPARE(bodiesOf(vm->natalChartHouses()), rasi);
        QCOMPARE(vm->ascendantName(), QStringLiteral("Cancer"));

        // An equal chart that is another object is not the one waited for.
        Messenger::instance().send(
            VargaLoadedMessage{std::make_shared<const ChartDto>(*shown->tathKalaChart)});
        QCOMPARE(bodiesOf(vm->natalChartHouses()), rasi);

        // The chart already has its dasa call, so the one caused by the division is counted from
        // here.
        const int dasaCallsBefore = int(m_service->dasaCalls.size());
        m_service->wireCalls.first().gate->open(navamsaAnswer);
        // The answer is decoded on a worker.
        QTRY_COMPARE(vm->ascendantName(), QStringLiteral("Capricorn"));
        // Capricorn is the tenth sign, so the first house has moved from sign 4 to sign 10.
        QCOMPARE(vm->firstRashiSign(), 10);
        QVERIFY(bodiesOf(vm->natalChartHouses()) != rasi);
        // A division shows one row in place of the fixture's yogas.
        QCOMPARE(vm->yogaRows().size(), 1);
        QCOMPARE(vm->yogaRows().first().name, QStringLiteral("Divisional Yogas"));
        QCOMPARE(vm->subGridRows().size(), 1); // the sub-grid stays on the rasi tables
        // The arrival of the division's positions asks for the dasa periods again, once.
        QCOMPARE(m_service->dasaCalls.size(), dasaCallsBefore + 1);

        // The grid and aspect rows wait for the division's tables, then switch; the sub-grid does not.
        QCOMPARE(vm->gridRows().size(), 2);
        // The tables are asked for from a queued step after the positions arrive.
        QTRY_COMPARE(m_service->wireCalls.last().path, QStringLiteral("/api/v1/varga/tables"));
        // Checked again with the tables call already sent: the rasi rows stay until its answer
        // comes, so the grid is not empty in between.
        QCOMPARE(vm->gridRows().size(), 2);
        // The tables call is now the newest one, hence the last in the list.
        m_service->wireCalls.last().gate->open(mainNavamsaTables);
        QTRY_COMPARE(vm->gridRows().size(), 1);
        QCOMPARE(vm->gridRows().first().planet, QStringLiteral("Sun"));
        QCOMPARE(vm->aspectRows().size(), 1);
        QCOMPARE(vm->aspectRows().first().type, QStringLiteral("7th"));
        QCOMPARE(vm->subGridRows().size(), 1);
    }

    void aNewChartWaitsForTheChosenDivision() {
        auto vm = shownChart();
        vm->setSelectedDivision(vm->divisions().at(1));
        // The navamsa has to be on show before the new chart comes, so that there is something to
        // hold on to while its own navamsa is missing.
        m_service->wireCalls.first().gate->open(navamsaAnswer);
        QTRY_COMPARE(vm->ascendantName(), QStringLiteral("Capricorn"));
        const QString shownDate = vm->birthDate();

        TathKalaCalculationResult other = fixtureResult();
        // 10.5 lies in the first sign, and its navamsa, 10.5 x 9 = 94.5, in the fourth. Showing
        // the new chart's rasi by mistake would therefore not give Cancer.
        other.tathKalaChart->ascendantLongitude = 10.5;
        TathKalaCalculationRequest request;
        request.targetDateTime = *DateTime::fromParts(2001, 9, 11, 8, 0, 0);
        Messenger::instance().send(
            CalculateHoroscopeMessage{std::make_shared<const TathKalaCalculationRequest>(request), nullptr});
        m_service->chartCalls.last().gate->open(std::make_shared<const TathKalaCalculationResult>(other));
        settle();
        // The new chart has arrived but its navamsa has not. Header and houses both stay on the
        // old chart, so the date of one is not shown above the houses of the other.
        QCOMPARE(vm->birthDate(), shownDate);
        QCOMPARE(vm->ascendantName(), QStringLiteral("Capricorn"));

        // 94.5 is past three signs of 30 degrees, so the ascendant is in the fourth, Cancer. With
        // these positions the new date and the new houses appear together.
        m_service->wireCalls.last().gate->open(
            QByteArray(R"({"ascendant":94.5,"planets":[146.25,49.5,0.5,129.5],"specialPoints":[]})"));
        QTRY_COMPARE(vm->birthDate(), QStringLiteral("2001 September 11"));
        QCOMPARE(vm->ascendantName(), QStringLiteral("Cancer"));
    }

    void onlyTheLastChosenDasaSystemIsShown_data() {
        QTest::addColumn<bool>("yoginiAnswersFirst");
        QTest::newRow("the later answer first") << true;
        QTest::newRow("the earlier answer first") << false;
    }
    void onlyTheLastChosenDasaSystemIsShown() {
        QFETCH(bool, yoginiAnswersFirst);
        // Without an automatic answer each dasa call waits at its own gate, so the test can choose
        // the order.
        m_service->dasaAnswer = nullptr;
        auto vm = shownChart();
        // Call 0 is the Vimsottari one sent when the chart opened; the Yogini choice adds call 1.
        QCOMPARE(m_service->dasaCalls.size(), 1);
        vm->selectYoginiDasa();
        QVERIFY(vm->isYoginiDasa());
        QCOMPARE(vm->dasaModeName(), QStringLiteral("Yogini"));
        QCOMPARE(m_service->dasaCalls.size(), 2);
        QCOMPARE(m_service->dasaCalls[1].request.mode, DasaMode::Yogini);

        const QList<DasaPeriodDto> vimsottari{dasaPeriod("Ve", 1980, 2000), dasaPeriod("Su", 2000, 2006)};
        const QList<DasaPeriodDto> yogini{dasaPeriod("Mangala", 1984, 1986),
                                          dasaPeriod("Pingala", 1986, 1987)};
        if (yoginiAnswersFirst) {
            m_service->dasaCalls[1].gate->open(yogini);
            settle();
            // The overtaken answer comes last here and must not replace the Yogini rows already
            // shown.
            m_service->dasaCalls[0].gate->open(vimsottari);
        } else {
            m_service->dasaCalls[0].gate->open(vimsottari);
            settle();
            // The overtaken answer comes first here. It is dropped although nothing is shown yet,
            // as the mode has already changed.
            QVERIFY(vm->dasaRows().isEmpty());
            m_service->dasaCalls[1].gate->open(yogini);
        }
        settle();
        QCOMPARE(vm->dasaRows(), yogini);
        QCOMPARE(vm->dasaPath(), QStringLiteral("Yogini Maha Dasa"));
        // The birth on 1985-03-07 falls in Mangala, 1984 to 1986, so that period is named as
        // running until the first day of 1986.
        QCOMPARE(vm->dasaSummary(), QStringLiteral("Running: Mangala until 1986/01/01"));
        // Two periods give three rows for display, one more than dasaRows holds.
        QCOMPARE(vm->dasaDisplayRows().size(), 3);
    }

    void aDasaFailureKeepsTheRowsShown() {
        m_service->dasaAnswer = [](const DasaRequest&) {
            return QList<DasaPeriodDto>{dasaPeriod("Ve", 1980, 2000)};
        };
        auto vm = shownChart();
        QCOMPARE(vm->dasaRows().size(), 1);
        // From here on dasa calls wait, so the next one can be made to fail by hand. The single
        // row already shown came from the automatic answer.
        m_service->dasaAnswer = nullptr;
        // Made after the chart is shown, so its list holds only the status text of the failure.
        HoroscopeListener listener;
        vm->selectNaarayanaDasa();
        // For Naarayana the request carries the chart itself, but without its divisional tables.
        QVERIFY(m_service->dasaCalls.last().request.chart.has_value());
        QVERIFY(!m_service->dasaCalls.last().request.chart->vargas);
        m_service->dasaCalls.last().gate->fail(std::runtime_error("boom"));
        settle();
        QCOMPARE(listener.statuses, QStringList{QStringLiteral("Dasa failed: boom")});
        // The failed answer is reported and the earlier row stays, so the strip does not turn
        // empty.
        QCOMPARE(vm->dasaRows().size(), 1);
    }

    void aChartMomentOutsideEveryPeriodIsSummarisedByTheModeName() {
        m_service->dasaAnswer = [](const DasaRequest&) {
            // The period begins in 1990, after the fixture's birth in 1985, so none is running and
            // the summary falls back to the mode's name.
            return QList<DasaPeriodDto>{dasaPeriod("Ve", 1990, 2010)};
        };
        auto vm = shownChart();
        QCOMPARE(vm->dasaSummary(), QStringLiteral("Vimsottari"));
    }

    void aChartWithoutTheMoonAsksForNoDasa() {
        TathKalaCalculationResult result = fixtureResult();
        // Index 1 is the Moon's place in the fixture. Without it no Vimsottari request can be
        // built, while the Naarayana one is built from the chart and needs no Moon.
        result.tathKalaChart->planets->removeAt(1);
        TathKalaCalculationRequest request;
        QVERIFY(!MainHoroscopeViewModel::buildDasaRequest(result, request, DasaMode::Vimsottari));
        QVERIFY(MainHoroscopeViewModel::buildDasaRequest(result, request, DasaMode::Naarayana));
    }

    void coordinates_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("text");
        // 0.9 x 60 gives 54 minutes. 0.8667 x 60 gives 52.002, which rounds to 52 at two decimals
        // and is written without them.
        QTest::newRow("Colombo") << 6.9 << 79.8667 << "6 Deg 54' N, 79 Deg 52' E";
        // Zero counts as positive and so gets E.
        QTest::newRow("south and zero") << -33.5 << 0.0 << "33 Deg 30' S, 0 Deg 00' E";
        // 0.5125 x 60 is 30.75 and 0.1275 x 60 is 7.65; decimals appear only when needed, and
        // whole minutes are padded to two digits.
        QTest::newRow("west with decimal minutes") << 51.5125 << -0.1275 << "51 Deg 30.75' N, 0 Deg 07.65' W";
        // 0.99999 x 60 is 59.9994, which rounds to 60.00. The carry turns 6 degrees into 7, where
        // the text would otherwise read 6 Deg 60'.
        QTest::newRow("60 minutes carry into the degree")
            << 6.99999 << -79.99999 << "7 Deg 00' N, 80 Deg 00' W";
    }
    void coordinates() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QTEST(MainHoroscopeViewModel::formatCoordinatePair(latitude, longitude), "text");
    }

    void notANumberTakesTheNegativeSuffix() {
        // Not a number compares false with zero, so it does not count as positive and gets the
        // second key, South. Only the ending is checked, as the digits have no meaning here.
        const QString text = MainHoroscopeViewModel::formatCoordinate(
            std::numeric_limits<double>::quiet_NaN(), QStringLiteral("NvString.Common.North"),
            QStringLiteral("NvString.Common.South"));
        QVERIFY2(text.endsWith(QStringLiteral("' S")), qPrintable(text));
    }

    void birthHeader() {
        auto vm = shownChart();
        QCOMPARE(vm->birthName(), QStringLiteral("New User"));
        QCOMPARE(vm->birthDate(), QStringLiteral("1985 March 07"));
        QCOMPARE(vm->birthTime(), QStringLiteral("06:05:00"));
        QCOMPARE(vm->birthPlace(), QStringLiteral("6 Deg 54' N, 79 Deg 52' E"));
        // The initial skips leading spaces and is put in upper case, so "  nimal" gives N. A name
        // of spaces alone has no letter to take and gives a question mark.
        vm->setBirthName(QStringLiteral("  nimal"));
        QCOMPARE(vm->birthInitial(), QStringLiteral("N"));
        vm->setBirthName(QStringLiteral("   "));
        QCOMPARE(vm->birthInitial(), QStringLiteral("?"));
    }

    void aSettingsChangeSetsTheChartStyle() {
        MainHoroscopeViewModel vm;
        auto settings = std::make_shared<HoroscopeSettings>();
        settings->displayCharts.defaultChartStyle = 2;
        settings->displayCharts.colorsAndFonts.textColor = QStringLiteral("#123456");
        // Not a colour that can be read, so the line brush must stay as it was while the valid
        // text colour beside it is still applied.
        settings->displayCharts.colorsAndFonts.lineColor = QStringLiteral("not a colour");
        // Taken before the message goes out, to compare with afterwards.
        const QBrush line = vm.chartLineBrush();
        Messenger::instance().send(HoroscopeSettingsChangedMessage{settings, 2, {}});
        // The default style 2 in the settings selects Guru.
        QCOMPARE(vm.selectedChartStyle(), NatalChartStyle::Guru);
        QCOMPARE(vm.chartForeground().color(), QColor(QStringLiteral("#123456")));
        QCOMPARE(vm.chartLineBrush(), line);
    }
};

NV_TEST_CLASS(MainHoroscopeViewModelTest)
#include "MainHoroscopeViewModelTest.moc"
