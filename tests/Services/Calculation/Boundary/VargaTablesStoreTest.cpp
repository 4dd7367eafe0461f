/*
 * Checks how divisional tables are found for a calculation result: taken from the result itself,
 * or fetched once from a fake server and kept. A test builds a result, asks ready, which starts a
 * fetch when the tables are missing, then awaits getAsync and looks at the requests the server
 * recorded. The server, the announced charts and the failure messages come from the base class.
 * Entries belong to one result object, not to its contents, so a test must keep asking with the
 * same shared pointer.
 */
#include "NvTest.h"

#include "../AwaitInTest.h"
#include "DivisionalStoreTestBase.h"

#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Models/Chart/VargaKeys.h"
#include "Models/Chart/VargaTablesRequest.h"
#include "Services/Settings/HoroscopeSettingsStore.h"

using namespace nv;
using namespace nv::test;
using namespace std::chrono_literals;
using Answer = FakeHttpTransport::Answer;

namespace {

// The arguments 9 and 1 give the key D9.1, which the error messages below spell out.
const NatalChartDivisionOption tablesNavamsa(QStringLiteral("Navamsa"), 9, 1);

// The D9.1 entry is there to be missed: the request test checks that divisions were dropped before
// sending. The ascendant is the one value that tells the two charts of a result apart.
ChartDto chartWithVargas(double ascendant) {
    ChartDto c;
    c.ascendantSign = 1;
    c.ascendantLongitude = ascendant;
    c.vargas.emplace();
    c.vargas->insertOrAssign(QStringLiteral("D9.1"), VargaPositions{7, QList<Real>{}, QList<Real>{}});
    return c;
}

// Each call makes a new object with equal contents, which the lifetime test depends on. The
// built-in tables say "Rasi yoga" and the served ones "Gaja Kesari", so the name alone shows where
// tables came from.
std::shared_ptr<const TathKalaCalculationResult> result(bool withRashiTables) {
    TathKalaCalculationResult r;
    r.tathKalaChart = chartWithVargas(12.5);
    r.transitChart = chartWithVargas(200);
    r.extraDetails.emplace();
    r.extraDetails->gati = 3.25;
    SpecialPoint arudha;
    arudha.index = 1;
    arudha.name = QStringLiteral("AL");
    arudha.longitude = 40;
    r.arudhas = QList<SpecialPoint>{arudha};
    if (withRashiTables)
        r.rashiTables = VargaTables{.yogas = QList<YogaResult>{{QStringLiteral("Rasi yoga"), std::nullopt}}};
    return std::make_shared<const TathKalaCalculationResult>(std::move(r));
}

const QByteArray tablesAnswer =
    R"({"gridRows":null,"subGridRows":null,"aspects":null,"yogas":[{"name":"Gaja Kesari","description":null}],"parivartana":[]})";

// An absent list, an empty list and a missing name all give an empty string, so a comparison fails
// instead of reading an empty optional.
QString firstYoga(const VargaTables& tables) {
    return tables.yogas && !tables.yogas->isEmpty() ? tables.yogas->first().name.value_or(QString())
                                                    : QString();
}

} // namespace

