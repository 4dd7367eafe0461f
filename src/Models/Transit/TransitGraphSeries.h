/*
 * Holds the curve of one body; TransitGraphResult carries a list of these.
 */
#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Transit/TransitGraphSample.h"

namespace nv {

/// The longitude curve of one body.
struct TransitGraphSeries {
    std::optional<QString> code;
    std::optional<QString> displayName;
    // The list can be null and so can each point in it, so check both levels.
    std::optional<QList<std::optional<TransitGraphSample>>> points;
    bool operator==(const TransitGraphSeries&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<TransitGraphSeries>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
