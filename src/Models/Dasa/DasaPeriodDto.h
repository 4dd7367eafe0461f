#pragma once

#include "Core/Serialization/RecordText.h"
#include "Core/Time/DateTime.h"

namespace nv {

/// One dasa period as the server gives it; sent back unchanged to ask for its sub-periods.
struct DasaPeriodDto {
    std::optional<QString> name;
    DateTime startDate;
    DateTime endDate;
    int dasaIndex = 0;

    bool operator==(const DasaPeriodDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<DasaPeriodDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