class VargaTablesStoreTest : public DivisionalStoreTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { listen(); }
    // Runs before each test. The exact request counts below need every test to start with an empty
    // record.
    void init() { serve(tablesAnswer); }
    void cleanup() { stopServing(); }

    void rasiTablesTheResultCarriesNeedNoServer() {
        const auto r = result(true);
        const NatalChartDivisionOption rasi(QStringLiteral("Rashi"), 1, 1);
        QVERIFY(VargaTablesStore::ready(r, std::nullopt));
        QVERIFY(VargaTablesStore::ready(r, rasi));
        QCOMPARE(firstYoga(VargaTablesStore::get(r, std::nullopt)), QStringLiteral("Rasi yoga"));
        QCOMPARE(firstYoga(awaitTask(VargaTablesStore::getAsync(r, rasi))), QStringLiteral("Rasi yoga"));
        // Neither the missing option nor the explicit 1, 1 option may have reached the server.
        QCOMPARE(m_server->requests().size(), 0);
    }

    void withoutRasiTablesNoOptionFetchesTheDefaultDivision() {
        const auto r = result(false);
        QVERIFY(!VargaTablesStore::ready(r, std::nullopt));
        QCOMPARE(firstYoga(awaitTask(VargaTablesStore::getAsync(r, std::nullopt))),
                 QStringLiteral("Gaja Kesari"));
        QVERIFY(VargaTablesStore::ready(r, std::nullopt));
        QCOMPARE(m_server->requests().size(), 1);
        const auto sent = CalcWire::decode<VargaTablesRequest>(m_server->requests()[0].body);
        QCOMPARE(VargaKeys::key(sent.option()), QStringLiteral("D1.1"));
    }

    // The request is made of the result (divisions left out) and the stored calculation settings.
    void tenAsksMakeOneFetchBuiltFromResultAndStoredSettings() {
        // Saved before the first ask, because the request takes its calculation settings from the
        // store. save returns an error if there is one, so the negation means success.
        HoroscopeSettings settings;
        settings.calculation.dasaYearLength = 360;
        QVERIFY(!HoroscopeSettingsStore().save(settings));

        // The tables this result carries answer for D1 only, so D9.1 still has to be fetched.
        const auto r = result(true);
        // Nothing is awaited between the asks, so the fetch begun by the first is still open for
        // the other nine. Without sharing, the server would see ten requests instead of one.
        for (int i = 0; i < 10; ++i)
            QVERIFY(!VargaTablesStore::ready(r, tablesNavamsa));
        // get never waits: it throws when the tables are not there yet.
        try {
            (void)VargaTablesStore::get(r, tablesNavamsa);
            QFAIL("tables handed out before they loaded");
        } catch (const std::logic_error& e) {
            QCOMPARE(
                QString::fromUtf8(e.what()),
                QStringLiteral("Tables for D9.1 are not loaded yet (check VargaTablesStore.Ready first)."));
        }
        QCOMPARE(firstYoga(awaitTask(VargaTablesStore::getAsync(r, tablesNavamsa))),
                 QStringLiteral("Gaja Kesari"));
        QVERIFY(VargaTablesStore::ready(r, tablesNavamsa));
        QCOMPARE(firstYoga(VargaTablesStore::get(r, tablesNavamsa)), QStringLiteral("Gaja Kesari"));
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->requests()[0].url.path(), QStringLiteral("/api/v1/varga/tables"));

        // One announcement, naming the very chart object inside the result.
        QCOMPARE(m_loaded.size(), 1);
        QCOMPARE(m_loaded[0].get(), &*r->tathKalaChart);
        QCOMPARE(m_loaded[0], VargaTablesStore::chartOf(r));

        const auto sent = CalcWire::decode<VargaTablesRequest>(m_server->requests()[0].body);
        // The chart is sent without its divisions, while the const result still holds its D9.1
        // entry.
        QVERIFY(sent.chart && !sent.chart->vargas);
        QCOMPARE(sent.chart->ascendantLongitude, 12.5);
        QVERIFY(sent.transit && !sent.transit->vargas);
        QCOMPARE(sent.transit->ascendantLongitude, 200.0);
        QCOMPARE(sent.arudhas, r->arudhas);
        QCOMPARE(sent.gati, 3.25);
        QVERIFY(sent.calculation);
        QCOMPARE(sent.calculation->dasaYearLength, 360.0);
        QCOMPARE(VargaKeys::key(sent.option()), QStringLiteral("D9.1"));

        // Saved settings outlive this test, so the defaults are put back.
        QVERIFY(!HoroscopeSettingsStore().save(HoroscopeSettings{}));
    }

    void failureIsReportedOnceAndRefetched() {
        // The queued answer serves the first request only; the next one gets the answer set in
        // init.
        Answer broken = Answer::json(R"({"detail":"No tables for this division"})", 500,
                                     QStringLiteral("Internal Server Error"));
        // The delay keeps the failing fetch open, so getAsync joins it instead of starting
        // another.
        broken.delay = 20ms;
        m_server->enqueue(broken);
        const auto r = result(true);
        QVERIFY(!VargaTablesStore::ready(r, tablesNavamsa));
        const std::exception_ptr failure = failureOf(VargaTablesStore::getAsync(r, tablesNavamsa));
        // The message is the request path followed by the detail text of the error body.
        QCOMPARE(messageIf<HttpRequestError>(failure),
                 QStringLiteral("/api/v1/varga/tables: No tables for this division"));
        QCOMPARE(m_failures,
                 QStringList{QStringLiteral(
                     "Tables for D9.1 failed: /api/v1/varga/tables: No tables for this division")});
        QVERIFY(m_loaded.isEmpty());

        // A failure is not kept as an answer: asking again sends request number two, while the
        // failure list stays at one.
        QVERIFY(!VargaTablesStore::ready(r, tablesNavamsa)); // a new fetch
        awaitTask(VargaTablesStore::getAsync(r, tablesNavamsa));
        QVERIFY(VargaTablesStore::ready(r, tablesNavamsa));
        QCOMPARE(m_server->requests().size(), 2);
        QCOMPARE(m_failures.size(), 1);
    }

    void equalResultsFetchSeparatelyAndEntriesGoWithTheirResult() {
        // The count covers all live results, so it is compared with its starting value and not
        // with zero.
        const int before = VargaTablesStore::resultCount();
        auto first = result(true);
        auto second = result(true);
        awaitTask(VargaTablesStore::getAsync(first, tablesNavamsa));
        // The contents equal those of first, whose tables are loaded, yet second has no entry of
        // its own.
        QVERIFY(!VargaTablesStore::ready(second, tablesNavamsa));
        awaitTask(VargaTablesStore::getAsync(second, tablesNavamsa));
        QCOMPARE(m_server->requests().size(), 2);
        QCOMPARE(VargaTablesStore::resultCount(), before + 2);
        m_loaded.clear(); // the announcements share the results' lifetime
        // Letting go of the last owners is enough to remove both entries; no call to the store is
        // needed.
        first.reset();
        second.reset();
        QCOMPARE(VargaTablesStore::resultCount(), before);
    }
};

NV_TEST_CLASS(VargaTablesStoreTest)
#include "VargaTablesStoreTest.moc"
