#pragma once

#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Chart/TathKalaCalculationRequest.h"

namespace nv {

/// Opens a chart in the horoscope module.
struct OpenChartInHoroscopeMessage {
    TathKalaCalculationRequest request;
    HoroscopeFileMetadata metadata;
    bool operator==(const OpenChartInHoroscopeMessage&) const = default;
};

} // namespace nv
