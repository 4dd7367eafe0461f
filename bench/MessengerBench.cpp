/*
 * Subscribes the recipients to one messenger and then times the sends alone, because the whole
 * set-up runs before the timed loop.
 */
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Messaging/Messenger.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

// One send reaching 1,000 live recipients: the cost every status line or chart notice pays.
static void BM_SendToThousandRecipients(benchmark::State& state) {
    nv::Messenger messenger;
    std::vector<std::unique_ptr<QObject>> recipients;
    long long delivered = 0;
    for (int i = 0; i < state.range(0); ++i) {
        // The messenger is given a raw pointer, so this vector is what owns the recipients and
        // keeps them alive through the loop.
        recipients.push_back(std::make_unique<QObject>());
        messenger.subscribe<nv::UpdateStatusBarMessage>(
            recipients.back().get(), [&delivered](const nv::UpdateStatusBarMessage&) { ++delivered; });
    }
    const nv::UpdateStatusBarMessage message{QStringLiteral("Ready")};
    for (auto _ : state)
        messenger.send(message);
    benchmark::DoNotOptimize(delivered);
    // Counts deliveries, not sends: 50 iterations over 1,000 recipients report 50,000 items, so
    // the rate is per recipient.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SendToThousandRecipients)->Arg(1000);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
