#pragma once

#include <QString>

namespace nv {

/// A chart choice of one slot of the printed divisional-chart page; legacyValue is what the slot stores
/// (100 stands for a Parivritti chart, chosen by the slot's parivrittiIndex).
struct DivisionalPrintChartOption {
    int legacyValue = 0;
    QString label;
    bool operator==(const DivisionalPrintChartOption&) const = default;
};

} // namespace nv
