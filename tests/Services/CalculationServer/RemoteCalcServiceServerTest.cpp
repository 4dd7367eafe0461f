/*
 * Drives the whole calculation client against a server started outside this program, whose address
 * and key are read from files in the directory that NV_DEVSERVER_DIR names. A request passes from
 * the service through the key transport and the recorder to the network, so the recorder sees it
 * with its Authorization header. The service, its chart cache, the language and one birth chart
 * are shared by the tests, so a test that needs a real exchange asks for a chart of its own.
 * Control requests go straight to the network transport and are not recorded.
 */
#include "NvTest.h"

#include "../Calculation/AwaitInTest.h"
#include "RecordingTransport.h"

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/ChartWireRequest.h"
#include "Services/Calculation/Api/MarriageCalculationRequest.h"
#include "Services/Calculation/Api/MarriageCalculationResult.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Api/VastuRequest.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/VargaStore.h"
#include "Services/Calculation/Http/ApiKeyTransport.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Models/Chart/AnalysisRequest.h"
#include "Models/Chart/AnalysisResultDto.h"
#include "Models/Chart/PrintTextRequest.h"
#include "Models/Chart/PrintTexts.h"
#include "Models/Chart/VargaRequest.h"
#include "Models/Chart/VargaTablesRequest.h"
#include "Models/Transit/MagicWheelBodies.h"
#include "Models/Transit/MagicWheelRequest.h"
#include "Models/Transit/MagicWheelResult.h"
#include "Models/Transit/TransitGraphRequest.h"
#include "Models/Transit/TransitGraphResult.h"
#include "Models/Vastu/EkadasaVargaResult.h"
#include "Services/Localization/LocalizationService.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUrlQuery>

#include <cmath>
#include <functional>

using namespace nv;
using namespace nv::test;
using namespace std::chrono_literals;

