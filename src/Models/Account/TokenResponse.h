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

void describeJson(JsonTable<TokenResponse>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
