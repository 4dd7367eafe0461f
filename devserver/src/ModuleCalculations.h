#pragma once

#include "Services/Calculation/Api/KpGocharaWireRequest.h"
#include "Services/Calculation/Api/KpHoraryWireRequest.h"
#include "Services/Calculation/Api/MagicWheelPositionsWireRequest.h"
#include "Services/Calculation/Api/SolarReturnWireRequest.h"
#include "Services/Calculation/Api/SoundYoniWireRequest.h"
#include "Services/Calculation/Api/TextWireResult.h"
#include "Models/Chart/AnalysisRequest.h"
#include "Models/Chart/AnalysisResultDto.h"
#include "Models/Chart/TransitReportRequest.h"
#include "Models/Kp/KpChartResult.h"
#include "Models/Sound/SoundYoniItemDto.h"

namespace nv::devserver {

/// The calculations of the workspaces: KP casts, the solar return, the wheel's positions, the transit
/// report and the sound analysis. Throw std::invalid_argument for a request they cannot serve.
class ModuleCalculations {
public:
    /// The KP chart of a moment and place, with the KP ayanamsa.
    [[nodiscard]] static KpChartResult kpChart(KpChartKind kind, int kpNumber,
                                               const TathKalaCalculationRequest& moment,
                                               const HoroscopeSettings& settings);
    [[nodiscard]] static KpChartResult kpHorary(const KpHoraryWireRequest& request);
    [[nodiscard]] static KpChartResult kpGochara(const KpGocharaWireRequest& request);
    /// The Julian day (universal time) when the Sun comes back to its birth longitude.
    [[nodiscard]] static double solarReturn(const SolarReturnWireRequest& request);
    [[nodiscard]] static QList<double> magicWheelPositions(const MagicWheelPositionsWireRequest& request);
    [[nodiscard]] static TextWireResult transitReport(const TransitReportRequest& request);
    /// What a house of a chart holds: its sign, the sign's lord and the bodies in it.
    [[nodiscard]] static AnalysisResultDto analysis(const AnalysisRequest& request);
    [[nodiscard]] static QList<SoundYoniItemDto> soundYoni(const SoundYoniWireRequest& request);
};

} // namespace nv::devserver
