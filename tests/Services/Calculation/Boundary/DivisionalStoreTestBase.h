#pragma once

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Boundary/VargaStore.h"
#include "Services/Calculation/Http/FakeHttpTransport.h"
#include "Services/Localization/LocalizationService.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>

namespace nv::test {

/// What the divisional store tests share: the process's calculation service over a fake server that
/// answers after a short while, and what the stores announced meanwhile.
class DivisionalStoreTestBase : public QObject {
protected:
    std::shared_ptr<FakeHttpTransport> m_server;
    QStringList m_failures;
    QList<std::shared_ptr<const ChartDto>> m_loaded;

    void listen() {
        connect(&VargaStore::events(), &VargaStoreEvents::failed, this,
                [this](QString t) { m_failures << t; });
        connect(&VargaStore::events(), &VargaStoreEvents::loaded, this,
                [this](std::shared_ptr<const ChartDto> c) { m_loaded << c; });
    }

    // The delay lets a test ask again while the fetch is still under way.
    void serve(const QByteArray& answer) {
        LocalizationService::apply(QStringLiteral("en"));
        m_server = std::make_shared<FakeHttpTransport>();
        m_server->setResponder([answer](const HttpRequest&) {
            FakeHttpTransport::Answer a = FakeHttpTransport::Answer::json(answer);
            a.delay = std::chrono::milliseconds(20);
            return a;
        });
        CalcServices::setCurrent(std::make_shared<RemoteCalcService>(
            std::make_shared<HttpClient>(QUrl(QStringLiteral("http://127.0.0.1:5080/")), m_server)));
        m_failures.clear();
        m_loaded.clear();
    }

    static void stopServing() { CalcServices::setCurrent(nullptr); }
};

} // namespace nv::test
