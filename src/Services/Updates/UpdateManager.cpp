/*
 * Runs the update check as a chain of coroutines: fetch the feed, compare versions, download the
 * package, verify it, and write it with a description to the staging folder. Each step hands its
 * result to the next, and a failure leaves the chain as an exception, so nothing is staged unless
 * verification passed. The description written at the end is what UpdateApplier reads after the
 * program exits.
 */
#include "Services/Updates/UpdateManager.h"

#include "Services/Calculation/Http/HttpClient.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Files/AtomicFile.h"
#include "Services/Updates/PackageVerifier.h"
#include "Services/Updates/UpdateError.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent/QtConcurrentRun>

namespace nv {

// The feed address is read from m_settings because the parameter has already been moved from. This
// relies on m_settings being declared before m_feed, since members are initialised in declaration
// order.
UpdateManager::UpdateManager(UpdateSettings settings, TransportFactory transport)
    : m_settings(std::move(settings))
    , m_feed(UpdateFeed::checkedAddress(m_settings.feedUrl, QStringLiteral("update feed")))
    , m_transport(std::move(transport)) {
    if (!m_transport)
        m_transport = [] { return std::make_shared<QtHttpTransport>(); };
}

bool UpdateManager::isInstalledCopy() const {
    return !m_settings.installFolder.isEmpty() &&
           QFileInfo::exists(QDir(m_settings.installFolder).filePath(installedMarker));
}

// The parameters are taken by value so that they live in the coroutine's frame; a reference to a
// caller's temporary could dangle once the coroutine is suspended. The client is a local for the
// same reason and lasts until the answer is in.
QCoro::Task<QByteArray> UpdateManager::fetchAsync(QUrl address, QString what) {
    HttpClient client(address, m_transport(), RequestTimeLimit);
    HttpRequest request{"GET", QUrl(), {}, {}};
    const HttpResponse answer = co_await client.send(std::move(request), CancellationToken());
    if (!answer.isSuccess())
        throw UpdateError(QStringLiteral("The %1 at %2 answered %3 %4.")
                              .arg(what, address.toDisplayString())
                              .arg(answer.statusCode)
                              .arg(answer.reasonPhrase));
    co_return answer.body;
}

QCoro::Task<std::optional<UpdateFeed>> UpdateManager::checkAsync() {
    const QByteArray document = co_await fetchAsync(m_feed, QStringLiteral("update feed"));
    UpdateFeed offer = UpdateFeed::parse(document, m_feed);
    // An equal or older version counts as no offer, so the feed cannot cause a downgrade. Segments
    // compare as numbers: 1.10.0 is newer than 1.9.0.
    if (offer.version <= m_settings.currentVersion)
        co_return std::nullopt;
    co_return offer;
}

QCoro::Task<QByteArray> UpdateManager::downloadAsync(UpdateFeed offer) {
    // The key is decoded before the download, so an unusable key fails without fetching the
    // package.
    const QByteArray key = PackageVerifier::decodePublicKey(m_settings.publicKey);
    QByteArray package = co_await fetchAsync(offer.package, QStringLiteral("update package"));
    // Hashing and verifying a large package is kept off the UI thread.
    const std::optional<QString> refused =
        co_await QtConcurrent::run([&package, &offer, &key]() -> std::optional<QString> {
            try {
                PackageVerifier::verify(package, offer.sha256, offer.signature, key);
                return std::nullopt;
            } catch (const UpdateError& e) {
                return e.message();
            }
        });
    if (refused)
        throw UpdateError(*refused);
    co_return package;
}

void UpdateManager::stage(const UpdateFeed& offer, const QByteArray& package) const {
    const QDir folder(m_settings.stagingFolder);
    const QString packagePath =
        folder.filePath(QStringLiteral("package-%1.tar.gz").arg(offer.version.toString()));
    // The package is written before the description that names it. If this write fails, the throw
    // comes before staged.json is touched, so no description is written for a package that was not
    // kept.
    if (const auto error =
            AtomicFile::writeBytes(packagePath, package, AtomicFile::Options{false, true, true}))
        throw UpdateError(QStringLiteral("The update package could not be kept: %1").arg(*error));
    // UpdateApplier::apply looks up "package", "sha256" and "signature" by these names and decodes
    // them as hex and base64, so both sides must change together.
    const QJsonObject staged{
        {QStringLiteral("version"), offer.version.toString()},
        {QStringLiteral("package"), packagePath},
        {QStringLiteral("sha256"), QString::fromLatin1(offer.sha256.toHex())},
        {QStringLiteral("signature"), QString::fromLatin1(offer.signature.toBase64())},
    };
    if (const auto error = AtomicFile::writeBytes(folder.filePath(stagedFileName),
                                                  QJsonDocument(staged).toJson(QJsonDocument::Compact),
                                                  AtomicFile::Options{false, true, true}))
        throw UpdateError(QStringLiteral("The update could not be staged: %1").arg(*error));
}

QCoro::Task<UpdateManager::Outcome> UpdateManager::runAsync() {
    if (!isInstalledCopy())
        co_return Outcome::NotInstalled;
    const std::optional<UpdateFeed> offer = co_await checkAsync();
    if (!offer)
        co_return Outcome::UpToDate;
    // Tested only once a newer version is known: a build without a key still reports being up to
    // date quietly, and raises the error only when there is something it cannot verify.
    if (m_settings.publicKey.isEmpty())
        throw UpdateError(
            QStringLiteral("Version %1 is offered, but this build has no update key to verify it; "
                           "it is not downloaded.")
                .arg(offer->version.toString()));
    const QByteArray package = co_await downloadAsync(*offer);
    stage(*offer, package);
    co_return Outcome::Staged;
}

} // namespace nv
