#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// One line of a two-column print table.
struct PrintDetailRow {
    std::optional<QString> label;
    std::optional<QString> value;

    bool operator==(const PrintDetailRow&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<PrintDetailRow>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
