#pragma once

#include "Models/Horoscope/NatalChartDivisionOption.h"

#include <QString>

namespace nv {

/// The key that names a division everywhere (stores, ChartDto::vargas, error texts): "P3" for a
/// parivritti division, "D9.1" otherwise. It ignores the option's name.
class VargaKeys {
public:
    /// Division 1 of the standard kind, whatever its variant.
    static bool isRashi(const NatalChartDivisionOption& option);
    static QString key(const NatalChartDivisionOption& option);
};

} // namespace nv
