// The booklet's zoom in the print preview, as a user waits for it: under a real display (Xvfb), on the
// four sheets drawn from the stand-in server's Colombo chart, the preview at 1080 × 860 units. Each step
// starts at a zoom whose pages are already sharp and presses Ctrl + once; timed to the end of the frame
// that paints the sheet in sight from its new raster:
//   - step → sharp: what the user waits for, the 250 ms pause before a re-render included;
//   - re-render → sharp: from the end of that pause (budget 300 ms);
//   - step → first paint: the old raster shown at the new size.
// Beside it, the reference: a bare render of one sheet at the same scale (a raster of the sheet's size
// filled white, turned into a pixmap and painted scaled into a window of the page's size).

#include "ShownWindowBench.h"

#include "Services/Printing/HoroscopePrintDocument.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "Views/Printing/PrintPreviewWindow.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstdio>

// Under callgrind each step's instructions, all threads together, are dumped on their own (repeatable under
// load, where wall time is not); elsewhere these do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

namespace {

using nv::ui::PrintPreviewWindow;

bench::FrameClock& app() {
    return bench::frameClock();
}

double ms(qint64 from, qint64 to) {
    return double(to - from) / 1e6;
}

double median(QList<double> values) {
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

void settle(PrintPreviewWindow& preview) {
    while (preview.isRerenderPending() || preview.isRendering())
        app().processEvents(QEventLoop::AllEvents, 5);
    app().waitForQuiet(300);
}

struct Step {
    double toFirstPaint = -1;
    double toSharp = -1;
    double rerenderToSharp = -1;
    double bare = -1;
};

// Long enough for a run under callgrind.
constexpr int waitMs = 300000;

// The floor of showing one sheet sharp at `scale` in a frame of `size`.
double bareRender(double scale, QSize size) {
    QLabel label;
    label.setScaledContents(true);
    label.setFixedSize(size);
    label.show();
    app().watch(&label);
    app().waitForQuiet(100);
    CALLGRIND_ZERO_STATS;
    const qint64 start = bench::nowNs();
    QImage sheet(qRound(nv::HoroscopePrintDocument::logicalSheetWidth * scale),
                 qRound(nv::HoroscopePrintDocument::logicalSheetHeight * scale),
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    label.setPixmap(QPixmap::fromImage(std::move(sheet)));
    const qint64 painted = app().waitForPaint([&](QWidget* w) { return w == &label; }, start, waitMs);
    CALLGRIND_DUMP_STATS_AT("bare render");
    return painted < 0 ? -1 : ms(start, painted);
}

Step zoomStep(PrintPreviewWindow& preview, double from) {
    Step step;
    preview.setZoom(from);
    settle(preview);
    preview.scrollToPage(0);
    app().processEvents();
    settle(preview);
    app().watch(&preview);
    QWidget* sheet = preview.pageViews().value(0);
    const auto onSheet = [sheet](QWidget* w) { return w == sheet || sheet->isAncestorOf(w); };
    qint64 renderEnd = -1;
    const auto done = QObject::connect(&preview, &PrintPreviewWindow::renderFinished, [&] {
        renderEnd = bench::nowNs();
        // The sheet's paint can come in the same turn of the event loop as this signal, before a wait
        // begins; a wait that started watching only then missed it and stood for its whole limit.
        app().countFirstPaint(onSheet);
    });
    CALLGRIND_ZERO_STATS;
    const qint64 start = bench::nowNs();
    QTest::keyClick(&preview, Qt::Key_Plus, Qt::ControlModifier);
    const qint64 first = app().waitForPaint(onSheet, start, waitMs);
    step.toFirstPaint = first < 0 ? -1 : ms(start, first);
    while (preview.isRerenderPending())
        app().processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 pauseEnd = bench::nowNs();
    while (renderEnd < 0 && bench::nowNs() - start < qint64(waitMs) * 1000000)
        app().processEvents(QEventLoop::AllEvents, 5);
    const qint64 sharp = renderEnd < 0 ? -1 : app().waitForCountedPaint(waitMs);
    QObject::disconnect(done);
    CALLGRIND_DUMP_STATS_AT("zoom step");
    if (sharp >= 0) {
        step.toSharp = ms(start, sharp);
        step.rerenderToSharp = ms(pauseEnd, sharp);
    }
    step.bare = bareRender(preview.renderScale(), sheet->size());
    return step;
}

} // namespace

int main(int argc, char** argv) {
    bench::ShownWindowBench shown(argc, argv);
    shown.serveColomboChart();
    const int repetitions = qEnvironmentVariableIntValue("NV_BENCH_REPETITIONS") > 0
                                ? qEnvironmentVariableIntValue("NV_BENCH_REPETITIONS")
                                : 7;
    nv::ui::MainHoroscopeViewModel viewModel;
    PrintPreviewWindow preview;
    preview.setRenderScaling(1.0);
    preview.initialize(&viewModel, nv::PrintDocumentType::Book, nullptr, nullptr, nullptr);
    app().watch(&preview);
    preview.show();
    while (preview.pageCount() == 0 || preview.isRendering())
        app().processEvents(QEventLoop::AllEvents, 5);
    if (preview.pageCount() != 4) {
        std::fprintf(stderr, "The booklet did not give four sheets.\n");
        return 1;
    }
    settle(preview);

    std::printf("Booklet zoom in the print preview, medians of %d (ms; budget 300 from the pause's end):\n",
                repetitions);
    std::printf("  %-12s %6s %12s %12s %18s %10s %7s\n", "step", "scale", "first paint", "step→sharp",
                "re-render→sharp", "bare", "ratio");
    std::fflush(stdout);
    struct From {
        double zoom;
        const char* name;
    };
    for (const From from : {From{1.5, "150 → 200 %"}, From{2.0, "200 → 300 %"}}) {
        QList<double> first, sharp, rerender, bare;
        double scale = 0;
        for (int i = 0; i < repetitions; ++i) {
            const Step s = zoomStep(preview, from.zoom);
            scale = preview.renderScale();
            first << s.toFirstPaint;
            sharp << s.toSharp;
            rerender << s.rerenderToSharp;
            bare << s.bare;
        }
        const double r = median(rerender);
        const double b = median(bare);
        std::printf("  %-12s %6.1f %12.1f %12.1f %11.1f %-6s %10.1f %6.1f×\n", from.name, scale,
                    median(first), median(sharp), r, r < 0 ? "never" : r <= 300 ? "met" : "MISSED", b,
                    b > 0 ? r / b : 0.0);
        std::fflush(stdout);
    }
    shown.printWhere();
    // For a look at the screen: the preview held at 200 %, the first sheet in sight, for this many ms.
    if (const int hold = qEnvironmentVariableIntValue("NV_BENCH_HOLD_MS"); hold > 0) {
        preview.move(0, 0);
        preview.setZoom(2.0);
        settle(preview);
        preview.scrollToPage(0);
        settle(preview);
        std::printf("holding\n");
        std::fflush(stdout);
        const qint64 end = bench::nowNs() + qint64(hold) * 1000000;
        while (bench::nowNs() < end)
            app().processEvents(QEventLoop::AllEvents, 50);
    }
    return 0;
}
