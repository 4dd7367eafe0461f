// First and later visits to every horoscope tab and module, under a real display (Xvfb) and cold: each
// visit gets a new window on a new gateway, so the page's view and view model are new and its first
// answer comes from the stand-in server over loopback. For each page, the medians of five visits of:
//   - the click to the page's view painted (budget 150 ms);
//   - the first answer's arrival to a quiet window, no paint for 200 ms, timed to the last paint (budget
//     150 ms), with the stand-in's own time for that answer (sent to answered) beside it;
//   - a later visit, after the main tab: the click to the view painted (budget 30 ms).

#include "ShownWindowBench.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

bench::FrameClock& app() {
    return bench::frameClock();
}

struct Page {
    const char* name;
    int tab;          // a horoscope tab, or -1
    int module;       // a module, or -1
    const char* view; // the module's workspace view, by its object name
};

const Page pages[] = {
    {"Tath Kala", 1, -1, nullptr},
    {"House chart", 2, -1, nullptr},
    {"Ashtakavarga", 3, -1, nullptr},
    {"Charts", 4, -1, nullptr},
    {"Graphs", 5, -1, nullptr},
    {"KP", 6, -1, nullptr},
    {"Predictions", 7, -1, nullptr},
    {"Sripati", 8, -1, nullptr},
    {"Aspects", 9, -1, nullptr},
    {"Astronomy", 10, -1, nullptr},
    {"Marriage", -1, 1, "MarriageWorkspaceView"},
    {"Litha", -1, 2, "LithaWorkspaceView"},
    {"Vastu", -1, 3, "VastuWorkspaceView"},
    {"Sound yoni", -1, 4, "SoundYoniWorkspaceView"},
};

struct Visit {
    double clickToPainted = -1;
    std::optional<double> answerToQuiet;
    std::optional<double> server;
    double laterVisit = -1;
};

double ms(qint64 from, qint64 to) {
    return double(to - from) / 1e6;
}

// Clicks what a user clicks to reach `page` (or, with `home`, the main tab or the horoscope module).
void click(nv::ui::MainWindow& window, const Page& page, bool home = false) {
    if (page.tab >= 0) {
        QTabBar* bar = window.findChild<QTabWidget*>(QStringLiteral("HoroscopeTabs"))->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(home ? 0 : page.tab).center());
        return;
    }
    auto* button =
        window.findChild<QAbstractButton*>(QStringLiteral("ModuleButton%1").arg(home ? 0 : page.module));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Whether a widget belongs to what `page` shows, found as a user sees it: the current tab, or the module's
// view. The tab widget and the view are looked up once, not at every paint: searching the window for them
// at each paint was a fifth of what a later visit to a module counted.
class PageWidgets {
public:
    PageWidgets(nv::ui::MainWindow& window, const Page& page)
        : m_window(window)
        , m_page(page) {}

    bool contain(QWidget* widget) {
        QWidget* shown = this->shown();
        return shown && (shown == widget || shown->isAncestorOf(widget));
    }

private:
    QWidget* shown() {
        if (m_page.tab >= 0) {
            if (!m_tabs)
                m_tabs = m_window.findChild<QTabWidget*>(QStringLiteral("HoroscopeTabs"));
            return m_tabs ? m_tabs->currentWidget() : nullptr;
        }
        if (!m_view)
            m_view = m_window.findChild<QWidget*>(QLatin1String(m_page.view));
        return m_view;
    }

    nv::ui::MainWindow& m_window;
    const Page& m_page;
    QPointer<QTabWidget> m_tabs;
    QPointer<QWidget> m_view;
};

// The click to the page's first paint after `start` (or -1).
[[gnu::always_inline]] inline qint64 clickAndWaitForPaint(nv::ui::MainWindow& window, const Page& page,
                                                          qint64 start) {
    click(window, page);
    PageWidgets onPage(window, page);
    return app().waitForPaint([&onPage](QWidget* widget) { return onPage.contain(widget); }, start);
}

// The first visit's click to the page's first paint. Out of line and not folded with its twin below, so
// that a profiler counts it alone (callgrind --toggle-collect).
[[gnu::noinline, gnu::no_icf]] qint64 clickUntilPainted(nv::ui::MainWindow& window, const Page& page,
                                                        qint64 start) {
    return clickAndWaitForPaint(window, page, start);
}

