#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// The body of a Sound yoni reading: the text as typed.
struct SoundYoniWireRequest {
    std::optional<QString> text;
    bool operator==(const SoundYoniWireRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<SoundYoniWireRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