namespace {

QString readFixtureFile(const QString& name) {
    QFile file(QDir(qEnvironmentVariable("NV_DEVSERVER_DIR")).filePath(name));
    // A file that cannot be opened reads as empty text, which initTestCase turns into a failure
    // with a hint on how to run the test.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Trimmed because a line end from the file would otherwise become part of the address or of
    // the key.
    return QString::fromUtf8(file.readAll()).trimmed();
}

// 2000-01-01 12:00 in Colombo (+5:30); `minute` makes a chart no other case has asked for.
TathKalaCalculationRequest colomboMoment(int minute = 0) {
    // The minute keeps charts apart in the cache. 7, 11, 13 and 17 are taken by tests below and 0
    // is the shared birth chart, so a new test that must reach the server needs another one. It
    // has to be 0 to 59, as the result of fromParts is used unchecked.
    TathKalaCalculationRequest r;
    r.targetDateTime = *DateTime::fromParts(2000, 1, 1, 12, minute, 0);
    r.temporaryLatitude = 6.9271;
    r.temporaryLongitude = 79.8612;
    r.timeZoneDifference = 5.5;
    return r;
}

// Periods from a birth with the Moon in Pushya, a Saturn star.
DasaRequest vimsottariFromPushya() {
    DasaRequest request;
    // Each nakshatra spans 13°20', and Pushya, the eighth, runs from 93°20' to 106°40', so 100
    // degrees is its exact middle and the first period is half over at birth.
    request.seedLongitude = 100.0;
    request.birth = *DateTime::fromParts(2000, 1, 1, 12, 0, 0);
    request.yearDays = 365.25;
    return request;
}

// 2451544.5 is midnight UT on 2000-01-01. Noon at +5:30 is 6:30 UT, hence 6.5 / 24 of a day.
const double birthJdUt = 2451544.5 + 6.5 / 24.0; // the moment above in universal time

// What a row's call found wrong with the answer; empty when nothing.
using Finding = QString;
// The text names what was expected, not what came back, because everyOperationRoundTrips prints it
// after the word "expected".
Finding unless(bool good, const QString& what) {
    return good ? QString() : what;
}

struct Inputs {
    ICalcService::Settings settings;
    // Set once in initTestCase. The rows dereference it, its planets and its divisions without
    // checking, relying on the checks made there.
    std::shared_ptr<const ChartDto> birthChart; // as the server calculated it, divisions included
};

struct Operation {
    QString path;
    // The rows are coroutines without captures: the service and the inputs come in by reference
    // and must live until the returned task has finished.
    std::function<QCoro::Task<Finding>(ICalcService&, const Inputs&)> call;
};

// One row per endpoint: the call as the program makes it, and a look at what came back.
const QList<Operation>& operations() {
    // Built on first use and kept, so the index that the data function puts in a row still finds
    // the same operation when the test runs.
    static const QList<Operation> list = {
        {"/api/v1/chart",
         [](ICalcService& s, const Inputs& in) -> QCoro::Task<Finding> {
             // The same moment, settings and language as the chart fetched in initTestCase, so
             // this call can be answered from the cache without any exchange.
             const auto r = co_await s.calculateChartAsync(colomboMoment(), in.settings, {});
             co_return unless(r && r->tathKalaChart && r->houseCusps && r->houseCusps->size() == 12,
                              "a chart with twelve cusps");
         }},
        {"/api/v1/magic-wheel/positions",
         [](ICalcService& s, const Inputs& in) -> QCoro::Task<Finding> {
             const QList<double> r = co_await s.calculateMagicWheelPositionsAsync(birthJdUt, in.settings, {});
             const bool inRange = std::all_of(r.begin(), r.end(), [](double p) { return p >= 0 && p < 360; });
             // all_of is true for an empty list, so emptiness has to be ruled out separately.
             co_return unless(!r.isEmpty() && r.size() <= MagicWheelBodies::codes().size() && inRange,
                              "one longitude per wheel body");
         }},
        {"/api/v1/kp/horary",
         [](ICalcService& s, const Inputs& in) -> QCoro::Task<Finding> {
             const auto r = co_await s.calculateKpHoraryAsync(100, colomboMoment(), in.settings, {});
             co_return unless(r && r->kpNumber == 100 && r->kind == KpChartKind::Horary, "horary chart 100");
         }},
        {"/api/v1/kp/gochara",
         [](ICalcService& s, const Inputs& in) -> QCoro::Task<Finding> {
             TathKalaCalculationRequest transit = colomboMoment();
             // Differs from the birth moment, so the check on questionTime would catch the two
             // requests being swapped.
             transit.targetDateTime = *DateTime::fromParts(2024, 6, 1, 9, 30, 0);
             const KpChartResult r =
                 co_await s.calculateKpGocharaAsync(transit, colomboMoment(), in.settings, {});
             co_return unless(r.kind == KpChartKind::Gochara && r.questionTime == transit.targetDateTime,
                              "a gochara cast at the transit moment");
         }},
        {"/api/v1/litha/muhurtha",
         [](ICalcService& s, const Inputs& in) -> QCoro::Task<Finding> {
             MuhurthaSearchOptions options;
             options.startLocalDateTime = *DateTime::fromParts(2024, 3, 5);
             options.endLocalDateTime = *DateTime::fromParts(2024, 3, 8);
             options.latitude = 6.9271;
             options.longitude = 79.8612;
             options.timeZoneHours = 5.5;
             // The search is one post with one answer, so the callback has nothing to report and
             // must not be called. The hits themselves are not looked at, since an empty result
             // would be valid too.
             bool progressed = false;
             (void)co_await s.searchMuhurthasAsync(options, in.settings, [&](double) { progressed = true; },
                                                   {});
             co_return unless(!progressed, "no progress reports");
         }},
        {"/api/v1/litha/almanac",
         [](ICalcService& s, const Inputs& in) -> QCoro::Task<Finding> {
             LithaAlmanacRequest request;
             request.mode = LithaAlmanacMode::DailyPanchanga;
             request.startLocal = *DateTime::fromParts(2024, 3, 5);
             request.endLocal = *DateTime::fromParts(2024, 3, 12);
             request.latitude = 6.9271;
             request.longitude = 79.8612;
             request.timeZoneHours = 5.5;
             request.settings = in.settings;
             const auto rows = co_await s.calculateLithaAlmanacAsync(request, {});
             co_return unless(!rows.isEmpty(), "a row for each day");
         }},
        {"/api/v1/solar-return",
         [](ICalcService& s, const Inputs& in) -> QCoro::Task<Finding> {
             const double sun = in.birthChart->planets->first().longitude;
             const double jd = co_await s.calculateSolarReturnJdAsync(sun, birthJdUt, 1, in.settings, {});
             // The tropical year of 365.2422 days and the sidereal one differ by about 0.014 day,
             // so a tolerance of one day accepts either and still rejects the return of another
             // year.
             co_return unless(std::abs(jd - (birthJdUt + 365.2422)) < 1.0, "the first return a year on");
         }},
        {"/api/v1/dasa",
         [](ICalcService& s, const Inputs&) -> QCoro::Task<Finding> {
             const QList<DasaPeriodDto> r = co_await s.calculateDasaAsync(vimsottariFromPushya(), {});
             // Vimsottari divides its cycle among nine lords, and each period is divided among the
             // same nine, which is why the sub-periods in the next row number nine as well.
             co_return unless(r.size() == 9, "nine Vimsottari periods");
         }},
        {"/api/v1/dasa/children",
         [](ICalcService& s, const Inputs&) -> QCoro::Task<Finding> {
             const QList<DasaPeriodDto> periods = co_await s.calculateDasaAsync(vimsottariFromPushya(), {});
             DasaChildrenRequest children;
             // value() gives an empty period if the list is too short, where an index would read
             // past its end; the check on the answer then fails in the normal way.
             children.parent = periods.value(1);
             const QList<DasaPeriodDto> r = co_await s.calculateDasaChildrenAsync(children, {});
             co_return unless(r.size() == 9 && r.first().startDate == periods.value(1).startDate,
                              "nine sub-periods from the period's start");
         }},
        {"/api/v1/predictions/transit",
         [](ICalcService& s, const Inputs& in) -> QCoro::Task<Finding> {
             const ChartDto birth = in.birthChart->withoutVargas();
             // Not a temporary inside the co_await: g++ 12 destroys such a temporary twice, which here
             // released the birth chart's lists that the other rows still read.
             auto report = s.calculateTransitReportAsync(TransitReportRequest{birth, birth, 13}, {});
             const auto text = co_await std::move(report);
             co_return unless(text && !text->isEmpty(), "a report text");
         }},
        {"/api/v1/sound-yoni",
         [](ICalcService& s, const Inputs&) -> QCoro::Task<Finding> {
             // The double space must not produce an empty word between the two entries. The
             // elements are read only after the size is known to be 2.
             const auto r = co_await s.analyzeSoundYoniAsync(QStringLiteral("kamala  (siri)"), {});
             co_return unless(r.size() == 2 && r[0].word == QStringLiteral("kamala") &&
                                  r[1].isBracketedPhrase,
                              "a word and a bracketed phrase");
         }},
        {"/api/v1/vastu",
         [](ICalcService& s, const Inputs&) -> QCoro::Task<Finding> {
             const VastuRequest request{1200, FloorAreaUnitType(0), 33, 1};
             const auto r =
                 co_await s.postAsync<EkadasaVargaResult>(QStringLiteral("/api/v1/vastu"), request, {});
             co_return unless(r.ownerNakshatraNumber == 1, "the owner's nakshatra");
         }},
        {"/api/v1/marriage",
         [](ICalcService& s, const Inputs& in) -> QCoro::Task<Finding> {
             TathKalaCalculationRequest boy = colomboMoment();
             boy.targetDateTime = *DateTime::fromParts(1997, 8, 14, 6, 15, 0);
             const MarriageCalculationRequest request{colomboMoment(), boy, in.settings};
             const auto r = co_await s.postAsync<MarriageCalculationResult>(
                 QStringLiteral("/api/v1/marriage"), request, {});
             co_return unless(r.girl.has_value() && r.boy.has_value(), "both charts");
         }},
        {"/api/v1/transit-graph",
         [](ICalcService& s, const Inputs& in) -> QCoro::Task<Finding> {
             TransitGraphRequest request;
             request.startJdUt = birthJdUt;
             request.endJdUt = birthJdUt + 30;
             request.timeZoneHours = 5.5;
             request.bodies = QList<std::optional<TransitGraphBody>>{
                 TransitGraphBody{QStringLiteral("Su"), 0, QStringLiteral("Sun")}};
             request.settings = in.settings;
             const auto r = co_await s.postAsync<TransitGraphResult>(QStringLiteral("/api/v1/transit-graph"),
                                                                     request, {});
             co_return unless(r.series && !r.series->isEmpty(), "a curve");
         }},
        {"/api/v1/magic-wheel",
         [](ICalcService& s, const Inputs& in) -> QCoro::Task<Finding> {
             MagicWheelRequest request;
             request.startJdUt = birthJdUt;
             request.endJdUt = birthJdUt + 10;
             request.stepDays = 1;
             request.bodyIndexes = QList<int>{0, 1};
             request.currentJdUt = birthJdUt;
             request.settings = in.settings;
             const auto r =
                 co_await s.postAsync<MagicWheelResult>(QStringLiteral("/api/v1/magic-wheel"), request, {});
             co_return unless(r.tracks && !r.tracks->isEmpty(), "the wheel's tracks");
         }},
        {"/api/v1/analysis",
         [](ICalcService& s, const Inputs& in) -> QCoro::Task<Finding> {
             const AnalysisRequest request{in.birthChart->withoutVargas(), 1};
             const auto r =
                 co_await s.postAsync<AnalysisResultDto>(QStringLiteral("/api/v1/analysis"), request, {});
             co_return unless(r.title && !r.title->isEmpty(), "a titled reading");
         }},
        {"/api/v1/print/texts",
         [](ICalcService& s, const Inputs& in) -> QCoro::Task<Finding> {
             PrintTextRequest request;
             request.request = colomboMoment();
             request.metadata = CalculationBoundary::defaultMetadata();
             request.settings = in.settings;
             // The day is part of the request instead of being read from the clock, so this row
             // sends the same body on every run.
             request.today = *DateTime::fromParts(2024, 3, 5);
             const auto r =
                 co_await s.postAsync<PrintTexts>(QStringLiteral("/api/v1/print/texts"), request, {});
             co_return unless(r.narrative && !r.narrative->isEmpty(), "a narrative");
         }},
        {"/api/v1/varga",
         [](ICalcService& s, const Inputs& in) -> QCoro::Task<Finding> {
             // Division 9 and variant 1 are what the key "D9.1" below stands for. The division
             // fetched alone must equal the one that the chart answer already carried.
             const VargaRequest request{in.birthChart->withoutVargas(), 9, 1, NatalChartDivisionKind::Legacy};
             const auto r =
                 co_await s.postAsync<VargaPositions>(QStringLiteral("/api/v1/varga"), request, {});
             co_return unless(r == in.birthChart->vargas->value(QStringLiteral("D9.1")),
                              "the navamsa the chart carries");
         }},
        {"/api/v1/varga/tables",
         [](ICalcService& s, const Inputs& in) -> QCoro::Task<Finding> {
             VargaTablesRequest request;
             request.chart = in.birthChart->withoutVargas();
             // The request holds its calculation settings by shared pointer, so this part of the
             // full settings is copied into an object of its own.
             request.calculation = std::make_shared<const CalculationSettings>(in.settings->calculation);
             request.division = 9;
             request.variant = 1;
             const auto r =
                 co_await s.postAsync<VargaTables>(QStringLiteral("/api/v1/varga/tables"), request, {});
             co_return unless(r.gridRows.has_value(), "grid rows");
         }},
    };
    return list;
}

} // namespace

