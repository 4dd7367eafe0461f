#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>

class QTextStream;

namespace nv {

/// Diagnostics of the traffic to the calculation server, switched on by the environment:
/// NV_CALC_PROBE=1 counts calls per operation and notes those started on the UI thread,
/// NV_CALC_PROBE_LOG names a file that gets one line per call, NV_SIM_CLOUD_MS (which also switches
/// the probe on) holds every call back to imitate a distant server. A summary is written at exit.
/// Off, entering costs one flag test.
class CalcProbe {
public:
    struct Entry {
        QString name;
        int calls = 0;
        int uiThreadCalls = 0;
        std::int64_t nativeCalls = 0;
        double totalMs = 0;
        int cacheHits = 0;
        bool operator==(const Entry&) const = default;
    };

    /// One entered call; leaving its C++ scope ends it. Must end on the thread that entered.
    class Scope {
    public:
        Scope() = default;
        Scope(Scope&& other) noexcept
            : m_active(other.m_active)
            , m_start(other.m_start) {
            other.m_active = false;
        }
        Scope& operator=(Scope&&) = delete;
        Scope(const Scope&) = delete;
        ~Scope();

        [[nodiscard]] bool isActive() const { return m_active; }

    private:
        friend class CalcProbe;
        Scope(bool active, std::int64_t start)
            : m_active(active)
            , m_start(start) {}
        bool m_active = false;
        std::int64_t m_start = 0; // 0 for a nested call, which is not timed
    };

    [[nodiscard]] static bool isEnabled();
    [[nodiscard]] static int simulatedLatencyMs();

    /// Turns the probe on (set-up does this from the environment). A negative latency counts as none;
    /// an empty path means no log.
    static void enable(int simulatedMs, const QString& logPath);

    /// Counts, logs and (with a simulated latency) holds back an outermost call on this thread;
    /// calls nested inside an open scope on the same thread only nest. `file` may be a path or a
    /// class name: its base name and `name` make the counter's key.
    [[nodiscard]] static Scope enter(QStringView name, QStringView file);

    /// Counters by calls (most first), then by name.
    [[nodiscard]] static QList<Entry> snapshot();
    static void writeReport(QTextStream& out, const QString& label);

    /// Tells the probe whether the calling thread is the UI thread; until it is set no call counts as one.
    static void setIsUiThread(std::function<bool()> test);

    /// The latency that set-up takes from the two variables, or none when the probe stays off.
    [[nodiscard]] static std::optional<int>
    latencyFromEnvironment(const std::optional<QByteArray>& probe,
                           const std::optional<QByteArray>& simCloudMs);
};

} // namespace nv
