#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The server's answer to a sign-in or a renewal.
struct TokenResponse {
    std::optional<QString> tokenType;
    std::optional<QString> accessToken;
    qint64 expiresIn{};
    std::optional<QString> refreshToken;
    bool operator==(const TokenResponse&) const = default;
};

inline void describeJson(JsonTable<TokenResponse>& t, JsonIn<CalcWireJsonContext>) {
    t.member("TokenType", &TokenResponse::tokenType);
    t.member("AccessToken", &TokenResponse::accessToken);
    t.member("ExpiresIn", &TokenResponse::expiresIn);
    t.member("RefreshToken", &TokenResponse::refreshToken);
}

} // namespace nv