// A later visit's click to the page's first paint. Out of line, as above.
[[gnu::noinline, gnu::no_icf]] qint64 clickAgainUntilPainted(nv::ui::MainWindow& window, const Page& page,
                                                             qint64 start) {
    return clickAndWaitForPaint(window, page, start);
}

// The end of the last paint before a quiet window. Out of line, as above. Under a profiler the stand-in
// answers tens of times slower than the window's quiet, so NV_BENCH_QUIET_MS may lengthen the wait.
[[gnu::noinline]] qint64 untilQuiet() {
    static const int quietMs = qEnvironmentVariableIntValue("NV_BENCH_QUIET_MS") > 0
                                   ? qEnvironmentVariableIntValue("NV_BENCH_QUIET_MS")
                                   : 200;
    return app().waitForQuiet(quietMs, std::max(20000, 4 * quietMs));
}

Visit visit(bench::ServedAnswers& served, const Page& page) {
    Visit result;
    const std::shared_ptr<bench::TimedTransport> transport = served.freshGateway();
    {
        bench::OpenMainWindow open;
        nv::ui::MainWindow& window = open.window;
        qint64 start = bench::nowNs();
        app().quietFromNow();
        const qint64 painted = clickUntilPainted(window, page, start);
        result.clickToPainted = painted < 0 ? -1 : ms(start, painted);
        const qint64 last = untilQuiet();
        if (const bench::TimedTransport::Exchange* first = transport->firstAnswerAfter(start)) {
            result.answerToQuiet = std::max(0.0, ms(first->answered, last));
            result.server = ms(first->sent, first->answered);
        }

        click(window, page, true);
        app().waitForQuiet(200);
        start = bench::nowNs();
        const qint64 again = clickAgainUntilPainted(window, page, start);
        result.laterVisit = again < 0 ? -1 : ms(start, again);
        app().waitForQuiet(200);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

double median(QList<double> values) {
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QString verdict(double value, double budget) {
    return value < 0         ? QStringLiteral("never painted")
           : value <= budget ? QStringLiteral("met")
                             : QStringLiteral("MISSED");
}

} // namespace

int main(int argc, char** argv) {
    bench::ShownWindowBench shown(argc, argv);
    shown.serveColomboChart();
    bench::ServedAnswers& served = shown.served();
    const int repetitions = qEnvironmentVariableIntValue("NV_BENCH_REPETITIONS") > 0
                                ? qEnvironmentVariableIntValue("NV_BENCH_REPETITIONS")
                                : 5;
    std::printf("First visits, cold, medians of %d (ms; budgets 150 / 150 / 30):\n", repetitions);
    std::printf("  %-12s %14s %14s %9s %14s\n", "page", "click→painted", "answer→quiet", "stand-in",
                "later visit");
    // NV_BENCH_PAGE picks one page by its name, as for a run under a profiler.
    const QString only = qEnvironmentVariable("NV_BENCH_PAGE");
    for (const Page& page : pages) {
        if (!only.isEmpty() && only != QLatin1String(page.name))
            continue;
        QList<double> painted, quiet, server, later;
        for (int i = 0; i < repetitions; ++i) {
            const Visit v = visit(served, page);
            painted << v.clickToPainted;
            later << v.laterVisit;
            if (v.answerToQuiet)
                quiet << *v.answerToQuiet;
            if (v.server)
                server << *v.server;
        }
        const double p = median(painted), q = median(quiet), s = median(server), l = median(later);
        std::printf("  %-12s %7.1f %-6s %7s %-6s %9s %7.1f %-6s\n", page.name, p, qPrintable(verdict(p, 150)),
                    quiet.isEmpty() ? "—" : qPrintable(QString::number(q, 'f', 1)),
                    quiet.isEmpty() ? "" : qPrintable(verdict(q, 150)),
                    server.isEmpty() ? "—" : qPrintable(QString::number(s, 'f', 1)), l,
                    qPrintable(verdict(l, 30)));
        std::fflush(stdout);
    }
    shown.printWhere();
    return 0;
}
