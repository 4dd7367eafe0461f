#pragma once

#include "Core/Serialization/RecordText.h"
#include "Core/Time/DateTime.h"

namespace nv {

/// One line of a printed dasa table: a sub-period and its start.
struct DasaPrintLine {
    std::optional<QString> maha;
    std::optional<QString> sub;
    DateTime start;

    bool operator==(const DasaPrintLine&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<DasaPrintLine>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
