/*
 * Checks how a pending calculation and a new one are chained into a single task. While the pending
 * one runs, the chain ends only after both have ended, and an error outranks a cancellation. A
 * pending task that has already finished is ignored, even if it failed. The coroutines start as
 * soon as they are called, so their delays run side by side and decide which ends first.
 */
#include "NvTest.h"

#include "AwaitInTest.h"

#include "Core/Async/CancellationToken.h"
#include "Services/Calculation/Api/PendingCalculations.h"

using namespace nv;
using namespace nv::test;
using namespace std::chrono_literals;

namespace {
// The flag is held by reference and must outlive the task.
QCoro::Task<void> finishAfter(std::chrono::milliseconds ms, bool& finished) {
    co_await sleepFor(ms);
    finished = true;
}

QCoro::Task<void> failAfter(std::chrono::milliseconds ms) {
    co_await sleepFor(ms);
    throw std::runtime_error("Dasa failed");
}

QCoro::Task<void> cancelledAfter(std::chrono::milliseconds ms) {
    co_await sleepFor(ms);
    throw OperationCanceledError();
}

QCoro::Task<void> failedAtOnce() {
    throw std::runtime_error("already failed");
    // Never reached, but it makes the function a coroutine, so the exception is stored in the task
    // instead of leaving the call.
    co_return;
}
} // namespace

class PendingCalculationsTest : public QObject {
    Q_OBJECT
private slots:
    void finishedPendingGivesTheNewTaskItself() {
        // Even a pending task that failed is done with: only the new task counts.
        bool nextDone = false;
        QCoro::Task<void> chained = PendingCalculations::chain(failedAtOnce(), finishAfter(20ms, nextDone));
        QVERIFY(!failureOf(std::move(chained)));
        QVERIFY(nextDone);
    }

    void runningPendingIsWaitedFor() {
        bool pendingDone = false, nextDone = false;
        QCoro::Task<void> chained =
            PendingCalculations::chain(finishAfter(500ms, pendingDone), finishAfter(10ms, nextDone));
        // 40 ms lies between the two delays: the new task (10 ms) is done and the pending one (500
        // ms) is not.
        awaitTask(sleepFor(40ms));
        QVERIFY(nextDone);
        QVERIFY(!chained.isReady());
        QVERIFY(!failureOf(std::move(chained)));
        QVERIFY(pendingDone);
    }

    void errorOutranksCancellation_data() {
        QTest::addColumn<bool>("pendingFails");
        QTest::addColumn<bool>("nextFails");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pending cancelled, next failed") << false << true << "error";
        QTest::newRow("pending failed, next cancelled") << true << false << "error";
        QTest::newRow("both cancelled") << false << false << "cancelled";
    }

    void errorOutranksCancellation() {
        QFETCH(bool, pendingFails);
        QFETCH(bool, nextFails);
        QFETCH(QString, expected);
        // False means cancelled, not successful. The new task ends first, at 10 ms, so in the
        // first row its error must survive the cancellation that follows at 30 ms.
        QCoro::Task<void> pending = pendingFails ? failAfter(30ms) : cancelledAfter(30ms);
        QCoro::Task<void> next = nextFails ? failAfter(10ms) : cancelledAfter(10ms);
        const std::exception_ptr failure =
            failureOf(PendingCalculations::chain(std::move(pending), std::move(next)));
        if (expected == QLatin1String("error"))
            QCOMPARE(messageIf<std::runtime_error>(failure), QStringLiteral("Dasa failed"));
        else
            QVERIFY(isA<OperationCanceledError>(failure));
    }
};

NV_TEST_CLASS(PendingCalculationsTest)
#include "PendingCalculationsTest.moc"
