#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The body of the sign-in call.
struct LoginRequest {
    std::optional<QString> email;
    std::optional<QString> password;
    std::optional<QString> deviceId;
    std::optional<QString> deviceName;
    bool operator==(const LoginRequest&) const = default;
};

void describeJson(JsonTable<LoginRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
