#pragma once

// The program's real HTTP transport, keeping every path asked, its body and the answer, so end-to-end
// tests can say which server calls a screen made.

#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Shell/BuildMetadata.h"
#include "Services/Shell/CalcEdition.h"

#include <QList>

namespace nv::test {

class RecordingTransport final : public HttpTransport {
public:
    struct Exchange {
        QString path;
        QByteArray body;
        QByteArray answer;
    };
    QList<Exchange> exchanges;

    QCoro::Task<HttpResponse> send(HttpRequest request, CancellationToken token) override {
        const QString path = request.url.path();
        const QByteArray body = request.body;
        HttpResponse response = co_await m_inner.send(std::move(request), std::move(token));
        exchanges.append({path, body, response.body});
        co_return response;
    }

    [[nodiscard]] QList<Exchange> to(const char* path) const {
        QList<Exchange> found;
        for (const Exchange& e : exchanges)
            if (e.path == QLatin1String(path))
                found << e;
        return found;
    }

private:
    QtHttpTransport m_inner;
};

/// Makes the program's gateway, as the build configures it, send every call through `transport`.
inline void useRecordingGateway(const std::shared_ptr<RecordingTransport>& transport) {
    const CalcEdition::Clients clients = CalcEdition::build(
        BuildMetadata::program(), [transport] { return transport; }, AccountTokenStore::makeDefault());
    CalcServices::setCurrent(std::make_shared<RemoteCalcService>(clients.calculationHttp));
}

} // namespace nv::test
