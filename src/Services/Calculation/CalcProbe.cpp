/*
 * Counts, times and optionally logs or delays calls, grouped by a key made of file and operation
 * name. The first use reads the environment and may switch the probe on; enter then opens a scope
 * whose destructor adds the elapsed time to the counter. Thread-local depth lets only the
 * outermost scope on a thread count. Counters and log live in one process-wide state, from which
 * snapshot and the report, also written at exit, are drawn.
 */
#include "Services/Calculation/CalcProbe.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QThread>
#include <QTime>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace nv {

namespace {

// The fields are atomic because threads update a counter after the lock on the map has been
// released.
struct Counter {
    std::atomic<int> calls{0};
    std::atomic<int> uiThreadCalls{0};
    std::atomic<int> cacheHits{0};
    std::atomic<std::int64_t> nativeCalls{0};
    std::atomic<std::int64_t> elapsedTicks{0}; // 100 ns
};

// countersLock guards the map, not the numbers inside the counters; logLock guards the file and
// keeps lines from different threads apart.
struct ProbeState {
    std::atomic<bool> enabled{false};
    std::atomic<int> simulatedMs{0};
    std::mutex countersLock;
    std::map<QString, std::unique_ptr<Counter>> counters;
    std::mutex logLock;
    std::unique_ptr<QFile> log;
    std::function<bool()> isUiThread;
};

// Number of open active scopes on this thread; just the step from 0 to 1 is counted, logged and
// timed.
thread_local int t_depth = 0;
thread_local Counter* t_current = nullptr;

// The steady clock is unaffected by changes to the system time, so differences cannot turn
// negative.
std::int64_t monotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Keeps an unset variable apart from one set to an empty value.
std::optional<QByteArray> environment(const char* name) {
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qgetenv(name);
}

void writeExitReport();

// Never destroyed: the exit report runs from atexit and must find everything still in place.
ProbeState& state() {
    static ProbeState* const s = new ProbeState;
    return *s;
}

// The static's initializer runs once even when several threads arrive together. Code called from
// it must use state(), not probe(), since probe() would re-enter the initialization still in
// progress.
void setUpOnce() {
    static const bool done = [] {
        const std::optional<int> latency =
            CalcProbe::latencyFromEnvironment(environment("NV_CALC_PROBE"), environment("NV_SIM_CLOUD_MS"));
        if (latency) {
            CalcProbe::enable(*latency, qEnvironmentVariable("NV_CALC_PROBE_LOG"));
            // Registered only when the environment turned the probe on; calling enable directly
            // brings no exit report.
            std::atexit(writeExitReport);
        }
        return true;
    }();
    (void)done;
}

ProbeState& probe() {
    setUpOnce();
    return state();
}

void writeExitReport() {
    ProbeState& s = state();
    // Held while the report takes countersLock. No code here takes the two in the opposite order:
    // enter releases countersLock before it locks the log.
    std::lock_guard lock(s.logLock);
    if (s.log) {
        QTextStream out(s.log.get());
        CalcProbe::writeReport(out, QStringLiteral("process exit"));
        out.flush();
        s.log->flush();
    } else {
        QTextStream out(stderr);
        CalcProbe::writeReport(out, QStringLiteral("process exit"));
    }
}

// The reference stays valid after the lock is released, because counters are held by pointer and
// not removed.
Counter& counterFor(ProbeState& s, const QString& key) {
    std::lock_guard lock(s.countersLock);
    auto& slot = s.counters[key];
    if (!slot)
        slot = std::make_unique<Counter>();
    return *slot;
}

QString rightAligned(const QString& text, int width) {
    return text.rightJustified(width, QLatin1Char(' '), false);
}

} // namespace

CalcProbe::Scope::~Scope() {
    // Tests the scope's own flag, not the probe's, so a scope opened while the probe was off
    // leaves the depth alone even if the probe has been enabled since.
    if (!m_active)
        return;
    if (--t_depth > 0)
        return;
    // The start is still 0 when enter threw before reading the clock; no time is added then.
    // Otherwise 2,500,000 ns become 25,000 ticks.
    if (t_current && m_start != 0)
        t_current->elapsedTicks += (monotonicNanoseconds() - m_start) / 100;
    t_current = nullptr;
}

bool CalcProbe::isEnabled() {
    return probe().enabled.load(std::memory_order_relaxed);
}

int CalcProbe::simulatedLatencyMs() {
    return probe().simulatedMs.load();
}