// The members are filled once for all tests, not before each one. What a test leaves in the cache,
// in the language or in the server's injected failures therefore reaches the next, and each test
// has to undo or use up its own.
class RemoteCalcServiceServerTest : public QObject {
    Q_OBJECT

    QUrl m_url;
    std::shared_ptr<QtHttpTransport> m_network;
    std::shared_ptr<RecordingTransport> m_wire;
    std::shared_ptr<RemoteCalcService> m_service;
    Inputs m_inputs;

    // The fixture server's test controls (failure injection, hit counts); they need no key.
    HttpResponse control(const QByteArray& method, const QString& what, const QUrlQuery& query = {}) {
        HttpRequest request;
        request.method = method;
        // The leading slash makes the control path replace any path in the server's address.
        request.url = m_url.resolved(QUrl(QStringLiteral("/_control/") + what));
        request.url.setQuery(query);
        if (method == "POST")
            request.headers.set("Content-Type", "text/plain");
        return awaitTask(m_network->send(std::move(request), {}));
    }

    long long hits(const QString& path) {
        // Earlier tests may have used the same path, so callers take a reading first and compare
        // the difference. An answer that is not a number reads as 0.
        return control("GET", QStringLiteral("hits"), QUrlQuery{{QStringLiteral("path"), path}})
            .body.trimmed()
            .toLongLong();
    }

