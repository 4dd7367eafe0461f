#pragma once

#include "Ephemeris.h"
#include "PanchangaCalculator.h"

#include "Models/Chart/ChartDto.h"
#include "Models/Chart/ChartInsights.h"
#include "Models/Chart/TathKalaExtraDetailsDto.h"
#include "Models/Settings/HoroscopeSettings.h"

namespace nv::devserver {

/// The readings a chart answer carries beside its tables: the details of the moment and the
/// insights (information panel, health and transit readings, the Moon's dasas and lords, Saturn's
/// vehicle and the nakshatra details).
class ChartReadings {
public:
    [[nodiscard]] static TathKalaExtraDetailsDto extraDetails(const ChartPositions& positions,
                                                              const PanchangaFacts& facts);
    [[nodiscard]] static ChartInsights insights(const ChartPositions& positions, const ChartDto& chart,
                                                const PanchangaFacts& facts, const WallClock& birth,
                                                const HoroscopeSettings& settings);
};

} // namespace nv::devserver