// A non-empty latency variable switches the probe on by itself, even if its text is no positive
// number: "250" gives 250, "abc" or "-5" gives 0. Without it the probe value must be exactly "1",
// which gives 0; anything else gives none.
std::optional<int> CalcProbe::latencyFromEnvironment(const std::optional<QByteArray>& probeValue,
                                                     const std::optional<QByteArray>& simCloudMs) {
    const bool simulated = simCloudMs && !simCloudMs->isEmpty();
    if (!simulated && probeValue != QByteArray("1"))
        return std::nullopt;
    if (!simulated)
        return 0;
    bool ok = false;
    const int ms = QString::fromUtf8(*simCloudMs).trimmed().toInt(&ok);
    return ok && ms > 0 ? ms : 0;
}

void CalcProbe::enable(int simulatedMs, const QString& logPath) {
    // Uses state() because set-up calls this method from inside its own initialization.
    ProbeState& s = state();
    s.simulatedMs = simulatedMs > 0 ? simulatedMs : 0;
    {
        std::lock_guard lock(s.logLock);
        s.log.reset();
        if (!logPath.isEmpty()) {
            auto file = std::make_unique<QFile>(logPath);
            // Append keeps the lines of earlier runs, and unbuffered writes reach the system line
            // by line instead of waiting in the process.
            if (file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
                s.log = std::move(file);
            else
                std::fprintf(stderr,
                             "Calculation probe: cannot open its log %s (%s); running without a log.\n",
                             qPrintable(logPath), qPrintable(file->errorString()));
        }
    }
    s.enabled = true;
}

CalcProbe::Scope CalcProbe::enter(QStringView name, QStringView file) {
    ProbeState& s = probe();
    if (!s.enabled.load(std::memory_order_relaxed))
        return {};
    // The depth rises even for a nested call, since its active scope will lower it again.
    if (t_depth++ > 0)
        return Scope(true, 0);
    Scope scope(true, 0); // ends the nesting again should anything below throw

    // "src/Api/Client.cpp" with "post" gives "Client.post"; a plain class name passes through
    // unchanged.
    const QString key = QFileInfo(file.toString()).completeBaseName() + QLatin1Char('.') + name.toString();
    Counter& counter = counterFor(s, key);
    ++counter.calls;
    const bool onUiThread = s.isUiThread && s.isUiThread();
    if (onUiThread)
        ++counter.uiThreadCalls;
    t_current = &counter;

    {
        std::lock_guard lock(s.logLock);
        if (s.log) {
            const QString line = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")) +
                                 (onUiThread ? QStringLiteral(" UI  ") : QStringLiteral(" bg  ")) + key +
                                 QLatin1Char('\n');
            const QByteArray bytes = line.toUtf8();
            if (s.log->write(bytes) != bytes.size())
                throw std::runtime_error("The calculation probe could not write its log: " +
                                         s.log->errorString().toStdString());
        }
    }
    // Sleeps after the log lock is released, so other threads can go on logging, and before the
    // clock is read, so the simulated delay is not part of the measured time.
    if (const int ms = s.simulatedMs.load(); ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));

    scope.m_start = monotonicNanoseconds();
    return scope;
}

QList<CalcProbe::Entry> CalcProbe::snapshot() {
    ProbeState& s = probe();
    QList<Entry> entries;
    {
        std::lock_guard lock(s.countersLock);
        for (const auto& [key, counter] : s.counters) {
            // Ticks of 100 ns divided by 10,000 give milliseconds: 25,000 ticks are 2.5 ms. Values
            // are read one by one, so a row may mix moments while calls are running.
            entries.append({key, counter->calls.load(), counter->uiThreadCalls.load(),
                            counter->nativeCalls.load(), double(counter->elapsedTicks.load()) / 10'000.0,
                            counter->cacheHits.load()});
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.calls != b.calls)
            return a.calls > b.calls;
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return entries;
}

void CalcProbe::writeReport(QTextStream& out, const QString& label) {
    // Totals and rows come from the same snapshot, so they agree even if calls arrive meanwhile.
    const QList<Entry> entries = snapshot();
    std::int64_t calls = 0, ui = 0, cached = 0, native = 0;
    for (const Entry& e : entries) {
        calls += e.calls;
        ui += e.uiThreadCalls;
        cached += e.cacheHits;
        native += e.nativeCalls;
    }
    out << "== " << label << ": " << calls << " outermost calls (" << ui << " on UI thread, " << cached
        << " chart cache hits), " << native << " swe calls\n";
    for (const Entry& e : entries) {
        out << "   " << rightAligned(QString::number(e.calls), 7) << " calls  "
            << rightAligned(QString::number(e.uiThreadCalls), 7) << " ui  "
            << rightAligned(QString::number(e.cacheHits), 5) << " cached  "
            << rightAligned(QString::number(e.nativeCalls), 9) << " swe  "
            << rightAligned(QString::number(e.totalMs, 'f', 1), 9) << " ms  " << e.name << '\n';
    }
}

void CalcProbe::setIsUiThread(std::function<bool()> test) {
    probe().isUiThread = std::move(test);
}

} // namespace nv
