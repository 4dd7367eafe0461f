#pragma once

// Shows every run on the console as usual and keeps each benchmark's median (or its only run), so a
// benchmark can print figures that compare two measurements of the same run.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>

#include <unistd.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

/// The machine's load averages over 1, 5 and 15 minutes, as `uptime` gives them.
inline QString loadAverages() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readLine()).section(QLatin1Char(' '), 0, 2);
}

class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, as the library's own reporter does.
    MedianReporter()
        : benchmark::ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    struct Figures {
        double seconds = 0;    // per iteration
        double cpuSeconds = 0; // per iteration, this process's own time on the processor
        double bytesPerSecond = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool only = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (run.error_occurred || !(median || only))
                continue;
            Figures figures;
            figures.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            figures.cpuSeconds = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto rate = run.counters.find("bytes_per_second");
            if (rate != run.counters.end())
                figures.bytesPerSecond = rate->second.value;
            m_figures[run.run_name.function_name] = figures;
            // A benchmark run over arguments keeps each argument's figures apart too.
            if (!run.run_name.args.empty())
                m_figures[run.run_name.function_name + "/" + run.run_name.args] = figures;
        }
    }

    // The figures of a benchmark by its function name, or its name and arguments ("BM_Draw/2"); none when
    // it did not run or failed.
    [[nodiscard]] std::optional<Figures> figures(const std::string& name) const {
        const auto found = m_figures.find(name);
        if (found == m_figures.end())
            return std::nullopt;
        return found->second;
    }

    struct Budget {
        const char* name; // the benchmark's function name
        const char* label;
        double milliseconds;
    };

    // One line per benchmark that ran: its wall-clock median against its budget, and beside it the processor
    // time, which other work on a shared machine does not inflate.
    void printBudgets(const char* title, std::initializer_list<Budget> budgets) const {
        std::printf("\n%s (medians):\n", title);
        for (const Budget& budget : budgets) {
            const auto found = figures(budget.name);
            if (!found)
                continue;
            const double ms = found->seconds * 1e3;
            std::printf("  %-28s %7.2f ms, processor %7.2f ms  (budget < %.0f ms: %s)\n", budget.label, ms,
                        found->cpuSeconds * 1e3, budget.milliseconds,
                        ms < budget.milliseconds ? "met" : "MISSED");
        }
    }

private:
    std::map<std::string, Figures> m_figures;
};

} // namespace bench
