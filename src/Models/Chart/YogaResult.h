#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// One yoga found in a division.
struct YogaResult {
    std::optional<QString> name;
    std::optional<QString> description;

    bool operator==(const YogaResult&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<YogaResult>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
