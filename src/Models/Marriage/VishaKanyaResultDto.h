#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The Visha Kanya yoga test of a match.
struct VishaKanyaResultDto {
    bool hasFromLagna{};
    std::optional<QString> fromLagnaStatusText;
    bool hasFromMoon{};
    std::optional<QString> fromMoonStatusText;
    bool isCancelled{};
    std::optional<QString> cancellationText;
    bool operator==(const VishaKanyaResultDto&) const = default;
};

inline void describeJson(JsonTable<VishaKanyaResultDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("HasFromLagna", &VishaKanyaResultDto::hasFromLagna);
    t.member("FromLagnaStatusText", &VishaKanyaResultDto::fromLagnaStatusText);
    t.member("HasFromMoon", &VishaKanyaResultDto::hasFromMoon);
    t.member("FromMoonStatusText", &VishaKanyaResultDto::fromMoonStatusText);
    t.member("IsCancelled", &VishaKanyaResultDto::isCancelled);
    t.member("CancellationText", &VishaKanyaResultDto::cancellationText);
}

} // namespace nv
