#pragma once

#include "Core/Serialization/RecordText.h"
#include "Models/Chart/AspectMatrixCell.h"

namespace nv {

/// One body's row of the square aspect matrix.
struct AspectMatrixRow {
    std::optional<QString> planet;
    std::optional<QList<AspectMatrixCell>> cells;

    bool operator==(const AspectMatrixRow&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<AspectMatrixRow>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
