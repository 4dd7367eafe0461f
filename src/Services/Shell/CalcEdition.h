#pragma once

#include "Services/Calculation/Http/HttpClient.h"
#include "Services/Shell/BuildMetadata.h"

#include <functional>
#include <memory>

namespace nv {

class AccountClient;
class AccountTokenStore;

/// Configures the process's one calculation client from the environment: the server address
/// (`NV_API_URL`, then the build's "NvApiUrl", then the local stand-in), and either a fixed key
/// (`NV_API_KEY`) or a cloud account with its sign-in.
class CalcEdition {
public:
    static constexpr std::chrono::milliseconds AccountTimeLimit{30'000};
    static constexpr std::chrono::milliseconds CalculationTimeLimit{120'000};
    /// The last resort: the stand-in server on this computer.
    static inline const QString localDefault = QStringLiteral("http://127.0.0.1:5080");

    /// What configuring builds; `account` and `accountHttp` are none in API-key mode.
    struct Clients {
        std::shared_ptr<HttpClient> calculationHttp;
        std::shared_ptr<HttpClient> accountHttp;
        std::shared_ptr<AccountClient> account;
    };
    using TransportFactory = std::function<std::shared_ptr<HttpTransport>()>;

    /// The server base address text, unchanged from the first source that is set.
    [[nodiscard]] static QString apiUrl(const BuildMetadata& metadata = BuildMetadata::program());

    /// Builds the clients over fresh plain transports from `plainTransport`. Throws
    /// std::invalid_argument (a message for the user) when the address is not an absolute http(s)
    /// address, or plain http to another computer.
    [[nodiscard]] static Clients build(const BuildMetadata& metadata, const TransportFactory& plainTransport,
                                       std::shared_ptr<AccountTokenStore> store);

    /// Builds the clients over the network with the default account file and installs them:
    /// `CalcServices::current()` and, in account mode, `AccountSession::client()`. Throws as `build`.
    static void configure();
};

} // namespace nv
