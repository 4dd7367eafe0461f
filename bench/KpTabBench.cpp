// The KP tab as the main window shows it (toolbar over the view, 1280 by 800), offscreen, with a
// calculation service that answers at once. Its first show (the three dashboards, the shown one building
// its widgets, and the toolbar) is what opening the tab costs: target (median) under 250 ms. Page Down in
// the horary section (the question an hour on, the toolbar's moment and the dashboard redrawn) is what a
// step costs once the server has answered: target under 40 ms. A switch between the birth and horary
// sections (the other dashboard shown and drawn, the toolbar following): target under 60 ms.

#include "KpAnswers.h"
#include "WindowBenchMain.h"

#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "Views/Horoscope/KpToolbar.h"
#include "Views/Horoscope/KpView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

/// The toolbar over the view, as the main window stacks them.
struct Tab {
    explicit Tab(nv::ui::KpViewModel* vm) {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        toolbar = new nv::ui::KpToolbar;
        toolbar->setViewModel(vm);
        view = new nv::ui::KpView;
        view->setViewModel(vm);
        column->addWidget(toolbar);
        column->addWidget(view, 1);
        window.resize(1280, 800);
        window.show();
    }
    QWidget window;
    nv::ui::KpToolbar* toolbar = nullptr;
    nv::ui::KpView* view = nullptr;
};

/// A KP view model whose horary section holds question 7 and is shown.
std::unique_ptr<nv::ui::KpViewModel> askedQuestion() {
    auto vm = std::make_unique<nv::ui::KpViewModel>(&bench::fixedClock);
    vm->castHoraryQuestion(7, bench::fixedClock(), std::nullopt);
    settle();
    return vm;
}

void BM_KpTabFirstShow(benchmark::State& state) {
    nv::CalcServices::setCurrent(std::make_shared<bench::AnsweringService>());
    const auto vm = askedQuestion();
    if (!vm->horaryDashboard()->hasData()) {
        state.SkipWithError("the horary answer was not applied");
        return;
    }
    for (auto _ : state) {
        auto tab = std::make_unique<Tab>(vm.get());
        QApplication::processEvents();
        benchmark::DoNotOptimize(tab->window.grab());
        state.PauseTiming();
        tab.reset();
        settle();
        state.ResumeTiming();
    }
    nv::CalcServices::setCurrent(nullptr);
}
BENCHMARK(BM_KpTabFirstShow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_KpTabPageDown(benchmark::State& state) {
    nv::CalcServices::setCurrent(std::make_shared<bench::AnsweringService>());
    const auto vm = askedQuestion();
    Tab tab(vm.get());
    QApplication::setActiveWindow(&tab.window);
    tab.view->setFocus();
    settle();
    const nv::DateTime before = vm->horaryDateTime();
    for (auto _ : state) {
        QTest::keyClick(tab.view, Qt::Key_PageDown);
        QApplication::processEvents();
        benchmark::DoNotOptimize(tab.window.grab());
    }
    if (vm->horaryDateTime() == before)
        state.SkipWithError("Page Down did not step the question");
    nv::CalcServices::setCurrent(nullptr);
}
BENCHMARK(BM_KpTabPageDown)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_KpTabSectionSwitch(benchmark::State& state) {
    nv::CalcServices::setCurrent(std::make_shared<bench::AnsweringService>());
    const auto vm = askedQuestion();
    Tab tab(vm.get());
    settle();
    // Birth and horary in turn (the Horary button would ask a question); both dashboards have been shown
    // once before the clock runs.
    for (int section : {0, 1}) {
        vm->selectSection(section);
        settle();
    }
    int next = 0;
    for (auto _ : state) {
        vm->selectSection(next++ % 2);
        QApplication::processEvents();
        benchmark::DoNotOptimize(tab.window.grab());
    }
    if (!tab.toolbar->sectionButtons().at(next % 2 == 0 ? 1 : 0)->isChecked())
        state.SkipWithError("the toolbar did not follow the section");
    nv::CalcServices::setCurrent(nullptr);
}
BENCHMARK(BM_KpTabSectionSwitch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return nv::bench::runWindowBenchmarks(argc, argv, "KP tab",
                                          {{"BM_KpTabFirstShow", "first show of the tab", 250.0},
                                           {"BM_KpTabPageDown", "Page Down in the horary section", 40.0},
                                           {"BM_KpTabSectionSwitch", "a section switch", 60.0}});
}
