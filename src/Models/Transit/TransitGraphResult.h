#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Transit/TransitGraphSeries.h"

namespace nv {

/// The transit graph curves with the transit-event and position-change reports.
struct TransitGraphResult {
    std::optional<QList<std::optional<TransitGraphSeries>>> series;
    std::optional<QString> transitEvents;
    std::optional<QString> positionChanges;
    bool operator==(const TransitGraphResult&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<TransitGraphResult>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
