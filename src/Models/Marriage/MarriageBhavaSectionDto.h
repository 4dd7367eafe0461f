#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The reading of one house of one partner's chart.
struct MarriageBhavaSectionDto {
    std::optional<QString> title;
    int bhavaNumber{};
    std::optional<QList<std::optional<QString>>> afflictionLines;
    bool operator==(const MarriageBhavaSectionDto&) const = default;
};

inline void describeJson(JsonTable<MarriageBhavaSectionDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Title", &MarriageBhavaSectionDto::title);
    t.member("BhavaNumber", &MarriageBhavaSectionDto::bhavaNumber);
    t.member("AfflictionLines", &MarriageBhavaSectionDto::afflictionLines);
}

} // namespace nv
