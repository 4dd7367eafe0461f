/*
 * Checks the call probe, which counts outermost calls, notes the thread they began on, times them
 * and can add an artificial wait. The summary written at process exit can only be seen from
 * outside, so one test starts this program again as a child and reads the log it leaves. The later
 * tests switch the probe on in this process. Its counts are shared by the whole process and
 * survive a new enable call, so those tests use separate names and look up their own entries.
 */
#include "NvTest.h"

#include "AwaitInTest.h"
#include "TestRecords.h"

#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/CalcProbe.h"
#include "Services/Calculation/Http/FakeHttpTransport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <QThread>

#include <cstdlib>
#include <thread>

using namespace nv;
using namespace nv::test;

namespace {

// Started again as a child by exitSummaryGoesToTheLog: makes a few calls with the probe switched on
// by its environment and leaves through a normal exit, before the test program proper begins.
const bool g_probeChild = [] {
    // This runs during static initialisation, before main. In an ordinary run the variable is not
    // set and start-up simply goes on.
    if (!qEnvironmentVariableIsSet("NV_TEST_PROBE_CHILD"))
        return false;
    for (int i = 0; i < 3; ++i) {
        // The nested call lives inside the outer one, so it adds neither a log line nor a count:
        // three rounds give three chart calls and no varga calls.
        const CalcProbe::Scope call = CalcProbe::enter(u"/api/v1/chart", u"RemoteCalcService");
        const CalcProbe::Scope nested = CalcProbe::enter(u"/api/v1/varga", u"RemoteCalcService");
    }
    {
        // A source path is cut down to the bare file name, so the log shows RemoteCalcService here
        // as well.
        const CalcProbe::Scope call =
            CalcProbe::enter(u"/api/v1/dasa", u"src/Services/Calculation/Api/RemoteCalcService.cpp");
    }
    // A normal exit runs exit handlers and static destructors, which an abrupt end would skip
    // along with the summary.
    std::exit(0);
}();

// Empty parts are dropped so that the final line break does not count as a line. A file that
// cannot be opened gives an empty list, which then fails the size checks.
QStringList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class CalcProbeTest : public QObject {
    Q_OBJECT
private slots:
    void switchedOnByEnvironment_data() {
        QTest::addColumn<QVariant>("probe"); // null: variable not set
        QTest::addColumn<QVariant>("simCloudMs");
        QTest::addColumn<int>("latency"); // -1: probe stays off
        const QVariant unset;
        // Only the exact text "1" switches the probe on by this variable; the three rows after
        // this one differ from it slightly and leave it off.
        QTest::newRow("probe 1") << QVariant("1") << unset << 0;
        QTest::newRow("probe true stays off") << QVariant("true") << unset << -1;
        QTest::newRow("probe 01 stays off") << QVariant("01") << unset << -1;
        QTest::newRow("probe with a leading space stays off") << QVariant(" 1") << unset << -1;
        // A latency that is not empty switches the probe on by itself, whatever the other variable
        // says.
        QTest::newRow("probe true but latency set") << QVariant("true") << QVariant("250") << 250;
        QTest::newRow("latency alone") << unset << QVariant("250") << 250;
        // The latency is read more loosely than the switch: blanks and a plus sign are accepted,
        // and text that is no number, or a negative one, counts as 0.
        QTest::newRow("latency with blanks and sign") << unset << QVariant(" +40 ") << 40;
        QTest::newRow("latency letters: on, no wait") << unset << QVariant("abc") << 0;
        QTest::newRow("latency negative: on, no wait") << unset << QVariant("-5") << 0;
        QTest::newRow("latency empty stays off") << unset << QVariant("") << -1;
        QTest::newRow("nothing set") << unset << unset << -1;
    }

    void switchedOnByEnvironment() {
        QFETCH(QVariant, probe);
        QFETCH(QVariant, simCloudMs);
        QFETCH(int, latency);
        // An invalid variant becomes nullopt and an empty string becomes an empty byte array, so
        // "not set" and "set to nothing" stay apart.
        const auto value = [](const QVariant& v) {
            return v.isValid() ? std::optional<QByteArray>(v.toString().toUtf8()) : std::nullopt;
        };
        const std::optional<int> result = CalcProbe::latencyFromEnvironment(value(probe), value(simCloudMs));
        // -1 can stand for "off" because a negative setting comes back as 0, as the "-5" row
        // shows.
        QCOMPARE(result.value_or(-1), latency);
    }

    void exitSummaryGoesToTheLog() {
        const QString log = scratchFolder() + QStringLiteral("/probe.log");
        {
            // The line written beforehand must still be there at the end, which shows that the
            // child appends to the log.
            QFile old(log);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("earlier line\n");
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("NV_TEST_PROBE_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("NV_CALC_PROBE"), QStringLiteral("1"));
        env.insert(QStringLiteral("NV_CALC_PROBE_LOG"), log);
        // A value inherited from the surrounding environment would add a wait to the child's
        // calls.
        env.remove(QStringLiteral("NV_SIM_CLOUD_MS"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        // Gives false if the child has not ended after 30 seconds, so a hanging child fails the
        // test here.
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);

        const QStringList lines = readLines(log);
        // The sum is 8; its last 2 are the summary rows for the two counted names, chart and dasa.
        QCOMPARE(lines.size(), 1 + 4 + 1 + 2); // old content, one line per outermost call, summary
        QCOMPARE(lines[0], QStringLiteral("earlier line"));
        // The child never installs a UI thread check, so its calls are marked bg although they run
        // on its main thread.
        const QRegularExpression callLine(
            QStringLiteral(R"(^\d\d:\d\d:\d\d\.\d\d\d bg  RemoteCalcService\./api/v1/(chart|dasa)$)"));
        for (int i = 1; i <= 4; ++i)
            QVERIFY2(callLine.match(lines[i]).hasMatch(), qPrintable(lines[i]));
        QVERIFY(lines[4].endsWith(QStringLiteral("/api/v1/dasa")));
        QCOMPARE(lines[5],
                 QStringLiteral(
                     "== process exit: 4 outermost calls (0 on UI thread, 0 chart cache hits), 0 swe calls"));
        // The time differs from run to run, so only its shape is matched: nine characters with one
        // decimal. The count is right-aligned in ten.
        QVERIFY2(
            QRegularExpression(
                QStringLiteral(
                    R"(^         3 calls        0 ui      0 cached          0 swe  [ \d]{6}\d\.\d ms  RemoteCalcService\./api/v1/chart$)"))
                .match(lines[6])
                .hasMatch(),
            qPrintable(lines[6]));
        // The row with one call follows the row with three, since the report puts higher counts
        // first.
        QVERIFY(lines[7].startsWith(QStringLiteral("         1 calls  ")));
        QVERIFY(lines[7].endsWith(QStringLiteral(" ms  RemoteCalcService./api/v1/dasa")));
    }

    // From here on the probe is on in this process, logging to a scratch file.
    void gatewayCallsAreLoggedWithWhereTheyStarted() {
        const QString log = scratchFolder() + QStringLiteral("/gateway.log");
        CalcProbe::enable(0, log);
        // The check is asked on the thread that enters the call, so comparing the current thread
        // with the application's own is enough.
        CalcProbe::setIsUiThread(
            [] { return QThread::currentThread() == QCoreApplication::instance()->thread(); });

        auto server = std::make_shared<FakeHttpTransport>();
        server->setResponder(
            [](const HttpRequest&) { return FakeHttpTransport::Answer::json(R"({"name":"x"})"); });
        RemoteCalcService service(
            std::make_shared<HttpClient>(QUrl(QStringLiteral("http://127.0.0.1:5080")), server));
        // Both calls below share this cache, path and body, so the second is answered without a
        // new calculation.
        ChartCache<TestChart> cache;
        const QByteArray body = R"({"probe":1})";
        awaitTask(service.calculateCachedAsync(cache, QStringLiteral("/api/v1/chart"), body, {}));
        awaitTask(
            service.calculateCachedAsync(cache, QStringLiteral("/api/v1/chart"), body, {})); // hit: no line
        // Enters the probe directly from a second thread. The join makes sure the scope has ended
        // before the log is read.
        std::thread([] {
            const CalcProbe::Scope s = CalcProbe::enter(u"/api/v1/varga", u"RemoteCalcService");
        }).join();

        const QStringList lines = readLines(log);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].endsWith(QStringLiteral(" UI  RemoteCalcService./api/v1/chart")),
                 qPrintable(lines[0]));
        QVERIFY2(lines[1].endsWith(QStringLiteral(" bg  RemoteCalcService./api/v1/varga")),
                 qPrintable(lines[1]));

        const QList<CalcProbe::Entry> entries = CalcProbe::snapshot();
        const auto chart = std::find_if(entries.begin(), entries.end(), [](const CalcProbe::Entry& e) {
            return e.name == QLatin1String("RemoteCalcService./api/v1/chart");
        });
        QVERIFY(chart != entries.end());
        // The service was asked twice, but the cache hit does not count as a call.
        QCOMPARE(chart->calls, 1);
        QCOMPARE(chart->uiThreadCalls, 1);
    }

    void reportOrdersByCallsThenName() {
        CalcProbe::enable(0, {});
        // The report also lists names from earlier tests, so 40 has to stay above every other
        // count in this process for /b to take the first row.
        for (int i = 0; i < 40; ++i) {
            const CalcProbe::Scope s = CalcProbe::enter(u"/b", u"OrderProbe");
        }
        // /c is entered before /a, with 30 calls each. A tie settled by order of arrival would put
        // /c first and fail below.
        for (const char16_t* name : {u"/c", u"/a"}) {
            for (int i = 0; i < 30; ++i)
                const CalcProbe::Scope s = CalcProbe::enter(name, u"OrderProbe");
        }
        QString text;
        QTextStream out(&text);
        CalcProbe::writeReport(out, QStringLiteral("test"));
        out.flush();
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(lines[0].startsWith(QStringLiteral("== test: ")));
        QVERIFY(lines[1].endsWith(QStringLiteral("  OrderProbe./b"))); // the most calls first
        QVERIFY(lines[1].startsWith(QStringLiteral("        40 calls  ")));
        QVERIFY(lines[2].endsWith(QStringLiteral("OrderProbe./a")));
        QVERIFY(lines[3].endsWith(QStringLiteral("OrderProbe./c")));
    }

    void simulatedLatencyHoldsOutermostCallsOnly() {
        // Each outermost call now waits 80 ms inside enter.
        CalcProbe::enable(80, {});
        QElapsedTimer clock;
        clock.start();
        {
            const CalcProbe::Scope outer = CalcProbe::enter(u"/latency", u"LatencyProbe");
            // The limit lies slightly under 80 to allow for timer rounding.
            QVERIFY(clock.elapsed() >= 75);
            // Restarted so that the nested call is timed alone; another 80 ms wait would break the
            // limit of 70.
            clock.restart();
            const CalcProbe::Scope nested = CalcProbe::enter(u"/latency", u"LatencyProbe");
            QVERIFY(clock.elapsed() < 70);
        }
        // Ends the wait for later calls. The outer scope has closed by now, so its time is already
        // in the snapshot.
        CalcProbe::enable(0, {});
        const QList<CalcProbe::Entry> entries = CalcProbe::snapshot();
        const auto it = std::find_if(entries.begin(), entries.end(), [](const CalcProbe::Entry& e) {
            return e.name == QLatin1String("LatencyProbe./latency");
        });
        QVERIFY(it != entries.end());
        // The nested call used the same name and still did not raise the count.
        QCOMPARE(it->calls, 1);
        QVERIFY(it->totalMs < 75); // the simulated wait is not part of the measured time
    }
};

NV_TEST_CLASS(CalcProbeTest)
#include "CalcProbeTest.moc"
