/*
 * Runs the print data calls against a local development server and counts the requests that reach
 * it. The tests take the server's hit count for a path before and after a call, and the difference
 * tells whether the cache answered. The server can also be told to fail or to delay a path, and
 * such an order stays in force until it is cleared. The gateway is set once for the class, while
 * the language and the cache are reset before each test.
 */
#include "../Calculation/AwaitInTest.h"
#include "ColomboBirth.h"
#include "DevServerFixture.h"
#include "NvTest.h"

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Printing/PrintData.h"

#include <QNetworkAccessManager>
#include <QTimer>
#include <QUrlQuery>

using namespace nv;

// QFETCH and addColumn need the optional known to Qt's meta-type system, and a macro like this has
// to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<nv::NatalChartDivisionOption>)

namespace {

// Used both for counting hits and for injecting answers, so the two always speak of the same path.
const QString textsPath = QStringLiteral("/api/v1/print/texts");

DateTime at(int day, int hour) {
    return *DateTime::fromParts(2026, 12, day, hour, 0);
}

HoroscopeFileMetadata person(const QString& name) {
    HoroscopeFileMetadata metadata;
    metadata.userName = name;
    metadata.placeE = QStringLiteral("Colombo");
    return metadata;
}

// Differs from the Colombo birth in the date and time alone, which must be enough to count as
// another chart.
TathKalaCalculationRequest otherBirth() {
    TathKalaCalculationRequest request = test::colomboBirth();
    request.targetDateTime = *DateTime::fromParts(1985, 1, 2, 6, 15);
    return request;
}

template <class T> T await(QCoro::Task<T> task) {
    return test::awaitTask(std::move(task));
}

} // namespace

/// The print data against the stand-in server: one print-text request per chart, person, settings, day
/// and language; failures leave the cache as it was; divisions the chart holds cost no request.
class PrintDataTest : public QObject {
    Q_OBJECT

    QNetworkAccessManager m_network;

    // The server answers with the count as plain text. Text that is not a number turns into 0, as
    // toLongLong does on failure.
    long long hits(const QString& path) {
        return test::devServerControl(m_network, "GET", QStringLiteral("hits"),
                                      QUrlQuery{{QStringLiteral("path"), path}})
            .trimmed()
            .toLongLong();
    }

    void control(const QString& what, QUrlQuery query) {
        test::devServerControl(m_network, "POST", what, query);
    }

