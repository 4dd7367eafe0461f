/*
 * Checks how the Sripati view model takes in results, either from the calculation boundary when it
 * is built or from messages sent afterwards. The row lists are long-lived objects that are
 * refilled in place, whereas cusps, planets and the current chart are replaced as values. Signal
 * spies count the changes, so needless updates fail as well as missing ones. The boundary is
 * shared, so each test starts by resetting it.
 */
#include "NvTest.h"

#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Horoscope/SripatiViewModel.h"

#include <QSignalSpy>

using namespace nv;
using namespace nv::ui;

namespace {

ChartDto sripatiChartRising(int sign) {
    ChartDto chart;
    chart.ascendantSign = sign;
    return chart;
}

// Fills all four parts from the same two arguments, so a test can tell from any one of them which
// result is on show. Each house becomes one bhava row; the body names the single graha row and the
// single planet.
SripatiResultDto sripatiOf(QList<int> houses, const QString& body) {
    SripatiResultDto sripati;
    sripati.bhavaRows = QList<SripatiBhavaRowDto>();
    for (int house : houses) {
        SripatiBhavaRowDto row;
        row.house = house;
        row.divisionalLords = QList<QString>{"Su", "Mo", "Ma", "Me", "Ju"};
        sripati.bhavaRows->append(row);
    }
    SripatiGrahaRowDto graha;
    graha.planet = body;
    sripati.grahaRows = QList<SripatiGrahaRowDto>{graha};
    HouseCuspDto cusp;
    // The first house marks the cusp; for an empty list, value(0) gives 0 instead of failing.
    cusp.houseNumber = houses.value(0);
    sripati.bhavas = QList<HouseCuspDto>{cusp};
    PlanetPositionDto planet;
    planet.name = body;
    sripati.planets = QList<PlanetPositionDto>{planet};
    return sripati;
}

// Passing no Sripati part gives a result that carries only the chart, told apart by its rising
// sign.
std::shared_ptr<const TathKalaCalculationResult> sripatiResultOf(int sign,
                                                                 std::optional<SripatiResultDto> sripati) {
    TathKalaCalculationResult result;
    result.tathKalaChart = sripatiChartRising(sign);
    result.sripati = std::move(sripati);
    return std::make_shared<const TathKalaCalculationResult>(std::move(result));
}

// The announced result is not put in the boundary, so it reaches only view models that already
// exist and listen.
void sripatiCalculated(std::shared_ptr<const TathKalaCalculationResult> result) {
    Messenger::instance().send(ChartCalculatedMessage{std::make_shared<const TathKalaCalculationRequest>(),
                                                      nullptr, std::move(result)});
}

// Reduces the rows to house numbers in list order, so one comparison checks content, order and
// count.
QList<int> housesOf(const SripatiViewModel& vm) {
    QList<int> houses;
    for (const SripatiBhavaRowDto& row : vm.bhavaRows()->items())
        houses << row.house;
    return houses;
}

} // namespace

class SripatiViewModelTest : public QObject {
    Q_OBJECT
private slots:
    // View models open on whatever chart is stored, so one left by an earlier test would change
    // their starting state.
    void init() { CalculationBoundary::reset(); }

    // The chart section is the one selected at the start, and both row lists already exist, empty,
    // before any result has come.
    void beforeAnyChartTheChartSectionShowsNothing() {
        SripatiViewModel vm;
        QVERIFY(vm.isBhavaChart());
        QVERIFY(!vm.isBhavaSummary());
        QVERIFY(!vm.isGrahaSummary());
        QVERIFY(vm.bhavas().isEmpty());
        QVERIFY(vm.planets().isEmpty());
        QCOMPARE(vm.bhavaRows()->size(), 0);
        QCOMPARE(vm.grahaRows()->size(), 0);
        QVERIFY(!vm.currentChart());
    }

