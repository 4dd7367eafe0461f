#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// One aspect, yoga or combustion between two parties.
struct AspectGridRow {
    std::optional<QString> from;
    std::optional<QString> to;
    std::optional<QString> type;

    bool operator==(const AspectGridRow&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<AspectGridRow>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
