#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVersionNumber>

namespace nv {

/// What the update feed offers: one JSON object
/// {"version": "1.2.0", "package": "<address, may be relative to the feed>", "sha256": "<hex>",
///  "signature": "<base64 Ed25519 signature of the package bytes>"}.
struct UpdateFeed {
    QVersionNumber version;
    QUrl package;
    QByteArray sha256;    // 32 bytes
    QByteArray signature; // 64 bytes

    /// Reads the feed document fetched from `feedUrl`. Throws UpdateError when it is not such an object.
    [[nodiscard]] static UpdateFeed parse(const QByteArray& document, const QUrl& feedUrl);

    /// The address checked as a place updates may come from: absolute https://, or http:// to this
    /// computer (for tests). Throws UpdateError naming `what` otherwise.
    static QUrl checkedAddress(const QString& text, const QString& what);
};

} // namespace nv