    // The parameters describe how the server is to misbehave on this path. With "times" set to 1
    // the next request uses the failure up, so the repeated call in each test is answered
    // normally. A false result means the server did not accept the order, and callers must stop
    // there.
    bool inject(const QString& path, const QList<std::pair<QString, QString>>& parameters) {
        QUrlQuery query{{QStringLiteral("path"), path}};
        for (const auto& [name, value] : parameters)
            query.addQueryItem(name, value);
        return control("POST", QStringLiteral("inject"), query).statusCode == 204;
    }

private slots:
    void initTestCase() {
        m_url = QUrl(readFixtureFile(QStringLiteral("url")));
        const QString key = readFixtureFile(QStringLiteral("key"));
        // Failing here keeps Qt Test from running the test functions, which would otherwise use
        // the null transport and service.
        if (!m_url.isValid() || m_url.isEmpty() || key.isEmpty())
            QFAIL("No stand-in server: run this test through ctest, whose fixture \"devserver\" starts one.");
        m_network = std::make_shared<QtHttpTransport>();
        m_wire = std::make_shared<RecordingTransport>(m_network);
        // The recorder sits inside the key transport, so it records what is sent after the key has
        // been added. The other way round the Authorization header would be absent from the
        // exchanges.
        m_service = std::make_shared<RemoteCalcService>(
            std::make_shared<HttpClient>(m_url, std::make_shared<ApiKeyTransport>(key, m_wire)));
        // Installed for code that is given no service in its call, such as the VargaStore
        // functions used below.
        CalcServices::setCurrent(m_service);
        LocalizationService::apply(QStringLiteral("en"));

        m_inputs.settings = std::make_shared<const HoroscopeSettings>();
        const auto result = awaitTask(m_service->calculateChartAsync(colomboMoment(), m_inputs.settings, {}));
        // Checked once here because the rows and the division tests go through these pointers
        // without looking.
        QVERIFY(result && result->tathKalaChart && result->tathKalaChart->planets &&
                result->tathKalaChart->vargas);
        // A copy of its own, so that the birth chart does not depend on the cached result it came
        // from.
        m_inputs.birthChart = std::make_shared<const ChartDto>(*result->tathKalaChart);
    }

