// Marriage workspace budgets, offscreen: applying a 38-item answer to the open view (new cards, filters,
// count line, relayout) under 40 ms, and switching "All variants" on under 20 ms (medians). The switch is
// timed both again on the same answer and as the first one after a new answer.
#include "FakeCalcService.h"
#include "WindowBenchMain.h"

#include "Core/Serialization/CalcWire.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/MarriageCalculationResult.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"
#include "Views/Marriage/MarriageWorkspaceView.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QLayout>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

using nv::ui::MarriageWorkspaceView;
using nv::ui::MarriageWorkspaceViewModel;

// Twenty families of one to three variants, 38 items, as a full porondam answer has.
QByteArray answer38() {
    QFile file(QStringLiteral(NV_MARRIAGE_ANSWER));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing %s", NV_MARRIAGE_ANSWER);
    auto answer = nv::CalcWire::decode<nv::MarriageCalculationResult>(file.readAll());
    const auto model = *answer.kuta->orderedItems->first();
    QList<std::optional<nv::KutaMatchItemDto>> items;
    for (int family = 0; items.size() < 38; ++family) {
        const int variants = family % 3 == 2 ? 1 : (family % 3 == 0 ? 3 : 2);
        for (int v = 0; v < variants && items.size() < 38; ++v) {
            nv::KutaMatchItemDto item = model;
            item.key = QStringLiteral("k%1_%2").arg(family).arg(v);
            item.displayName = QStringLiteral("Kuta %1").arg(family);
            item.isPrimaryRow = v == 0;
            item.tradition = nv::KutaTradition(v % 3);
            item.result = nv::KutaResultLevel((family + v) % 5);
            items << item;
        }
    }
    answer.kuta->orderedItems = items;
    return nv::CalcWire::encode(answer);
}

void settle(const MarriageWorkspaceViewModel& vm) {
    do {
        QThreadPool::globalInstance()->waitForDone();
        QApplication::processEvents();
    } while (vm.isCalculating());
}

// The view inside a window of its own, as the main window holds it: the theme's style sheet sits on the
// window, so the view's widgets are styled by it and by the view's own rules, as the user sees them.
struct OpenView {
    std::shared_ptr<nv::test::FakeCalcService> service = std::make_shared<nv::test::FakeCalcService>();
    std::unique_ptr<MarriageWorkspaceViewModel> vm;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    MarriageWorkspaceView* view = nullptr;

    OpenView() {
        const QByteArray body = answer38();
        service->wireAnswer = [body](const QString&, const QByteArray&) { return std::optional(body); };
        nv::CalcServices::setCurrent(service);
        vm = std::make_unique<MarriageWorkspaceViewModel>();
        auto* frame = new QVBoxLayout(window.get());
        frame->setContentsMargins(0, 0, 0, 0);
        view = new MarriageWorkspaceView(vm.get());
        frame->addWidget(view);
        window->resize(1400, 900);
        window->show();
        settle(*vm);
        QApplication::processEvents();
    }
};

void BM_ApplyAnswerToOpenView(benchmark::State& state) {
    OpenView open;
    for (auto _ : state) {
        open.vm->applyDualData(MarriageWorkspaceViewModel::defaultPair());
        settle(*open.vm);
        open.view->layout()->activate();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ApplyAnswerToOpenView)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ShowAllVariants(benchmark::State& state) {
    OpenView open;
    for (auto _ : state) {
        open.vm->setShowAllVariants(true);
        open.view->layout()->activate();
        QApplication::processEvents();
        state.PauseTiming();
        open.vm->setShowAllVariants(false);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowAllVariants)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The first switch after an answer, when the cards have not shown their variants yet and build them.
void BM_ShowAllVariantsOnNewAnswer(benchmark::State& state) {
    OpenView open;
    for (auto _ : state) {
        state.PauseTiming();
        open.vm->setShowAllVariants(false);
        open.vm->applyDualData(MarriageWorkspaceViewModel::defaultPair());
        settle(*open.vm);
        QApplication::processEvents();
        state.ResumeTiming();
        open.vm->setShowAllVariants(true);
        open.view->layout()->activate();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ShowAllVariantsOnNewAnswer)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return nv::bench::runWindowBenchmarks(argc, argv);
}
