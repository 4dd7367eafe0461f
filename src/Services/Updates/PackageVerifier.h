#pragma once

#include <QByteArray>

namespace nv {

/// Checks a downloaded update package before anything of it is kept: the SHA-256 the feed lists and
/// a detached Ed25519 signature by the key the program was built with.
class PackageVerifier {
public:
    /// Throws UpdateError saying which check failed.
    static void verify(const QByteArray& package, const QByteArray& sha256, const QByteArray& signature,
                       const QByteArray& publicKey);
    /// The 32-byte raw public key from its base64 text; throws UpdateError when it is not one.
    [[nodiscard]] static QByteArray decodePublicKey(const QByteArray& base64);
};

} // namespace nv
