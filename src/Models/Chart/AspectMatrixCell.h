#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// One cell of the aspect matrix; a non-null Color marks it, whatever it says.
struct AspectMatrixCell {
    std::optional<QString> text;
    std::optional<QString> detail;
    std::optional<QString> color;

    bool operator==(const AspectMatrixCell&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<AspectMatrixCell>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
