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

inline void describeJson(JsonTable<LoginRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Email", &LoginRequest::email);
    t.member("Password", &LoginRequest::password);
    t.member("DeviceId", &LoginRequest::deviceId);
    t.member("DeviceName", &LoginRequest::deviceName);
}

} // namespace nv
