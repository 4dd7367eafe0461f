#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// Keeps the account file: this installation's device id and the current refresh token.
class AccountTokenStore {
public:
    /// The content of the account file, written with the wire codec ("deviceId" first).
    struct State {
        std::optional<QString> deviceId;
        std::optional<QString> refreshToken;
        bool operator==(const State&) const = default;
    };
};

inline void describeJson(JsonTable<AccountTokenStore::State>& t, JsonIn<CalcWireJsonContext>) {
    t.member("DeviceId", &AccountTokenStore::State::deviceId);
    t.member("RefreshToken", &AccountTokenStore::State::refreshToken);
}

} // namespace nv
