#pragma once

#include <string>

namespace nv::devserver {

/// Salted PBKDF2-HMAC-SHA256 password hashes in one self-describing text:
/// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
class PasswordHash {
public:
    static constexpr int defaultIterations = 210000;

    [[nodiscard]] static std::string make(const std::string& password, int iterations = defaultIterations);
    /// False for a wrong password and for a stored text that is not a hash of this form.
    [[nodiscard]] static bool verify(const std::string& password, const std::string& stored);

    /// `bytes` cryptographically random bytes as unpadded base64url: tokens and keys.
    [[nodiscard]] static std::string randomToken(int bytes = 32);
    /// Comparison that takes the same time wherever the texts differ.
    [[nodiscard]] static bool equalSecrets(const std::string& a, const std::string& b);
};

} // namespace nv::devserver
