#pragma once

#include "Services/Calculation/Http/HttpTransport.h"
#include "Services/Updates/UpdateFeed.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace nv {

/// Where updates come from and go to.
struct UpdateSettings {
    QString feedUrl;
    /// The build's "NvUpdateKey" (base64 Ed25519 public key); empty: updates are checked, never fetched.
    QByteArray publicKey;
    /// The program's folder: an installer leaves the marker here, and a staged package unpacks here.
    QString installFolder;
    /// Where a verified package waits for the program to exit.
    QString stagingFolder;
    QVersionNumber currentVersion;
};

/// The update check: is this an installed copy, does the feed offer a newer version, download it,
/// verify it, and stage it to be applied after the process exits. Lives on the thread that runs it.
class UpdateManager {
public:
    enum class Outcome { NotInstalled, UpToDate, Staged };
    static constexpr std::chrono::milliseconds RequestTimeLimit{30 * 60 * 1000};
    /// The file an installer leaves beside the program; a build tree has none.
    static inline const QString installedMarker = QStringLiteral("nerivale.installed");
    static inline const QString stagedFileName = QStringLiteral("staged.json");

    using TransportFactory = std::function<std::shared_ptr<HttpTransport>()>;

    /// Throws UpdateError when the feed address is unusable.
    explicit UpdateManager(UpdateSettings settings, TransportFactory transport = {});

    [[nodiscard]] bool isInstalledCopy() const;
    /// The newer version the feed offers, or none.
    QCoro::Task<std::optional<UpdateFeed>> checkAsync();
    /// The package bytes, verified against the feed's checksum and the build's key.
    QCoro::Task<QByteArray> downloadAsync(UpdateFeed offer);
    /// Keeps the verified package and its description in the staging folder.
    void stage(const UpdateFeed& offer, const QByteArray& package) const;
    /// All of the above in order. Throws UpdateError (or an HTTP error) at the first failing step.
    QCoro::Task<Outcome> runAsync();

private:
    QCoro::Task<QByteArray> fetchAsync(QUrl address, QString what);

    UpdateSettings m_settings;
    QUrl m_feed;
    TransportFactory m_transport;
};

} // namespace nv
