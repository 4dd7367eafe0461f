/*
 * Chooses the server address and the way calculation requests are authorised, then installs the
 * resulting clients for the process. A key in the environment gives a single keyed client; without
 * one, an account client is built and calculation requests travel through its handler. The
 * building is kept apart from the installing, so build can run with other transports and another
 * token store.
 */
#include "Services/Shell/CalcEdition.h"

#include "Services/Calculation/Account/AccountClient.h"
#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Http/ApiKeyTransport.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Shell/AccountSession.h"

namespace nv {

QString CalcEdition::apiUrl(const BuildMetadata& metadata) {
    const QString fromEnvironment = qEnvironmentVariable("NV_API_URL");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return metadata.value(QStringLiteral("NvApiUrl")).value_or(localDefault);
}

CalcEdition::Clients CalcEdition::build(const BuildMetadata& metadata, const TransportFactory& plainTransport,
                                        std::shared_ptr<AccountTokenStore> store) {
    const QUrl base(apiUrl(metadata));
    // Checked before anything is built, so a refused address leaves nothing half made.
    HttpClient::checkBaseAddress(base);

    Clients clients;
    const QString key = qEnvironmentVariable("NV_API_KEY");
    // A key of white space only counts as no key and selects account mode.
    if (key.trimmed().isEmpty()) {
        clients.accountHttp = std::make_shared<HttpClient>(base, plainTransport(), AccountTimeLimit);
        clients.account = std::make_shared<AccountClient>(clients.accountHttp, std::move(store));
        // The handler passes calculation requests on to a plain transport of its own, separate
        // from the one accountHttp uses, and needs it before calculationHttp sends anything.
        clients.account->handler()->setInner(plainTransport());
        clients.calculationHttp =
            std::make_shared<HttpClient>(base, clients.account->handler(), CalculationTimeLimit);
    } else {
        auto keyed = std::make_shared<ApiKeyTransport>(key, plainTransport());
        clients.calculationHttp = std::make_shared<HttpClient>(base, std::move(keyed), CalculationTimeLimit);
    }
    return clients;
}

void CalcEdition::configure() {
    const Clients clients = build(
        BuildMetadata::program(), [] { return std::make_shared<QtHttpTransport>(); },
        AccountTokenStore::makeDefault());
    CalcServices::setCurrent(std::make_shared<RemoteCalcService>(clients.calculationHttp));
    // In API-key mode this stores null, which AccountSession reads as no account.
    AccountSession::setClient(clients.account);
}

} // namespace nv
