#pragma once

#include "Core/Async/CancellationToken.h"
#include "Core/Async/FailureText.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Messaging/Messenger.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace nv::ui {

/// The one request a view model keeps in flight: each start cancels the one before, only the reply of
/// the latest is applied, and any failure but a cancellation goes to the status bar.
class LatestRun {
public:
    LatestRun() = default;
    LatestRun(const LatestRun&) = delete;
    LatestRun& operator=(const LatestRun&) = delete;
    ~LatestRun() { cancel(); }

    void cancel() {
        if (m_source)
            m_source->cancel();
    }

    /// The status text of a failure, from the failure's own text.
    using StatusText = std::function<QString(const QString& failure)>;

    /// `call(service, token)` sends the request to the current calculation service (at once) and gives
    /// the awaited reply; `apply(reply)` runs only while `owner` lives and this run is still the latest.
    /// A failure's status text is `statusText` of the failure's text.
    template <class T, class Call, class Apply>
    QCoro::Task<void> start(QObject* owner, StatusText statusText, Call call, Apply apply) {
        cancel();
        auto source = std::make_shared<CancellationSource>();
        m_source = source;
        return run<T>(QPointer<QObject>(owner), std::move(source), std::move(statusText), std::move(call),
                      std::move(apply));
    }

private:
    template <class T, class Call, class Apply>
    static QCoro::Task<void> run(QPointer<QObject> owner, std::shared_ptr<CancellationSource> source,
                                 StatusText statusText, Call call, Apply apply) {
        std::optional<T> reply;
        std::exception_ptr failure;
        try {
            // Held for the whole exchange: the process-wide service may be replaced meanwhile.
            const std::shared_ptr<ICalcService> service = CalcServices::current();
            reply = co_await call(*service, source->token());
        } catch (...) {
            failure = std::current_exception();
        }
        // A superseded run may still end with a server's answer or error: neither is shown.
        if (!owner || source->isCancellationRequested())
            co_return;
        if (failure) {
            if (!FailureText::isCancellation(failure))
                Messenger::instance().send(UpdateStatusBarMessage{statusText(FailureText::of(failure))});
            co_return;
        }
        apply(std::move(*reply));
    }

    std::shared_ptr<CancellationSource> m_source;
};

} // namespace nv::ui
