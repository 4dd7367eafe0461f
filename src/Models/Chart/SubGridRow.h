#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// One line of a sub-grid: an item and its detail.
struct SubGridRow {
    std::optional<QString> item;
    std::optional<QString> detail;

    bool operator==(const SubGridRow&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<SubGridRow>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
