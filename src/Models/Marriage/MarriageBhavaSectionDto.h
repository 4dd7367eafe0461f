#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// The reading of one house of one partner's chart.
struct MarriageBhavaSectionDto {
    std::optional<QString> title;
    int bhavaNumber{};
    std::optional<QList<std::optional<QString>>> afflictionLines;
    bool operator==(const MarriageBhavaSectionDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<MarriageBhavaSectionDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
