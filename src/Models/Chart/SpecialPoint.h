#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// One point of a chart (upagraha, special lagna, arudha and the like).
struct SpecialPoint {
    int index = 0;
    std::optional<QString> name;
    Real longitude = 0;

    bool operator==(const SpecialPoint&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<SpecialPoint>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
