#pragma once

#include "Services/Calculation/Api/VastuRequest.h"
#include "Models/Vastu/EkadasaVargaResult.h"

namespace nv::devserver {

/// The eleven-factor (Ekadasa varga) reading of a floor area: the area in square vadu riyan, rounded
/// up, gives each factor as a remainder; the verdicts follow plain fixed rules.
class VastuReading {
public:
    /// Throws std::invalid_argument for an area, length, unit or nakshatra out of range.
    [[nodiscard]] static EkadasaVargaResult read(const VastuRequest& request);
    /// The area in square vadu riyan.
    [[nodiscard]] static double areaInSquareVaduRiyan(double area, FloorAreaUnitType unit,
                                                      double vaduRiyanaInches);
};

} // namespace nv::devserver
