/*
 * Checks what unregistering a cancellation callback guarantees: while it runs on another thread,
 * before its turn, and from inside itself.
 */
#include "NvTest.h"

#include "Core/Async/CancellationToken.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace nv;
using namespace std::chrono_literals;

class CancellationTokenTest : public QObject {
    Q_OBJECT
private slots:
    // Callbacks point into the frames of operations that may finish meanwhile: once unregistering
    // returns, the callback is neither running nor ever going to run.
    void unregisteringWaitsForACallbackRunningElsewhere() {
        CancellationSource source;
        std::atomic<bool> entered{false}, left{false};
        auto registration = std::make_unique<CancellationRegistration>(source.token().onCancel([&] {
            entered = true;
            std::this_thread::sleep_for(100ms);
            left = true;
        }));
        std::thread canceller([&] { source.cancel(); });
        // Waits until the callback has started, so that the reset below meets it while it sleeps.
        // If the reset did not wait for it, left would still be false.
        while (!entered)
            std::this_thread::yield();
        registration.reset();
        QVERIFY(left);
        canceller.join();
    }

    void aRegistrationRemovedBeforeItsTurnNeverRuns() {
        CancellationSource source;
        bool secondRan = false;
        // Declared before the first callback, which captures it by reference and uses it when
        // cancel() runs. The test relies on callbacks running in the order of registration.
        CancellationRegistration second;
        const CancellationRegistration first = source.token().onCancel([&] { second.unregister(); });
        second = source.token().onCancel([&] { secondRan = true; });
        source.cancel();
        QVERIFY(!secondRan);
    }

    void aCallbackMayRemoveItself() {
        CancellationSource source;
        int runs = 0;
        CancellationRegistration self;
        self = source.token().onCancel([&] {
            ++runs;
            // Waiting for the running callback here would block forever, since it would wait for
            // itself.
            self.unregister();
        });
        source.cancel();
        // A second cancel must not run the callback again.
        source.cancel();
        QCOMPARE(runs, 1);
    }
};

NV_TEST_CLASS(CancellationTokenTest)
#include "CancellationTokenTest.moc"
