#pragma once

#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Marriage/MarriagePersonDetailsDto.h"

#include <optional>

namespace nv {

/// Makes the details card of one partner from the request, the person record and the calculated chart.
class MarriagePersonDetailsBuilder {
public:
    /// The Moon's nakshatra, pada and sign come from the body "Mo" of the chart (0° without one).
    [[nodiscard]] static MarriagePersonDetailsDto build(const QString& name,
                                                        const TathKalaCalculationRequest& request,
                                                        const std::optional<HoroscopeFileMetadata>& metadata,
                                                        const TathKalaCalculationResult& result);

    struct MoonPlace {
        int nakshatra;
        int pada;
        int sign;
    };
    /// Nakshatra 1 to 27, pada 1 to 4 and sign 1 to 12 of a longitude from 0 up to 360; a value that is
    /// not a number counts as 0.
    [[nodiscard]] static MoonPlace moonPlace(double longitude);
};

} // namespace nv
