#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// An answer that is one text (the transit prediction report).
struct TextWireResult {
    std::optional<QString> text;
    bool operator==(const TextWireResult&) const = default;
};

inline void describeJson(JsonTable<TextWireResult>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Text", &TextWireResult::text);
}

} // namespace nv
