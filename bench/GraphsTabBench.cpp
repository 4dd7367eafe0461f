// One step of the magic wheel's time slider with a calculation service that answers at once: the moment
// text, the positions request, the twelve position rows and the wheel redrawn with seven 30-day tracks
// sampled hourly. Budget: under 16 ms median, so dragging stays smooth.
#include "Controls/Horoscope/MagicWheelControl.h"
#include "Core/Serialization/CalcWire.h"
#include "Models/Transit/MagicWheelResult.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "ViewModels/Graphs/MagicWheelViewModel.h"
#include "Views/Horoscope/MagicWheelView.h"
#include "WindowBenchMain.h"
#include "support/FakeCalcService.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSlider>
#include <QThreadPool>

#include <cmath>

namespace {

QByteArray wheelAnswer() {
    nv::MagicWheelResult result;
    QList<std::optional<nv::MagicWheelTrack>> tracks;
    const int samples = 30 * 24;
    for (int body = 0; body < 7; ++body) {
        QList<nv::MagicWheelSample> points;
        for (int k = 0; k <= samples; ++k)
            points.append(
                {double(k) / samples, std::fmod(body * 40.0 + k * (13.0 / (1 + body)) / 24, 360.0)});
        tracks.append(nv::MagicWheelTrack{body, points});
    }
    result.tracks = tracks;
    result.currentLongitudes = QList<nv::Real>{0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330};
    return nv::CalcWire::encode(result);
}

QByteArray positionsAnswer() {
    return nv::CalcWire::encode(QList<double>{1, 31, 61, 91, 121, 151, 181, 211, 241, 271, 301, 331});
}

// The answer is decoded on a worker; the step ends when the rows show it and the event loop has redrawn
// the window, the wheel with it, as on screen.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QThreadPool::globalInstance()->waitForDone();
    }
}

// Counts the wheel's paints, to make sure each step redraws it.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void BM_TimeSliderStep(benchmark::State& state) {
    auto service = std::make_shared<nv::test::FakeCalcService>();
    const QByteArray wheel = wheelAnswer();
    const QByteArray positions = positionsAnswer();
    service->wireAnswer = [&](const QString& path, const QByteArray&) -> std::optional<QByteArray> {
        return path.endsWith(QLatin1String("/positions")) ? positions : wheel;
    };
    nv::CalcServices::setCurrent(service);
    nv::ui::MagicWheelView view;
    view.resize(1200, 800);
    view.show();
    settle();
    if (!view.viewModel() || view.viewModel()->tracks().size() != 7) {
        state.SkipWithError("the wheel did not get its tracks");
        return;
    }
    QSlider* slider = view.timeSlider();
    PaintCounter counter;
    view.wheel()->installEventFilter(&counter);
    int value = 0;
    for (auto _ : state) {
        value = (value + 1) % slider->maximum();
        slider->setValue(value);
        settle();
    }
    if (service->callsTo(QStringLiteral("/api/v1/magic-wheel/positions")).isEmpty() ||
        view.positionRowCount() != 12 || counter.paints < state.iterations())
        state.SkipWithError("the positions were not refreshed");
    nv::CalcServices::setCurrent(nullptr);
}

BENCHMARK(BM_TimeSliderStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return nv::bench::runWindowBenchmarks(
        argc, argv, "Graphs tab", {{"BM_TimeSliderStep", "one time-slider step of the magic wheel", 16.0}});
}
