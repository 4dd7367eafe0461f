#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// One body a transit graph is asked for.
struct TransitGraphBody {
    std::optional<QString> code;
    int swissephId{};
    std::optional<QString> displayName;
    bool operator==(const TransitGraphBody&) const = default;
};

inline void describeJson(JsonTable<TransitGraphBody>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Code", &TransitGraphBody::code);
    t.member("SwissephId", &TransitGraphBody::swissephId);
    t.member("DisplayName", &TransitGraphBody::displayName);
}

} // namespace nv
