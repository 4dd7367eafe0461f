#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The body of the access-token renewal call.
struct RefreshRequest {
    std::optional<QString> refreshToken;
    bool operator==(const RefreshRequest&) const = default;
};

void describeJson(JsonTable<RefreshRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
