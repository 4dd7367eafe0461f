#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The body of a Sound yoni reading: the text as typed.
struct SoundYoniWireRequest {
    std::optional<QString> text;
    bool operator==(const SoundYoniWireRequest&) const = default;
};

inline void describeJson(JsonTable<SoundYoniWireRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Text", &SoundYoniWireRequest::text);
}

} // namespace nv
