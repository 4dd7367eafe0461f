#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// An answer that is one text (the transit prediction report).
struct TextWireResult {
    std::optional<QString> text;
    bool operator==(const TextWireResult&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<TextWireResult>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
