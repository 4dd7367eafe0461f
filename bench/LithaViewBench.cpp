// Litha view budgets, offscreen, with the toolbar over the view as the main window stacks them: 5,000
// muhurtha rows handed to the view and laid out, under 150 ms median; a language switch with those rows
// shown, under 50 ms median (the search it starts again is held, as a slow server would hold it).

#include "WindowBenchMain.h"

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/ICalcService.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "ViewModels/Litha/LithaWorkspaceViewModel.h"
#include "Views/Litha/LithaToolbar.h"
#include "Views/Litha/LithaWorkspaceView.h"

#include <QApplication>
#include <QCoro/QCoroFuture>
#include <QPromise>
#include <QVBoxLayout>

namespace {

constexpr int rowCount = 5000;

// The variant changes the text between two sets of equal size: odd variants carry Sinhala
// nakshatra names, and the thithi text ends in the number. Texts are filled from the index on
// their own, not formatted from startLocal: row 13 reads 2026-2-14, 13:15.
QList<nv::MuhurthaResultRowDto> rows(int variant) {
    QList<nv::MuhurthaResultRowDto> list;
    list.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i) {
        nv::MuhurthaResultRowDto row;
        // Integer division puts four rows in a row on one day, so 5,000 rows span 1,250 days in
        // ascending order.
        row.startLocal =
            nv::DateTime(nv::DateTime::TicksPerDay * (739'000 + i / 4), nv::DateTime::Kind::Unspecified);
        row.endLocal = row.startLocal;
        row.startDateText = QStringLiteral("2026-%1-%2").arg(1 + i % 12).arg(1 + i % 28);
        row.startTimeText = QStringLiteral("%1:15").arg(i % 24, 2, 10, QLatin1Char('0'));
        row.endDateText = row.startDateText;
        row.endTimeText = QStringLiteral("%1:45").arg(i % 24, 2, 10, QLatin1Char('0'));
        row.durationText = QStringLiteral("0h 30m");
        row.weekdayText = QStringLiteral("Tuesday (Kuja)");
        row.nakshatraText = variant % 2 ? QStringLiteral("අස්විද") : QStringLiteral("Ashwini");
        row.dinaSrudhiText = QStringLiteral("Siddhi");
        row.thithiPakshaText = QStringLiteral("Pura");
        row.thithiNameText = QStringLiteral("Panchami %1").arg(variant);
        row.thithiSrudhiText = QStringLiteral("Amrita");
        row.karanaText = QStringLiteral("Bava");
        row.yogaText = QStringLiteral("Siddha");
        row.dagdaText = QString();
        row.horaText = QStringLiteral("Jupiter");
        row.specialStatusText = QStringLiteral("Auspicious (Suba)");
        list << row;
    }
    return list;
}

/// Answers each search at once with the rows it is given, or holds it for good.
class ReadyService : public nv::ICalcService {
public:
    QList<nv::MuhurthaResultRowDto> answer;
    // Read once, when a search starts: clearing it later does not release a search that is already
    // waiting.
    bool hold = false;

    // Charts get a null result and wire calls an empty optional, both without suspending; only the
    // search below carries data.
    QCoro::Task<std::shared_ptr<const nv::TathKalaCalculationResult>>
    calculateChartAsync(nv::TathKalaCalculationRequest, Settings, nv::CancellationToken) override {
        co_return std::shared_ptr<const nv::TathKalaCalculationResult>();
    }
    QCoro::Task<std::optional<QByteArray>> postWireAsync(QString, QByteArray,
                                                         nv::CancellationToken) override {
        co_return std::nullopt;
    }
    QCoro::Task<QList<nv::MuhurthaResultRowDto>> searchMuhurthasAsync(nv::MuhurthaSearchOptions, Settings,
                                                                      std::function<void(double)>,
                                                                      nv::CancellationToken) override {
        // Nothing finishes this promise while the service lives, so the coroutine stays suspended
        // here and its caller gets no rows.
        if (hold)
            co_await m_never.future();
        // Returns a copy, as a member is not moved from implicitly, so a repeated search finds the
        // same rows.
        co_return answer;
    }

private:
    QPromise<void> m_never;
};

// Member order matters: window is declared after vm and so destroyed first, taking with it the
// toolbar and view that were given a pointer to vm. The service is installed in the constructor
// body, after vm has been constructed.
struct Module {
    std::shared_ptr<ReadyService> service = std::make_shared<ReadyService>();
    nv::ui::LithaWorkspaceViewModel vm;
    QWidget window;
    Module() {
        nv::CalcServices::setCurrent(service);
        auto* stack = new QVBoxLayout(&window);
        stack->addWidget(new nv::ui::LithaToolbar(&vm));
        stack->addWidget(new nv::ui::LithaWorkspaceView(&vm), 1);
        window.resize(1400, 800);
        window.show();
        QApplication::processEvents();
    }
    void search(int variant) {
        service->answer = rows(variant);
        vm.calculateAsync();
        QApplication::processEvents(); // lays out and paints the table
    }
};

} // namespace

static void BM_FiveThousandMuhurthaRows(benchmark::State& state) {
    Module module;
    int variant = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Building the rows is kept off the clock. The variant rises at each pass, so the view
        // gets rows that differ from those it shows: Sinhala names at 1, Latin at 2.
        module.service->answer = rows(++variant);
        state.ResumeTiming();
        // The task is not awaited; the service answers without waiting for anything, and the event
        // pass that follows is timed with it.
        module.vm.calculateAsync();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FiveThousandMuhurthaRows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

static void BM_LanguageSwitchWithRowsShown(benchmark::State& state) {
    Module module;
    // The rows must arrive before hold is set, or the search would never return and the switches
    // would be timed on a table without them.
    module.search(0);
    module.service->hold = true;
    int switches = 0;
    for (auto _ : state) {
        // The counter is raised first, so pass 1 applies si-LK, pass 2 en, and each later pass
        // changes the language again.
        nv::LocalizationUi::apply(++switches % 2 ? QStringLiteral("si-LK") : QStringLiteral("en"));
        QApplication::processEvents();
    }
    // An odd number of passes ends in Sinhala. Going back to English makes the first switch of the
    // next repetition a real change.
    nv::LocalizationUi::apply(QStringLiteral("en"));
}
BENCHMARK(BM_LanguageSwitchWithRowsShown)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    return nv::bench::runWindowBenchmarks(argc, argv);
}
