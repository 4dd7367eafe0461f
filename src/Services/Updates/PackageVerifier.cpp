/*
 * Checks an update package in two steps, its SHA-256 against an expected digest and then an
 * Ed25519 signature over the whole package, and throws UpdateError at the first failure. A normal
 * return is the only sign of success. The OpenSSL functions come from a table filled on first use
 * and shared from then on, and the signature step refuses to run unless that table is complete.
 */
#include "Services/Updates/PackageVerifier.h"

#include "Services/Updates/UpdateError.h"

#include <QCryptographicHash>
#include <QLibrary>

#include <openssl/evp.h>
#include <openssl/opensslv.h>

#include <memory>

namespace nv {

namespace {

// The crypto library serves only this check, which few runs make: it is loaded here rather than linked, so
// every start does not pay for loading and relocating it.
struct Ed25519Verifier {
    // decltype takes only the type from the header, so naming the function here creates no link
    // dependency.
    decltype(&EVP_PKEY_new_raw_public_key) newRawPublicKey = nullptr;
    decltype(&EVP_PKEY_free) freeKey = nullptr;
    decltype(&EVP_MD_CTX_new) newContext = nullptr;
    decltype(&EVP_MD_CTX_free) freeContext = nullptr;
    decltype(&EVP_DigestVerifyInit) verifyInit = nullptr;
    decltype(&EVP_DigestVerify) verify = nullptr;

    [[nodiscard]] bool loaded() const {
        return newRawPublicKey && freeKey && newContext && freeContext && verifyInit && verify;
    }
};

// A symbol the library lacks resolves to null, which loaded() then detects.
template <typename Function> void resolveCrypto(QLibrary& library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(library.resolve(name));
}

const Ed25519Verifier& ed25519() {
    // Initialised once, even with several threads calling. A failed load is kept too, so it is not
    // retried before the next start.
    static const Ed25519Verifier verifier = [] {
        Ed25519Verifier found;
        // Asks for the major version of the headers compiled against, so the signatures match: 3
        // means libcrypto.so.3 on Linux. Destroying the QLibrary does not unload it, so the
        // pointers stay valid.
        QLibrary library(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
        if (!library.load())
            return found;
        resolveCrypto(library, "EVP_PKEY_new_raw_public_key", found.newRawPublicKey);
        resolveCrypto(library, "EVP_PKEY_free", found.freeKey);
        resolveCrypto(library, "EVP_MD_CTX_new", found.newContext);
        resolveCrypto(library, "EVP_MD_CTX_free", found.freeContext);
        resolveCrypto(library, "EVP_DigestVerifyInit", found.verifyInit);
        resolveCrypto(library, "EVP_DigestVerify", found.verify);
        return found;
    }();
    return verifier;
}

} // namespace

QByteArray PackageVerifier::decodePublicKey(const QByteArray& base64) {
    // Strict decoding rejects a trailing newline, hence the trim first.
    const auto decoded =
        QByteArray::fromBase64Encoding(base64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 32)
        throw UpdateError(QStringLiteral("The update key of this build is not a base64 Ed25519 public key."));
    return decoded.decoded;
}

void PackageVerifier::verify(const QByteArray& package, const QByteArray& sha256, const QByteArray& signature,
                             const QByteArray& publicKey) {
    // Both sides are raw 32-byte digests; a 64-character hex string would never match.
    if (QCryptographicHash::hash(package, QCryptographicHash::Sha256) != sha256)
        throw UpdateError(QStringLiteral("The update package does not match the checksum of the feed."));

    const Ed25519Verifier& crypto = ed25519();
    if (!crypto.loaded())
        throw UpdateError(QStringLiteral("The update package's signature cannot be checked: the system's "
                                         "crypto library (libcrypto) is missing."));
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        crypto.newRawPublicKey(EVP_PKEY_ED25519, nullptr,
                               reinterpret_cast<const unsigned char*>(publicKey.constData()),
                               static_cast<size_t>(publicKey.size())),
        crypto.freeKey);
    if (!key)
        throw UpdateError(QStringLiteral("The update key of this build is not an Ed25519 public key."));
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(crypto.newContext(),
                                                                          crypto.freeContext);
    // The digest type is null because Ed25519 does its own hashing, which also requires the
    // one-shot call over the whole package. Comparing with 1 matters: failures may be 0 or
    // negative, and a negative value would pass as true.
    const bool valid =
        context && crypto.verifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
        crypto.verify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                      static_cast<size_t>(signature.size()),
                      reinterpret_cast<const unsigned char*>(package.constData()),
                      static_cast<size_t>(package.size())) == 1;
    if (!valid)
        throw UpdateError(QStringLiteral("The update package's signature does not verify."));
}

} // namespace nv