    // The chart is stored before the view model is built and no message is sent, so everything
    // shown must have been read during construction.
    void opensOnTheCurrentChart() {
        CalculationBoundary::setCurrentChart(std::make_shared<const TathKalaCalculationRequest>(), nullptr,
                                             sripatiResultOf(4, sripatiOf({1, 2, 3}, "Ju")));
        SripatiViewModel vm;
        QCOMPARE(housesOf(vm), (QList<int>{1, 2, 3}));
        QCOMPARE(vm.currentChart(), sripatiChartRising(4));
        QCOMPARE(vm.planets().first().name, QStringLiteral("Ju"));
    }

    void twoChartsLeaveTheSecondsRowsInTheSameLists() {
        SripatiViewModel vm;
        // Taken before any chart arrives, so the later comparison shows that the lists were
        // refilled and not replaced. Anything bound to the old pointers would otherwise stop
        // following the data.
        auto* bhavaRows = vm.bhavaRows();
        auto* grahaRows = vm.grahaRows();
        sripatiCalculated(sripatiResultOf(1, sripatiOf({1, 2, 3, 4}, "Sa")));
        // The spies start after the first chart, so they count the second alone: one clearing,
        // then one append each for houses 7 and 8.
        QSignalSpy cleared(bhavaRows, &ObservableListSignals::cleared);
        QSignalSpy appended(bhavaRows, &ObservableListSignals::appended);
        QSignalSpy bhavasChanged(&vm, &SripatiViewModel::bhavasChanged);
        sripatiCalculated(sripatiResultOf(2, sripatiOf({7, 8}, "Ma")));
        QCOMPARE(vm.bhavaRows(), bhavaRows);
        QCOMPARE(vm.grahaRows(), grahaRows);
        QCOMPARE(housesOf(vm), (QList<int>{7, 8}));
        QCOMPARE(vm.grahaRows()->size(), 1);
        QCOMPARE(vm.grahaRows()->items().first().planet, QStringLiteral("Ma"));
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(appended.count(), 2);
        QCOMPARE(bhavasChanged.count(), 1);
        QCOMPARE(vm.bhavas().first().houseNumber, 7);
        QCOMPARE(vm.planets().first().name, QStringLiteral("Ma"));
    }

    // The two parts of a result are handled separately: the chart moves from sign 1 to 9, while
    // rows and planets stay those of the earlier result.
    void aResultWithoutSripatiKeepsTheTablesAndTakesTheChart() {
        SripatiViewModel vm;
        sripatiCalculated(sripatiResultOf(1, sripatiOf({1, 2, 3}, "Ve")));
        QSignalSpy chartChanged(&vm, &SripatiViewModel::currentChartChanged);
        QSignalSpy cleared(vm.bhavaRows(), &ObservableListSignals::cleared);
        sripatiCalculated(sripatiResultOf(9, std::nullopt));
        QCOMPARE(chartChanged.count(), 1);
        QCOMPARE(vm.currentChart(), sripatiChartRising(9));
        // Equal rows afterwards would not rule out a clear and refill, so the clearing itself must
        // be counted as zero.
        QCOMPARE(cleared.count(), 0);
        QCOMPARE(housesOf(vm), (QList<int>{1, 2, 3}));
        QCOMPARE(vm.planets().first().name, QStringLiteral("Ve"));
    }

    // Setting one section flag leaves the others alone, so two can be true at once and whoever
    // sets them must switch the old one off. Setting the same value twice signals once.
    void theFlagsAreNotKeptExclusiveHere() {
        SripatiViewModel vm;
        QSignalSpy bhavaChartChanged(&vm, &SripatiViewModel::isBhavaChartChanged);
        QSignalSpy grahaChanged(&vm, &SripatiViewModel::isGrahaSummaryChanged);
        vm.setIsGrahaSummary(true);
        vm.setIsGrahaSummary(true);
        QVERIFY(vm.isGrahaSummary());
        QVERIFY(vm.isBhavaChart());
        QCOMPARE(grahaChanged.count(), 1);
        QCOMPARE(bhavaChartChanged.count(), 0);
        // The choice outlives a new chart.
        sripatiCalculated(sripatiResultOf(3, sripatiOf({1}, "Su")));
        QVERIFY(vm.isGrahaSummary());
    }
};

NV_TEST_CLASS(SripatiViewModelTest)
#include "SripatiViewModelTest.moc"
