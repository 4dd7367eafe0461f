/*
 * Tests the store of divisional positions, which fetches a division once for each chart object and
 * then answers from memory. A call to ready starts the fetch and returns false, ensureAsync waits
 * for it, and after that get and the ChartMapper calls can read the positions. The base class
 * supplies a fake server and collects the loaded and failed events, so the tests can count
 * requests and announcements as well as check values.
 */
#include "NvTest.h"

#include "../AwaitInTest.h"
#include "DivisionalStoreTestBase.h"

#include "Services/Calculation/Boundary/ChartMapper.h"

using namespace nv;
using namespace nv::test;
using namespace std::chrono_literals;
using Answer = FakeHttpTransport::Answer;

namespace {

// Division 9 and variant 1 form the key "D9.1" that messages and a chart's own vargas use.
const NatalChartDivisionOption navamsa(QStringLiteral("Navamsa"), 9, 1);

std::shared_ptr<const ChartDto> chart() {
    ChartDto c;
    c.ascendantSign = 1;
    c.ascendantLongitude = 12.5;
    PlanetPositionDto sun;
    sun.name = QStringLiteral("Su");
    sun.longitude = 5;
    sun.signNumber = 1;
    PlanetPositionDto uranus;
    uranus.name = QStringLiteral("Ur");
    uranus.longitude = 100;
    uranus.signNumber = 4;
    uranus.isRetrograde = true;
    // The server's answer matches planets by position, not by name, so this order must agree with
    // navamsaAnswer: 45.5 for the Sun, 300.5 for Uranus.
    c.planets = QList<PlanetPositionDto>{sun, uranus};
    SpecialPoint gulika;
    gulika.name = QStringLiteral("Gk");
    gulika.longitude = 200;
    c.specialPoints = QList<SpecialPoint>{gulika};
    return std::make_shared<const ChartDto>(c);
}

// Navamsa: ascendant 112.5 (Cancer), Sun 45 (Taurus), Uranus 300 (Aquarius), Gulika 250 (Sagittarius).
const QByteArray navamsaAnswer = R"({"ascendant":112.5,"planets":[45.5,300.5],"specialPoints":[250.5]})";

} // namespace

class VargaStoreTest : public DivisionalStoreTestBase {
    Q_OBJECT

private slots:
    // Connected once for the whole class: connecting before each test would record each event
    // several times from the second test on.
    void initTestCase() { listen(); }
    // Each test gets a new fake server and empty event lists, so its counts start at zero.
    void init() { serve(navamsaAnswer); }
    void cleanup() { stopServing(); }

    void rasiAndNoOptionAreReadyWithoutTheServer() {
        const auto c = chart();
        QVERIFY(VargaStore::ready(c, std::nullopt));
        QVERIFY(VargaStore::ready(c, NatalChartDivisionOption(QStringLiteral("Rashi"), 1, 1)));
        awaitTask(VargaStore::ensureAsync(c, std::nullopt));
        QCOMPARE(m_server->requests().size(), 0);
    }

