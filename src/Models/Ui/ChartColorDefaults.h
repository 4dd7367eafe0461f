#pragma once

#include <QString>

namespace nv {

/// The six chart colours a theme suggests when the user has chosen none.
struct ChartColorDefaults {
    QString textColor;
    QString subPlanetColor;
    QString specialColor;
    QString planetLordColor;
    QString planetColor;
    QString highlightColor;

    bool operator==(const ChartColorDefaults&) const = default;
    [[nodiscard]] QString toString() const;
};

} // namespace nv
