/*
 * Checks that coroutines awaiting one RenewalGate get its slot one at a time: three tasks log to a
 * shared list while the event loop runs them.
 */
#include "NvTest.h"

#include "../AwaitInTest.h"
#include "Services/Calculation/Account/RenewalGate.h"

#include <QStringList>

using namespace nv;
using namespace std::chrono_literals;

class RenewalGateTest : public QObject {
    Q_OBJECT
private slots:
    // Holders follow one another in order; a waiter cancelled in the queue leaves it without the slot.
    void oneHolderAtATimeAndCancelledWaitersLeave() {
        RenewalGate gate;
        QStringList order;
        int done = 0;
        auto hold = [&](QString name, CancellationToken token) -> QCoro::Task<void> {
            try {
                // The slot lives to the end of the try block and is given up there, so "a-" is
                // logged before c can get it and log "c+".
                const RenewalGate::Slot slot = co_await gate.acquireAsync(token);
                order << name + "+";
                co_await nv::test::sleepFor(30ms);
                order << name + "-";
            } catch (const OperationCanceledError&) {
                order << name + " cancelled";
            }
            ++done;
        };
        CancellationSource cancelB;
        const QCoro::Task<void> a = hold("a", {});
        const QCoro::Task<void> b = hold("b", cancelB.token());
        const QCoro::Task<void> c = hold("c", {});
        // At 5 ms a is still in its 30 ms sleep with the slot, so "b cancelled" lands between "a+"
        // and "a-".
        nv::test::later(5ms, [&] { cancelB.cancel(); });
        QTRY_COMPARE_WITH_TIMEOUT(done, 3, 5000);
        QCOMPARE(order, (QStringList{"a+", "b cancelled", "a-", "c+", "c-"}));
        QVERIFY(!gate.isHeld());
    }
};

NV_TEST_CLASS(RenewalGateTest)
#include "RenewalGateTest.moc"
