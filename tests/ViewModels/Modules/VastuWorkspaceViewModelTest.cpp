/*
 * Drives the Vastu workspace view model against a fake calculation service and judges it by the
 * requests that reach the wire on vastuPath. Constructing the view model already sends one
 * request, so counts start from 1 and lastRequest has something to read. The setters, the commands
 * and a language switch are then checked for the request they cause, or for causing none. The
 * current chart used by the nakshatra sync lives in CalculationBoundary, outside the view model,
 * so a test stores it before calling the sync.
 */
#include "ModulesFixture.h"

#include "ViewModels/Kit/Command.h"
#include "ViewModels/Vastu/VastuWorkspaceViewModel.h"

#include <QSignalSpy>

using namespace nv;
using namespace nv::test;
using nv::ui::VastuWorkspaceViewModel;

namespace {

// A current chart whose Moon stands at `longitude`.
void chartWithMoonAt(double longitude) {
    TathKalaCalculationResult result;
    ChartDto chart;
    PlanetPositionDto sun;
    sun.name = QStringLiteral("Su");
    // 100.0 falls in nakshatra index 7 (100 / 13.333 = 7.5), an index no test expects. Reading the
    // first planet instead of the one named "Mo" would therefore be noticed.
    sun.longitude = 100.0;
    PlanetPositionDto moon;
    moon.name = QStringLiteral("Mo");
    moon.longitude = longitude;
    chart.planets = QList<PlanetPositionDto>{sun, moon};
    result.tathKalaChart = chart;
    TathKalaCalculationRequest request;
    request.isNatal = true;
    CalculationBoundary::setCurrentChart(std::make_shared<const TathKalaCalculationRequest>(request), nullptr,
                                         std::make_shared<const TathKalaCalculationResult>(result));
}

} // namespace

class VastuWorkspaceViewModelTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

    // Needs at least one Vastu call on record, because last() must not be used on an empty list.
    // The request sent by the view model's constructor meets this.
    VastuRequest lastRequest() const { return vastuRequestOf(callsTo(*m_service, vastuPath).last()); }

