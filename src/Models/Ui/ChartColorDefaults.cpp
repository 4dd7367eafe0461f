/*
 * Formats the six colours as one line of text.
 */
#include "Models/Ui/ChartColorDefaults.h"

namespace nv {

QString ChartColorDefaults::toString() const {
    // The multi-argument arg call replaces the markers in one pass, so a "%1" inside a colour
    // string stays as it is.
    return QStringLiteral("ChartColorDefaults { TextColor = %1, SubPlanetColor = %2, SpecialColor = %3, "
                          "PlanetLordColor = %4, PlanetColor = %5, HighlightColor = %6 }")
        .arg(textColor, subPlanetColor, specialColor, planetLordColor, planetColor, highlightColor);
}

} // namespace nv
