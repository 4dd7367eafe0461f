/*
 * Turns the bytes of the feed document into a checked offer, or throws UpdateError at the first
 * field that is missing or malformed. Addresses pass through one shared check, which also serves
 * the feed's own address elsewhere in the updater. Only the form of the checksum and signature is
 * tested here; whether they match a package is decided after the download.
 */
#include "Services/Updates/UpdateFeed.h"

#include "Services/Calculation/Http/HttpClient.h"
#include "Services/Updates/UpdateError.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace nv {

QUrl UpdateFeed::checkedAddress(const QString& text, const QString& what) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        throw UpdateError(
            QStringLiteral("The %1 address \"%2\" is not an absolute https:// address.").arg(what, text));
    const QString scheme = url.scheme().toLower();
    // Plain http is accepted only for a loopback host, where the traffic does not leave the
    // computer.
    const bool local = scheme == QLatin1String("http") && HttpClient::isLoopbackHost(url.host());
    if (scheme != QLatin1String("https") && !local)
        throw UpdateError(QStringLiteral("The %1 address \"%2\" must begin with https://.").arg(what, text));
    return url;
}

UpdateFeed UpdateFeed::parse(const QByteArray& document, const QUrl& feedUrl) {
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject())
        throw UpdateError(QStringLiteral("The update feed is not a JSON object."));
    const QJsonObject feed = json.object();
    // A missing member, a value that is not a string and an empty string are all refused with the
    // same message.
    const auto text = [&feed](const char* name) {
        const QJsonValue value = feed.value(QLatin1String(name));
        if (!value.isString() || value.toString().isEmpty())
            throw UpdateError(QStringLiteral("The update feed has no \"%1\".").arg(QLatin1String(name)));
        return value.toString();
    };

    UpdateFeed offer;
    offer.version = QVersionNumber::fromString(text("version"));
    if (offer.version.isNull())
        throw UpdateError(
            QStringLiteral("The update feed's version \"%1\" is not a version.").arg(text("version")));
    // Resolving against the feed's address lets the package be named relatively: app.tar.gz in a
    // feed at /updates/feed.json becomes /updates/app.tar.gz on the same host. An absolute address
    // replaces the feed's, so the check has to run on the resolved result.
    offer.package =
        checkedAddress(feedUrl.resolved(QUrl(text("package"))).toString(), QStringLiteral("update package"));
    // Two hexadecimal digits make one byte, so 64 digits give the 32 bytes of a SHA-256.
    offer.sha256 = QByteArray::fromHex(text("sha256").toLatin1());
    if (offer.sha256.size() != 32)
        throw UpdateError(QStringLiteral("The update feed's sha256 is not 64 hexadecimal digits."));
    offer.signature = QByteArray::fromBase64(text("signature").toLatin1());
    if (offer.signature.size() != 64)
        throw UpdateError(QStringLiteral("The update feed's signature is not an Ed25519 signature."));
    return offer;
}

} // namespace nv