    void tenAsksMakeOneServerCall() {
        const auto c = chart();
        // The first call starts the fetch. Its answer is delayed by 20 ms and this loop never
        // returns to the event loop, so the other nine find the fetch still under way.
        for (int i = 0; i < 10; ++i)
            QVERIFY(!VargaStore::ready(c, navamsa));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, (void)VargaStore::get(c, navamsa));
        // The macro above checks just the type of the exception, so a second call is made to read
        // its message.
        try {
            (void)VargaStore::get(c, navamsa);
        } catch (const std::logic_error& e) {
            QCOMPARE(
                QString::fromUtf8(e.what()),
                QStringLiteral("Divisional chart D9.1 is not loaded yet (check VargaStore.Ready first)."));
        }
        awaitTask(VargaStore::ensureAsync(c, navamsa));
        QVERIFY(VargaStore::ready(c, navamsa));
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_loaded.size(), 1);
        QCOMPARE(m_loaded[0], c); // the very chart object
        QCOMPARE(VargaStore::get(c, navamsa).ascendant, 112.5);

        // The chart goes to the server without its divisions, with the division asked for.
        const QByteArray body = m_server->requests()[0].body;
        QVERIFY(body.contains("\"division\":9,\"variant\":1"));
        QVERIFY(body.contains("\"vargas\":null"));
    }

    void divisionTheChartHoldsIsNotFetched() {
        ChartDto c = *chart();
        // 7 differs from the server's 112.5, so the value read below shows that it came from the
        // chart itself.
        const VargaPositions held{7, QList<Real>{}, QList<Real>{}};
        c.vargas.emplace();
        c.vargas->insertOrAssign(QStringLiteral("D9.1"), held);
        const auto shared = std::make_shared<const ChartDto>(c);
        QVERIFY(VargaStore::ready(shared, navamsa));
        QCOMPARE(VargaStore::get(shared, navamsa).ascendant, 7.0);
        QCOMPARE(m_server->requests().size(), 0);
    }

    void equalChartsFetchSeparatelyAndEntriesGoWithTheirChart() {
        const int before = VargaStore::chartCount();
        auto first = chart();
        auto second = chart();
        QVERIFY(!VargaStore::ready(first, navamsa));
        QVERIFY(!VargaStore::ready(second, navamsa));
        // The charts have equal content but are two objects, and the store keys its entries by
        // object.
        QCOMPARE(m_server->requests().size(), 2);
        awaitTask(VargaStore::ensureAsync(first, navamsa));
        awaitTask(VargaStore::ensureAsync(second, navamsa));
        QCOMPARE(VargaStore::chartCount(), before + 2);
        // The list holds shared pointers to both charts and would keep them alive, so it is
        // emptied before the last two owners let go. The store's own entries must not keep a chart
        // alive either.
        m_loaded.clear();
        first.reset();
        second.reset();
        QCOMPARE(VargaStore::chartCount(), 0);
    }

    void failureIsReportedOnceAndRefetched() {
        Answer broken =
            Answer::json(R"({"title":"Ephemeris missing"})", 500, QStringLiteral("Internal Server Error"));
        broken.delay = 20ms;
        // The queued answer serves the first request alone; the later fetch gets the normal answer
        // again.
        m_server->enqueue(broken);
        const auto c = chart();
        QVERIFY(!VargaStore::ready(c, navamsa));
        QVERIFY(!VargaStore::ready(c, navamsa));
        // This joins the fetch that ready started, so the request count stays at 1. The error
        // reaches the awaiting caller as well as the failed event.
        const std::exception_ptr failure = failureOf(VargaStore::ensureAsync(c, navamsa));
        QVERIFY(failure);
        QCOMPARE(m_failures.size(), 1);
        QCOMPARE(m_failures[0],
                 QStringLiteral("Divisional chart D9.1 failed: /api/v1/varga: Ephemeris missing"));
        QCOMPARE(m_server->requests().size(), 1);
        QVERIFY(m_loaded.isEmpty());

        QVERIFY(!VargaStore::ready(c, navamsa)); // starts a new fetch
        awaitTask(VargaStore::ensureAsync(c, navamsa));
        QCOMPARE(m_server->requests().size(), 2);
        QVERIFY(VargaStore::ready(c, navamsa));
        QCOMPARE(m_failures.size(), 1);
    }

    void divisionalMapping() {
        const auto c = chart();
        awaitTask(VargaStore::ensureAsync(c, navamsa));
        const auto boxes = ChartMapper::mapToHouses(c, navamsa, nullptr);
        // The index is the sign less one: 112.5 falls in index 3, 45.5 in 1, 300.5 in 10 and 250.5
        // in 8. The answer carries longitudes alone, so the brackets around Ur come from the
        // retrograde flag of the original chart.
        QCOMPARE(boxes[3].bodies.value(), (QList<QString>{"La"}));
        QCOMPARE(boxes[3].houseNumber, 1);
        QCOMPARE(boxes[1].bodies.value(), (QList<QString>{"Su"}));
        QCOMPARE(boxes[10].bodies.value(), (QList<QString>{"(Ur)"}));
        QCOMPARE(boxes[8].bodies.value(), (QList<QString>{"Gk"}));

        DisplayChartSettings noOuter;
        noOuter.showOuterPlanets = false;
        QVERIFY(ChartMapper::mapToHouses(c, navamsa, &noOuter)[10].bodies->isEmpty());

        // The longitude is looked up among the chart's own points: 12.5 is the ascendant, 100
        // Uranus and 200 Gulika. Nothing is computed locally, so 7.25, which matches no point,
        // throws.
        QCOMPARE(ChartMapper::mapDivisionalLongitude(c, navamsa, 12.5), 112.5);
        QCOMPARE(ChartMapper::mapDivisionalLongitude(c, navamsa, 100), 300.5);
        QCOMPARE(ChartMapper::mapDivisionalLongitude(c, navamsa, 200), 250.5);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 (void)ChartMapper::mapDivisionalLongitude(c, navamsa, 7.25));
        try {
            (void)ChartMapper::mapDivisionalLongitude(c, navamsa, 7.25);
        } catch (const std::invalid_argument& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral(
                         "7.25 is not a point of this chart; divisional positions come from the server."));
        }
        // The one fetch at the start serves all the mapping calls above.
        QCOMPARE(m_server->requests().size(), 1);
    }

    void mappingBeforeLoadingFails() {
        // Mapping does not wait for a fetch: on a new chart, whose division is not loaded, it
        // throws at once.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, (void)ChartMapper::mapToHouses(chart(), navamsa, nullptr));
    }
};

NV_TEST_CLASS(VargaStoreTest)
#include "VargaStoreTest.moc"