    void cleanupTestCase() {
        CalcServices::setCurrent(nullptr);
        LocalizationService::apply(QStringLiteral("en"));
    }

    void everyOperationRoundTrips_data() {
        QTest::addColumn<int>("index");
        // Only the index goes into the data table, and the path names the row, so a failure report
        // says which endpoint it was.
        for (int i = 0; i < operations().size(); ++i)
            QTest::newRow(qPrintable(operations()[i].path)) << i;
    }

    void everyOperationRoundTrips() {
        QFETCH(int, index);
        const Operation& operation = operations()[index];
        const qsizetype sent = m_wire->exchanges().size();
        Finding finding;
        try {
            finding = awaitTask(operation.call(*m_service, m_inputs));
        } catch (const HttpRequestError& e) {
            QFAIL(e.what());
        }
        QVERIFY2(finding.isEmpty(), qPrintable(QStringLiteral("expected ") + finding));
        // The operation went out to its own path, as a JSON post (the chart may come from the cache).
        if (operation.path == QStringLiteral("/api/v1/chart"))
            return;
        // More than before, not exactly one more: the row for sub-periods first fetches the
        // periods and so makes two exchanges. The last one is the operation's own.
        QVERIFY(m_wire->exchanges().size() > sent);
        const HttpRequest& last = m_wire->exchanges().last().request;
        QCOMPARE(last.url.path(), operation.path);
        QCOMPARE(last.method, QByteArray("POST"));
        QCOMPARE(last.headers.value("Content-Type").value_or(QByteArray()),
                 QByteArray("application/json; charset=utf-8"));
    }

