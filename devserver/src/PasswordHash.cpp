/*
 * Creates and checks password hashes, and makes random tokens, on top of OpenSSL. A stored text
 * carries its own scheme, iteration count and salt, so verify can repeat the derivation that make
 * performed and compare the two keys. The base64 helpers translate between raw bytes and that
 * text.
 */
#include "PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace nv::devserver {

namespace {

constexpr const char* scheme = "pbkdf2-sha256";
constexpr int hashBytes = 32;

std::string toBase64(const unsigned char* data, std::size_t size) {
    // Base64 turns each started group of 3 bytes into 4 characters, so a 16-byte salt takes 24.
    // EVP_EncodeBlock also writes a closing null, which lands on the string's own terminator.
    std::string out(4 * ((size + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

bool fromBase64(const std::string& text, std::vector<unsigned char>& out) {
    if (text.empty() || text.size() % 4 != 0)
        return false;
    out.assign(3 * text.size() / 4, 0);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0)
        return false;
    // EVP_DecodeBlock counts padding as decoded zero bytes. For a 16-byte salt it reports 18, and
    // the two "=" signs bring the size back to 16.
    std::size_t size = static_cast<std::size_t>(n);
    for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it)
        --size;
    out.resize(size);
    return true;
}

std::vector<unsigned char> randomBytes(int count) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count));
    // Throwing here prevents the zero-filled buffer from being used as a salt or token.
    if (RAND_bytes(bytes.data(), count) != 1)
        throw std::runtime_error("no random bytes available");
    return bytes;
}

std::vector<unsigned char> derive(const std::string& password, const std::vector<unsigned char>& salt,
                                  int iterations) {
    std::vector<unsigned char> key(hashBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), hashBytes,
                          key.data()) != 1)
        throw std::runtime_error("password hashing failed");
    return key;
}

} // namespace

std::string PasswordHash::make(const std::string& password, int iterations) {
    // The same lower bound applies in verify, which would refuse a text made with fewer
    // iterations.
    if (iterations < 1000)
        throw std::invalid_argument("too few iterations");
    const auto salt = randomBytes(16);
    const auto key = derive(password, salt, iterations);
    // "$" is not in the base64 alphabet, so it can separate the fields without escaping.
    return std::string(scheme) + "$" + std::to_string(iterations) + "$" + toBase64(salt.data(), salt.size()) +
           "$" + toBase64(key.data(), key.size());
}

bool PasswordHash::verify(const std::string& password, const std::string& stored) {
    // When no "$" is found, npos + 1 wraps to 0 and the later searches merely start over; the
    // joint test below still rejects the text.
    const auto first = stored.find('$');
    const auto second = stored.find('$', first + 1);
    const auto third = stored.find('$', second + 1);
    if (first == std::string::npos || second == std::string::npos || third == std::string::npos ||
        stored.substr(0, first) != scheme)
        return false;
    int iterations = 0;
    const char* begin = stored.data() + first + 1;
    const char* end = stored.data() + second;
    // The number must fill its whole field. An empty or overflowing field leaves iterations at 0
    // and fails the lower bound, while the upper bound limits the work a stored text can demand.
    if (std::from_chars(begin, end, iterations).ptr != end || iterations < 1000 || iterations > 10000000)
        return false;
    std::vector<unsigned char> salt, expected;
    // The length check must come before the comparison, which reads hashBytes bytes from expected.
    if (!fromBase64(stored.substr(second + 1, third - second - 1), salt) ||
        !fromBase64(stored.substr(third + 1), expected) || expected.size() != hashBytes)
        return false;
    // The count comes from the stored text, so changing the default leaves existing hashes
    // verifiable.
    const auto key = derive(password, salt, iterations);
    return CRYPTO_memcmp(key.data(), expected.data(), hashBytes) == 0;
}

std::string PasswordHash::randomToken(int bytes) {
    const auto raw = randomBytes(bytes);
    std::string text = toBase64(raw.data(), raw.size());
    // 32 bytes encode to 44 characters with one "=", leaving 43.
    while (!text.empty() && text.back() == '=')
        text.pop_back();
    for (char& c : text) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    return text;
}

bool PasswordHash::equalSecrets(const std::string& a, const std::string& b) {
    // Compare digests so that the time also says nothing about the length of the secret.
    unsigned char da[EVP_MAX_MD_SIZE], db[EVP_MAX_MD_SIZE];
    unsigned int na = 0, nb = 0;
    EVP_Digest(a.data(), a.size(), da, &na, EVP_sha256(), nullptr);
    EVP_Digest(b.data(), b.size(), db, &nb, EVP_sha256(), nullptr);
    return na == nb && CRYPTO_memcmp(da, db, na) == 0 && a.size() == b.size();
}

} // namespace nv::devserver
