#include "Services/Updates/PackageVerifier.h"

#include "Services/Updates/UpdateError.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <memory>

namespace nv {

QByteArray PackageVerifier::decodePublicKey(const QByteArray& base64) {
    const auto decoded =
        QByteArray::fromBase64Encoding(base64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 32)
        throw UpdateError(QStringLiteral("The update key of this build is not a base64 Ed25519 public key."));
    return decoded.decoded;
}

void PackageVerifier::verify(const QByteArray& package, const QByteArray& sha256, const QByteArray& signature,
                             const QByteArray& publicKey) {
    if (QCryptographicHash::hash(package, QCryptographicHash::Sha256) != sha256)
        throw UpdateError(QStringLiteral("The update package does not match the checksum of the feed."));

    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(publicKey.constData()),
                                    static_cast<size_t>(publicKey.size())),
        &EVP_PKEY_free);
    if (!key)
        throw UpdateError(QStringLiteral("The update key of this build is not an Ed25519 public key."));
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    const bool valid =
        context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
        EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                         static_cast<size_t>(signature.size()),
                         reinterpret_cast<const unsigned char*>(package.constData()),
                         static_cast<size_t>(package.size())) == 1;
    if (!valid)
        throw UpdateError(QStringLiteral("The update package's signature does not verify."));
}

} // namespace nv