    // One print-text call; answers how many requests it sent.
    long long call(const TathKalaCalculationRequest& request,
                   const std::optional<HoroscopeFileMetadata>& metadata, const HoroscopeSettings& settings,
                   const DateTime& today) {
        // The count runs on across tests, so only the difference between two readings says
        // anything about this call.
        const long long before = hits(textsPath);
        const PrintTexts texts = await(PrintData::texts(request, metadata, settings, today));
        // QVERIFY leaves its function with a plain return, which does not compile in one that
        // returns a number, hence the void lambda. A failure is recorded against the test, but
        // call() still goes on to return its count.
        [&] { QVERIFY(texts.footerSentence && !texts.footerSentence->isEmpty()); }();
        return hits(textsPath) - before;
    }

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        CalcServices::setCurrent(test::devServerGateway());
    }

    // Runs before each test. Without the cache reset an entry from an earlier test could answer
    // the first call, and the language is set again because a test may end in Sinhala.
    void init() {
        LocalizationService::apply(QStringLiteral("en"));
        PrintData::resetCache();
    }

    // Clears injected answers first, while the server is still in use, and then withdraws the
    // gateway set in initTestCase.
    void cleanupTestCase() {
        control(QStringLiteral("clear"), {});
        LocalizationService::apply(QStringLiteral("en"));
        CalcServices::setCurrent(nullptr);
    }

    // The steps build on one another: each expected 0 or 1 depends on the entry left by the call
    // before, so moving or removing one changes the later counts.
    void oneRequestPerChartPersonSettingsDayAndLanguage() {
        const TathKalaCalculationRequest birth = test::colomboBirth();
        const HoroscopeFileMetadata ama = person(QStringLiteral("Ama"));
        const HoroscopeSettings settings;

        QCOMPARE(call(birth, ama, settings, at(16, 9)), 1);
        QCOMPARE(call(birth, ama, settings, at(16, 17)), 0);          // later the same day
        const TathKalaCalculationRequest copy = test::colomboBirth(); // equal, another object
        QCOMPARE(call(copy, HoroscopeFileMetadata(ama), settings, at(16, 12)), 0);
        // Only seven hours after the last call at 17:00, but on a new date: the calendar day
        // decides, not the time elapsed.
        QCOMPARE(call(birth, ama, settings, at(17, 0)), 1); // after midnight

        HoroscopeSettings unrelated = settings;
        // One flipped display flag makes the settings unequal, and that alone costs a request.
        unrelated.displayCharts.showUpagrahaMandi = !unrelated.displayCharts.showUpagrahaMandi;
        QCOMPARE(call(birth, ama, unrelated, at(17, 1)), 1);
        QCOMPARE(call(birth, ama, unrelated, at(17, 2)), 0);

        LocalizationService::apply(QStringLiteral("si"));
        QCOMPARE(call(birth, ama, unrelated, at(17, 3)), 1);
        LocalizationService::apply(QStringLiteral("en"));
        // English was asked for before, yet it costs a request again, because the Sinhala answer
        // took the place of the English one.
        QCOMPARE(call(birth, ama, unrelated, at(17, 4)), 1);

        QCOMPARE(call(birth, std::nullopt, settings, at(17, 5)), 1);
        QCOMPARE(call(birth, std::nullopt, settings, at(17, 6)), 0); // null against a null entry
        QCOMPARE(call(birth, ama, settings, at(17, 7)), 1);          // a person against null

        QCOMPARE(call(otherBirth(), ama, settings, at(17, 8)), 1); // a second chart replaces the entry
        QCOMPARE(call(birth, ama, settings, at(17, 9)), 1);        // so going back asks again
    }

    // The cache is not reset between the two calls, so the language change by itself must keep the
    // English entry from answering.
    void theLanguageOfTheTextsFollowsTheCulture() {
        const TathKalaCalculationRequest birth = test::colomboBirth();
        const PrintTexts english =
            await(PrintData::texts(birth, std::nullopt, HoroscopeSettings(), at(16, 9)));
        LocalizationService::apply(QStringLiteral("si"));
        const PrintTexts sinhala =
            await(PrintData::texts(birth, std::nullopt, HoroscopeSettings(), at(16, 9)));
        QVERIFY(english.footerSentence != sinhala.footerSentence);
    }

    void aFailedRequestLeavesThePreviousEntryAnswering() {
        const TathKalaCalculationRequest birth = test::colomboBirth();
        const HoroscopeSettings settings;
        QCOMPARE(call(birth, std::nullopt, settings, at(16, 9)), 1);
        control(QStringLiteral("inject"), QUrlQuery{{QStringLiteral("path"), textsPath},
                                                    {QStringLiteral("status"), QStringLiteral("500")}});
        bool failed = false;
        try {
            // The other birth misses the cache and so reaches the failing server; the saved birth
            // would have been answered without a request.
            await(PrintData::texts(otherBirth(), std::nullopt, settings, at(16, 10)));
        } catch (const std::exception&) {
            failed = true;
        }
        QVERIFY(failed);
        // Read after the failure, so the failed request is not counted against the next call.
        const long long before = hits(textsPath);
        const PrintTexts kept = await(PrintData::texts(birth, std::nullopt, settings, at(16, 11)));
        QCOMPARE(hits(textsPath), before); // answered from the entry, not the failing server
        QVERIFY(kept.footerSentence);
        control(QStringLiteral("clear"), {});
    }

    // With a tick every 50 ms, a delay of 800 ms leaves room for about 16. Asking for 8 tolerates
    // a busy machine, while a wait that blocked the event loop would give next to none.
    void theInterfaceThreadRunsWhileTheServerIsSlow() {
        control(QStringLiteral("inject"), QUrlQuery{{QStringLiteral("path"), textsPath},
                                                    {QStringLiteral("status"), QStringLiteral("0")},
                                                    {QStringLiteral("delayMs"), QStringLiteral("800")}});
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
        timer.start(50);
        const PrintTexts texts =
            await(PrintData::texts(test::colomboBirth(), std::nullopt, HoroscopeSettings(), at(16, 9)));
        timer.stop();
        control(QStringLiteral("clear"), {});
        QVERIFY(texts.footerSentence);
        QVERIFY2(ticks >= 8, qPrintable(QStringLiteral("the timer fired %1 times").arg(ticks)));
    }

    void ensureVargaWithoutADivisionAsksNothing_data() {
        QTest::addColumn<std::optional<NatalChartDivisionOption>>("division");
        QTest::newRow("no division") << std::optional<NatalChartDivisionOption>();
        QTest::newRow("rasi") << std::optional<NatalChartDivisionOption>(
            NatalChartDivisionOption(QStringLiteral("D-1"), 1));
    }

    // Both rows, an absent division and D-1, must be settled without the server, even though the
    // chart passed in is empty.
    void ensureVargaWithoutADivisionAsksNothing() {
        QFETCH(std::optional<NatalChartDivisionOption>, division);
        auto chart = std::make_shared<const ChartDto>();
        const long long before = hits(QStringLiteral("/api/v1/varga"));
        auto task = PrintData::ensureVarga(chart, division);
        // Checked before awaiting, since awaitTask would also accept a task that had to wait.
        QVERIFY(task.isReady()); // finished without waiting
        test::awaitTask(std::move(task));
        QCOMPARE(hits(QStringLiteral("/api/v1/varga")), before);
    }
};

NV_TEST_CLASS(PrintDataTest)
#include "PrintDataTest.moc"
