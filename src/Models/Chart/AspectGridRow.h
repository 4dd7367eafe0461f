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

inline QString AspectGridRow::toString() const {
    return RecordText::of(*this, QLatin1StringView("AspectGridRow"));
}

} // namespace nv
