/*
 * Checks change notification in a view model, synchronous and asynchronous commands, and
 * cancellation tokens. The commands report failures through a process-wide error handler or, when
 * none is set, as a status bar message through the Messenger singleton, so init resets both before
 * each test. The asynchronous tests start a coroutine that sleeps on a timer and then let the Qt
 * event loop run until it has finished.
 */
#include "NvTest.h"

#include "Core/Async/CancellationToken.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Kit/AsyncCommand.h"
#include "ViewModels/ViewModelBase.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <stdexcept>

using namespace nv;
using namespace nv::ui;
using namespace std::chrono_literals;

namespace {
class SampleViewModel : public ViewModelBase
{
    Q_OBJECT
public:
    int count() const { return m_count; }
    // Returns whether the value really changed: going from 0 to 3 gives true, and setting 3 again
    // gives false with no signal.
    bool setCount(int value) { return setField(m_count, value, "count", &SampleViewModel::countChanged); }
signals:
    void countChanged();

private:
    int m_count = 0;
};

// The timer is a local of the coroutine, so it lives in the coroutine frame and survives the
// suspension until it fires.
QCoro::Task<void> sleepFor(std::chrono::milliseconds ms)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}
} // namespace

class CommandTest : public QObject
{
    Q_OBJECT
private slots:
    // Handlers in these tests capture locals by reference. One left registered would refer to a
    // dead stack frame when the next test runs.
    void init()
    {
        Messenger::instance().reset();
        Command::setErrorHandler({});
    }

    void viewModelNotifiesOnlyOnRealChange()
    {
        SampleViewModel vm;
        QSignalSpy changing(&vm, &ViewModelBase::propertyChanging);
        QSignalSpy changed(&vm, &ViewModelBase::propertyChanged);
        QSignalSpy own(&vm, &SampleViewModel::countChanged);
        QVERIFY(vm.setCount(3));
        QVERIFY(!vm.setCount(3));
        QCOMPARE(changing.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(own.count(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QString("count"));
    }

    void commandFollowsCanExecute()
    {
        bool allowed = false;
        int runs = 0;
        // The action adds its parameter, so runs is a sum: one accepted execute(5) gives 5 and a
        // refused one leaves 0.
        Command command([&](const QVariant& p) { runs += p.toInt(); }, [&](const QVariant&) { return allowed; });
        command.execute(5);
        QCOMPARE(runs, 0);
        allowed = true;
        QSignalSpy spy(&command, &Command::canExecuteChanged);
        command.notifyCanExecuteChanged();
        QCOMPARE(spy.count(), 1);
        command.execute(5);
        QCOMPARE(runs, 5);
    }

    void throwingCommandIsReportedInTheStatusBar()
    {
        QObject sink;
        QString status;
        Messenger::instance().subscribe<UpdateStatusBarMessage>(&sink,
                                                                [&](const UpdateStatusBarMessage& m) { status = m.value; });
        // init left the error handler empty, so the exception text goes to the status bar with the
        // "Error: " prefix.
        Command command([](const QVariant&) { throw std::runtime_error("disk full"); });
        command.execute();
        QCOMPARE(status, QString("Error: disk full"));
    }

    void asyncCommandIsDisabledWhileRunning()
    {
        int started = 0;
        AsyncCommand command([&](const QVariant&) -> QCoro::Task<void> {
            // Counted before the first suspension, so the value is already there when execute
            // returns.
            ++started;
            co_await sleepFor(50ms);
        });
        QSignalSpy canExecute(&command, &Command::canExecuteChanged);
        QVERIFY(command.canExecute());
        command.execute();
        QVERIFY(command.isRunning());
        QVERIFY(!command.canExecute());
        command.execute(); // ignored while the first run is in progress
        QCOMPARE(started, 1);
        QTRY_VERIFY(!command.isRunning());
        QVERIFY(command.canExecute());
        // One signal for entering the running state and one for leaving it; the ignored second
        // execute adds none.
        QCOMPARE(canExecute.count(), 2);
    }

    void throwingTaskIsReportedAndDoesNotEndTheProcess()
    {
        QStringList errors;
        Command::setErrorHandler([&](const QString& text) { errors << text; });
        // The exception is thrown after a suspension, so it surfaces from the event loop, where
        // the caller of execute is no longer on the stack to catch it.
        AsyncCommand command([](const QVariant&) -> QCoro::Task<void> {
            co_await sleepFor(10ms);
            throw std::runtime_error("server gone");
        });
        command.execute();
        QTRY_VERIFY(!command.isRunning());
        // A custom handler receives the bare exception text, without the status bar's "Error: "
        // prefix.
        QCOMPARE(errors, QStringList({"server gone"}));
        QVERIFY(command.canExecute());
    }

    void commandDestroyedWhileRunningIsSafe()
    {
        QStringList errors;
        Command::setErrorHandler([&](const QString& text) { errors << text; });
        bool finished = false;
        // A coroutine lambda reaches its captures through the lambda object, which is not copied
        // into the coroutine frame. The callable therefore has to outlive the deleted command
        // until the task ends.
        auto* command = new AsyncCommand([&](const QVariant&) -> QCoro::Task<void> {
            co_await sleepFor(20ms);
            finished = true;
        });
        command->execute();
        delete command;
        // Waiting here also keeps finished alive until the coroutine has written to it.
        QTRY_VERIFY(finished);
        QVERIFY(errors.isEmpty());
    }

    void cancellationRunsCallbacksOnce()
    {
        CancellationSource source;
        auto token = source.token();
        int calls = 0;
        // The returned registration has to be held, since dropping it removes the callback, as
        // droppedRegistrationIsNotCalled shows.
        auto registration = token.onCancel([&] { ++calls; });
        QVERIFY(!token.isCancellationRequested());
        source.cancel();
        source.cancel();
        QCOMPARE(calls, 1);
        QVERIFY(token.isCancellationRequested());
        QVERIFY_THROWS_EXCEPTION(OperationCanceledError, token.throwIfCancellationRequested());
        // Registering after the cancel runs at once.
        auto late = token.onCancel([&] { ++calls; });
        // One call from the cancel and one from the late registration.
        QCOMPARE(calls, 2);
    }

    void droppedRegistrationIsNotCalled()
    {
        CancellationSource source;
        int calls = 0;
        {
            auto registration = source.token().onCancel([&] { ++calls; });
        }
        source.cancel();
        QCOMPARE(calls, 0);
        // A default token has no source behind it, so it can never become cancelled.
        QVERIFY(!CancellationToken().canBeCanceled());
        QVERIFY(!CancellationToken().isCancellationRequested());
    }
};

NV_TEST_CLASS(CommandTest)
#include "CommandTest.moc"
