#pragma once

// The stand-in server inside a benchmark's process, and the program's gateway to it through a transport
// that notes when each request left and its answer came back, so a benchmark can time from the first
// answer's arrival and report the server's own time beside its figures.

#include "FrameClock.h"

#include "DevServer.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Http/ApiKeyTransport.h"
#include "Services/Calculation/Http/HttpClient.h"
#include "Services/Calculation/Http/QtHttpTransport.h"

#include <QList>
#include <QUrl>

#include <memory>

namespace bench {

class TimedTransport final : public nv::HttpTransport {
public:
    struct Exchange {
        QString path;
        qint64 sent = 0;
        qint64 answered = 0;
    };
    QList<Exchange> exchanges;

    QCoro::Task<nv::HttpResponse> send(nv::HttpRequest request, nv::CancellationToken token) override {
        const qsizetype index = exchanges.size();
        exchanges.append({request.url.path(), nowNs(), -1});
        nv::HttpResponse response = co_await m_inner.send(std::move(request), std::move(token));
        exchanges[index].answered = nowNs();
        co_return response;
    }

    /// The first answer that came back after `since`; null when none did.
    [[nodiscard]] const Exchange* firstAnswerAfter(qint64 since) const {
        const Exchange* first = nullptr;
        for (const Exchange& e : exchanges)
            if (e.sent >= since && e.answered >= 0 && (!first || e.answered < first->answered))
                first = &e;
        return first;
    }

private:
    nv::QtHttpTransport m_inner;
};

/// The stand-in server on a free loopback port with a benchmark key.
class ServedAnswers {
public:
    ServedAnswers() {
        nv::devserver::ServerConfig config;
        config.port = 0;
        config.apiKey = "bench-key";
        m_server = std::make_unique<nv::devserver::DevServer>(config);
        m_url = QStringLiteral("http://127.0.0.1:%1").arg(m_server->start());
    }
    ~ServedAnswers() {
        nv::CalcServices::setCurrent(nullptr);
        m_server->stop();
    }

    /// A new gateway, with no answer cached, made the program's current one; its transport times every call.
    std::shared_ptr<TimedTransport> freshGateway() {
        auto timed = std::make_shared<TimedTransport>();
        auto keyed = std::make_shared<nv::ApiKeyTransport>(QStringLiteral("bench-key"), timed);
        nv::CalcServices::setCurrent(
            std::make_shared<nv::RemoteCalcService>(std::make_shared<nv::HttpClient>(QUrl(m_url), keyed)));
        return timed;
    }

    [[nodiscard]] nv::devserver::DevServer& server() { return *m_server; }

private:
    std::unique_ptr<nv::devserver::DevServer> m_server;
    QString m_url;
};

} // namespace bench