    void chartBodyIsTheEnvelopeTextWithTheCulture_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("culture");
        QTest::newRow("English") << QStringLiteral("en") << QByteArray("en");
        // The short code "si" is applied but the full culture name goes out, whereas "en" is sent
        // as it is.
        QTest::newRow("Sinhala") << QStringLiteral("si") << QByteArray("si-LK");
    }

    void chartBodyIsTheEnvelopeTextWithTheCulture() {
        QFETCH(QString, language);
        QFETCH(QByteArray, culture);
        LocalizationService::apply(language);
        auto settings = std::make_shared<HoroscopeSettings>();
        settings->calculation.dasaYearLength = 360; // a chart no other case asks for
        const TathKalaCalculationRequest request = colomboMoment(7);
        const qsizetype sent = m_wire->exchanges().size();

        const auto result = awaitTask(m_service->calculateChartAsync(request, settings, {}));
        // Put back before the first check, because a failing QVERIFY returns at once and would
        // leave the next tests in Sinhala.
        LocalizationService::apply(QStringLiteral("en"));
        QVERIFY(result && result->tathKalaChart);
        QCOMPARE(m_wire->exchanges().size(), sent + 1);
        const RecordingTransport::Exchange& exchange = m_wire->exchanges().last();
        // Compared byte for byte with the codec's own output, so this shows that the service adds
        // nothing to the envelope and drops nothing from it.
        QCOMPARE(exchange.request.body, CalcWire::encode(ChartWireRequest{request, settings}));
        QCOMPARE(exchange.request.headers.value("X-NV-Culture").value_or(QByteArray()), culture);
        // Only the scheme is checked; the key itself is not compared here.
        QVERIFY(exchange.request.headers.value("Authorization").value_or(QByteArray()).startsWith("Bearer "));
    }

    // The program's language goes out with the chart, and the texts come back in it.
    void sinhalaChartReadsInSinhala() {
        // U+0D80 to U+0DFF is the Sinhala block, and letters below U+0250 are Latin. At least one
        // Sinhala character is required, so a missing or empty text fails, while digits, spaces
        // and punctuation are allowed beside it.
        const auto sinhalaOnly = [](const std::optional<QString>& text) {
            const QString t = text.value_or(QString());
            const auto sinhala = [](QChar c) { return c.unicode() >= 0x0D80 && c.unicode() <= 0x0DFF; };
            const auto latin = [](QChar c) { return c.isLetter() && c.unicode() < 0x0250; };
            return std::any_of(t.begin(), t.end(), sinhala) && std::none_of(t.begin(), t.end(), latin);
        };
        LocalizationService::apply(QStringLiteral("si"));
        std::shared_ptr<const TathKalaCalculationResult> result;
        // The language has to be put back on this way out too, before the exception goes on to end
        // the test.
        try {
            result = awaitTask(m_service->calculateChartAsync(colomboMoment(17), m_inputs.settings, {}));
        } catch (...) {
            LocalizationService::apply(QStringLiteral("en"));
            throw;
        }
        LocalizationService::apply(QStringLiteral("en"));
        QVERIFY(result && result->gridRows && result->panchanga && result->insights);
        const TathKalaCalculationResult& chart = *result;

        // The planet column keeps its Latin code in a Sinhala chart, so the loop below does not
        // put it through sinhalaOnly.
        QCOMPARE(chart.gridRows->first().planet.value_or(QString()), QStringLiteral("La"));
        for (const TathKalaGridRowDto& row : *chart.gridRows) {
            QVERIFY2(sinhalaOnly(row.sign), qPrintable(row.sign.value_or(QString())));
            QVERIFY2(sinhalaOnly(row.nakshatra), qPrintable(row.nakshatra.value_or(QString())));
        }
        QVERIFY2(sinhalaOnly(chart.panchanga->thithi),
                 qPrintable(chart.panchanga->thithi.value_or(QString())));
        QVERIFY2(sinhalaOnly(chart.panchanga->nakshatra),
                 qPrintable(chart.panchanga->nakshatra.value_or(QString())));
        // A missing panel becomes an empty list, which the next check rejects; the loop over it
        // would otherwise pass without having looked at a title.
        const auto panel = chart.insights->infoPanel.value_or(QList<MainInfoSection>());
        QVERIFY(!panel.isEmpty());
        for (const MainInfoSection& section : panel)
            QVERIFY2(sinhalaOnly(section.title), qPrintable(section.title.value_or(QString())));
    }

    void cancelledChartAbortsTheExchangeAndCachesNothing() {
        const auto settings = m_inputs.settings;
        const TathKalaCalculationRequest request = colomboMoment(11);
        const QString chart = QStringLiteral("/api/v1/chart");
        // The times are set apart: the answer takes 3000 ms, the cancel comes after 200 ms, and
        // the call must be over before 2500 ms.
        QVERIFY(inject(chart, {{"status", "0"}, {"delayMs", "3000"}, {"times", "1"}})); // a slow answer
        const long long before = hits(chart);
        const int cached = m_service->chartCache().size();

        CancellationSource cancel;
        later(200ms, [&] { cancel.cancel(); });
        QElapsedTimer clock;
        clock.start();
        const std::exception_ptr failure =
            failureOf(m_service->calculateChartAsync(request, settings, cancel.token()));
        QVERIFY(isA<OperationCanceledError>(failure));
        QVERIFY2(clock.elapsed() < 2500, "the call waited for the answer instead of aborting");
        QVERIFY(isA<OperationCanceledError>(m_wire->exchanges().last().error)); // stopped on the wire
        QCOMPARE(m_service->chartCache().size(), cached);

        // Nothing was kept: the same chart is asked of the server again, and only now stored.
        QVERIFY(awaitTask(m_service->calculateChartAsync(request, settings, {})));
        // Two hits: the cancelled request had reached the server before it was dropped, and the
        // repeated one came after it.
        QCOMPARE(hits(chart), before + 2);
        // The size grows only while the cache has room. ChartCache holds 16 entries, and beyond
        // that a new chart pushes one out and the size stays the same.
        QCOMPARE(m_service->chartCache().size(), cached + 1);
    }

    void endlessAnswerIsCutOffAtTheCap() {
        const QString chart = QStringLiteral("/api/v1/chart");
        // Status 200 matters here: with an error status the call could fail because of the status
        // and not because of the length.
        QVERIFY(inject(chart, {{"status", "200"}, {"body", "endless"}, {"times", "1"}}));
        const TathKalaCalculationRequest request = colomboMoment(13);
        const int cached = m_service->chartCache().size();

        // Only a limit checked while the body streams in can end this call: the body has no end.
        const std::exception_ptr failure =
            failureOf(m_service->calculateChartAsync(request, m_inputs.settings, {}));
        // A chart gets the general 64 MB cap, not the 1 MB allowed for the small answers, and this
        // text comes without the path in front.
        QCOMPARE(messageIf<HttpRequestError>(failure),
                 QStringLiteral("The server's answer is larger than 64 MB and was not read."));
        QCOMPARE(m_service->chartCache().size(), cached);
        // The same chart then succeeds, so the refused answer has left neither a cache entry nor a
        // broken client behind.
        QVERIFY(awaitTask(m_service->calculateChartAsync(request, m_inputs.settings, {})));
    }

    void tenReadiesOfADivisionMakeOneServerHit() {
        // Without the divisions the server put in the chart, so the store must fetch.
        const auto chart = std::make_shared<const ChartDto>(m_inputs.birthChart->withoutVargas());
        const NatalChartDivisionOption navamsa(QStringLiteral("Navamsa"), 9, 1);
        const QString varga = QStringLiteral("/api/v1/varga");
        const long long before = hits(varga);
        // ready() does more than ask: the first call starts the fetch, and the other nine find it
        // under way. All ten give false, because no answer can be handled before the event loop
        // runs again in the await below.
        for (int i = 0; i < 10; ++i)
            QVERIFY(!VargaStore::ready(chart, navamsa));
        // Waits for the fetch already running instead of starting another, which is why the server
        // counts a single hit.
        awaitTask(VargaStore::ensureAsync(chart, navamsa));
        QVERIFY(VargaStore::ready(chart, navamsa));
        QCOMPARE(hits(varga), before + 1);
        QVERIFY(VargaStore::get(chart, navamsa) ==
                m_inputs.birthChart->vargas->value(QStringLiteral("D9.1")));
    }

    void failedDivisionIsReportedOnceAndFetchedAgain() {
        QStringList failures;
        const QMetaObject::Connection listening = connect(&VargaStore::events(), &VargaStoreEvents::failed,
                                                          this, [&](QString t) { failures << t; });
        // A new chart object starts with nothing in the store, although the test before this one
        // fetched the same division for a chart with equal contents.
        const auto chart = std::make_shared<const ChartDto>(m_inputs.birthChart->withoutVargas());
        const NatalChartDivisionOption navamsa(QStringLiteral("Navamsa"), 9, 1);
        const QString varga = QStringLiteral("/api/v1/varga");
        QVERIFY(inject(varga, {{"status", "500"}, {"detail", "Ephemeris file missing"}, {"times", "1"}}));
        const long long before = hits(varga);

        QVERIFY(!VargaStore::ready(chart, navamsa));
        QVERIFY(!VargaStore::ready(chart, navamsa));
        // Joins the fetch that the first ready() started and so receives its error. The caller
        // gets the exception and the listeners get the signal, both from one request.
        const std::exception_ptr failure = failureOf(VargaStore::ensureAsync(chart, navamsa));
        QCOMPARE(messageIf<HttpRequestError>(failure),
                 QStringLiteral("/api/v1/varga: Ephemeris file missing"));
        // Two ready() calls and one wait shared the failed fetch, yet the signal came once. Its
        // text puts the division's key before the service's own message.
        QCOMPARE(failures, QStringList{QStringLiteral(
                               "Divisional chart D9.1 failed: /api/v1/varga: Ephemeris file missing")});
        QCOMPARE(hits(varga), before + 1);

        QVERIFY(!VargaStore::ready(chart, navamsa)); // the failure was forgotten: a new fetch
        awaitTask(VargaStore::ensureAsync(chart, navamsa));
        QVERIFY(VargaStore::ready(chart, navamsa));
        // One hit for the failed fetch and one for the good one, which adds nothing to the list of
        // failures.
        QCOMPARE(hits(varga), before + 2);
        QCOMPARE(failures.size(), 1);
        // The lambda writes to a list local to this test while the connection is tied to the test
        // object, which lives on, so the connection has to end with the test.
        disconnect(listening);
    }
};

NV_TEST_CLASS(RemoteCalcServiceServerTest)
#include "RemoteCalcServiceServerTest.moc"
