#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// The ashtakavarga points of a chart: rows Sun to Saturn and the total, columns Aries to Pisces.
/// Created empty and then filled, so an object without "points" keeps its eight rows of zeros.
struct AshtakaVargaDto {
    static constexpr int RowCount = 8;
    static constexpr int SignCount = 12;

    std::optional<QList<QList<int>>> points = zeroPoints();

    static QList<QList<int>> zeroPoints() { return QList<QList<int>>(RowCount, QList<int>(SignCount, 0)); }

    bool operator==(const AshtakaVargaDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<AshtakaVargaDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