private slots:
    void init() { m_service = installFakeGateway(); }
    void cleanup() {
        endWaitingCalls(*m_service);
        // A chart stored by chartWithMoonAt would otherwise outlive its test, while
        // syncSendsNothingWithoutAChangeOrAChart begins by relying on there being no chart.
        CalculationBoundary::reset();
    }

    void constructionAsksForTheDefaultReading() {
        VastuWorkspaceViewModel vm;
        const QList<WireCall> calls = callsTo(*m_service, vastuPath);
        QCOMPARE(calls.size(), 1);
        VastuRequest expected;
        expected.floorArea = 1200.0;
        expected.unit = FloorAreaUnitType::SquareFeet;
        expected.vaduRiyanaInches = 31.0;
        // The request counts nakshatras from 1 and the view model's index counts from 0, so the
        // initial index 0 goes out as 1.
        expected.ownerNakshatra = 1;
        QCOMPARE(vastuRequestOf(calls.first()), expected);
        QCOMPARE(vm.nakshatraNames().size(), 27);
        QCOMPARE(vm.nakshatraNames().first(), QStringLiteral("01. Ashwini"));
        QCOMPARE(vm.nakshatraNames().last(), QStringLiteral("27. Revati"));
        QVERIFY(!vm.result());
    }

    // Each step: the vadu riyana kind chosen or the inches typed, then the inches the next request carries.
    void vaduRiyanaRule_data() {
        // The kinds are chosen one after another within a row. An entry in `typed` belongs to the
        // kind at the same position and is entered right after it.
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QList<double>>("typed");
        QTest::addColumn<double>("inches");
        QTest::addColumn<bool>("custom");
        QTest::newRow("32 inches") << QList<int>{1} << QList<double>{} << 32.0 << false;
        QTest::newRow("arm length after a standard unit") << QList<int>{2} << QList<double>{} << 18.5 << true;
        QTest::newRow("arm length after 32") << QList<int>{1, 2} << QList<double>{} << 18.5 << true;
        QTest::newRow("typed 20, back to 31") << QList<int>{2, 0} << QList<double>{20.0} << 31.0 << false;
        // Kind 2 gives 18.5, typing makes it 20, kind 0 sets 31, and the second kind 2 has no
        // typed entry, so it ends on 18.5. A typed length is not remembered across a standard
        // unit.
        QTest::newRow("typed 20, 31, arm length again gives 18.5, not 20")
            << QList<int>{2, 0, 2} << QList<double>{20.0} << 18.5 << true;
        QTest::newRow("typed 20 kept while arm length") << QList<int>{2} << QList<double>{20.0} << 20.0 << true;
        QTest::newRow("an unknown kind keeps the inches") << QList<int>{1, 7} << QList<double>{} << 32.0 << false;
    }
    void vaduRiyanaRule() {
        QFETCH(QList<int>, kinds);
        QFETCH(QList<double>, typed);
        QFETCH(double, inches);
        QFETCH(bool, custom);
        VastuWorkspaceViewModel vm;
        for (int i = 0; i < kinds.size(); ++i) {
            vm.setVaduRiyanaTypeIndex(kinds[i]);
            // `typed` may be shorter than `kinds`; the steps past its end keep the inches that the
            // chosen kind brought.
            if (i < typed.size())
                vm.setVaduRiyanaInches(typed[i]);
        }
        // The property and the last request are both compared, so a value that is shown but not
        // sent, or the reverse, fails.
        QCOMPARE(vm.vaduRiyanaInches(), inches);
        QCOMPARE(vm.isCustomVaduRiyana(), custom);
        QCOMPARE(static_cast<double>(lastRequest().vaduRiyanaInches), inches);
    }

    void requestClampsUnitAndNakshatra_data() {
        QTest::addColumn<int>("nakshatraIndex");
        QTest::addColumn<int>("unitIndex");
        QTest::addColumn<int>("nakshatra");
        QTest::addColumn<int>("unit");
        QTest::newRow("no nakshatra selected sends 1") << -1 << 1 << 1 << 1;
        QTest::newRow("index 30 sends 27") << 30 << 1 << 27 << 1;
        QTest::newRow("last nakshatra") << 26 << 1 << 27 << 1;
        // Index 3 is in range and becomes nakshatra 4, which leaves the unit as the one value that
        // is clamped: -1 rises to 0 here, and 5 drops to 2 in the next row.
        QTest::newRow("unit -1 sends square feet") << 3 << -1 << 4 << 0;
        QTest::newRow("unit 5 sends square vadu riyan") << 3 << 5 << 4 << 2;
    }
    void requestClampsUnitAndNakshatra() {
        QFETCH(int, nakshatraIndex);
        QFETCH(int, unitIndex);
        VastuWorkspaceViewModel vm;
        vm.setOwnerNakshatraIndex(nakshatraIndex);
        vm.setAreaUnitIndex(unitIndex);
        QTEST(lastRequest().ownerNakshatra, "nakshatra");
        QTEST(static_cast<int>(lastRequest().unit), "unit");
        // Clamping belongs to the request alone. An index of 30 is sent as 27, yet the property
        // still reads 30.
        QCOMPARE(vm.ownerNakshatraIndex(), nakshatraIndex);
    }

    void everyInputChangeAsksAgainButNotTheSameValue() {
        VastuWorkspaceViewModel vm;
        // These three values equal the initial ones, so the count stays at the single request from
        // construction.
        vm.setFloorAreaInput(1200.0);
        vm.setAreaUnitIndex(0);
        vm.setOwnerNakshatraIndex(0);
        QCOMPARE(callsTo(*m_service, vastuPath).size(), 1);
        vm.setFloorAreaInput(-5.0);
        QCOMPARE(static_cast<double>(lastRequest().floorArea), -5.0);
        // NaN is unequal to itself, so a plain comparison would take the second NaN for a change
        // and ask again. The count is taken after the first NaN and must not move with the second.
        vm.setFloorAreaInput(qQNaN());
        const int afterNaN = static_cast<int>(callsTo(*m_service, vastuPath).size());
        vm.setFloorAreaInput(qQNaN());
        QCOMPARE(callsTo(*m_service, vastuPath).size(), afterNaN);
        // The command asks even though no input has changed, unlike the setters.
        vm.recalculateCommand()->execute();
        QCOMPARE(callsTo(*m_service, vastuPath).size(), afterNaN + 1);
    }

    void moonLongitudeGivesTheNakshatra_data() {
        QTest::addColumn<double>("longitude");
        QTest::addColumn<int>("index");
        // A nakshatra spans 360 / 27 = 13.3333... degrees, and the index is the whole number of
        // spans below the longitude: 359.9 / 13.3333 = 26.99 gives 26. Longitudes outside 0 to 360
        // are brought into the circle first, so -720.5 becomes 359.5 and also gives 26.
        QTest::newRow("359.9 is Revati") << 359.9 << 26;
        QTest::newRow("-0.1 wraps to Revati") << -0.1 << 26;
        QTest::newRow("360 is Ashwini") << 360.0 << 0;
        QTest::newRow("13.3333 is still Ashwini") << 13.3333 << 0;
        QTest::newRow("13.3334 is Bharani") << 13.3334 << 1;
        QTest::newRow("-720.5 wraps twice") << -720.5 << 26;
    }
    void moonLongitudeGivesTheNakshatra() {
        QFETCH(double, longitude);
        QFETCH(int, index);
        VastuWorkspaceViewModel vm;
        // No row expects 13, so the sync changes the index in every row and lastRequest reads the
        // request it caused.
        vm.setOwnerNakshatraIndex(13);
        chartWithMoonAt(longitude);
        vm.syncNakshatraFromActiveChartCommand()->execute();
        QCOMPARE(vm.ownerNakshatraIndex(), index);
        QCOMPARE(lastRequest().ownerNakshatra, index + 1);
    }

    void syncSendsNothingWithoutAChangeOrAChart() {
        VastuWorkspaceViewModel vm;
        vm.syncNakshatraFromActiveChart();
        QCOMPARE(callsTo(*m_service, vastuPath).size(), 1);
        // 5 degrees lies in the first nakshatra, index 0, which is already selected. The chart is
        // found this time, but without a change nothing is sent.
        chartWithMoonAt(5.0);
        vm.syncNakshatraFromActiveChart();
        QCOMPARE(callsTo(*m_service, vastuPath).size(), 1);
        QCOMPARE(vm.ownerNakshatraIndex(), 0);
    }

    void languageSwitchKeepsTheNakshatraAndAsksAgain() {
        VastuWorkspaceViewModel vm;
        vm.setOwnerNakshatraIndex(4);
        // setOwnerNakshatraIndex(4) has already sent nakshatra 5. Skipping the calls made so far
        // leaves just those caused by the language switch.
        const qsizetype before = callsTo(*m_service, vastuPath).size();
        QSignalSpy names(&vm, &VastuWorkspaceViewModel::nakshatraNamesChanged);
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(names.size(), 1);
        QCOMPARE(vm.ownerNakshatraIndex(), 4);
        QCOMPARE(vm.nakshatraNames().at(4), QStringLiteral("05. ") + LocalizationService::getNakshatraName(5));
        const QList<WireCall> calls = callsTo(*m_service, vastuPath).mid(before);
        // Without this check the loop below would pass on an empty list, even if the switch had
        // sent nothing.
        QVERIFY(!calls.isEmpty());
        for (const WireCall& call : calls)
            QCOMPARE(vastuRequestOf(call).ownerNakshatra, 5);
    }
};

NV_TEST_CLASS(VastuWorkspaceViewModelTest)
#include "VastuWorkspaceViewModelTest.moc"
