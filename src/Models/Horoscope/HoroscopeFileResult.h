#pragma once

#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Chart/TathKalaCalculationRequest.h"

namespace nv {

/// What a horoscope file holds: the birth moment and place as a chart request, and the person.
struct HoroscopeFileResult {
    TathKalaCalculationRequest request;
    HoroscopeFileMetadata metadata;

    bool operator==(const HoroscopeFileResult&) const = default;
    QString toString() const {
        return QStringLiteral("HoroscopeFileResult { Request = %1, Metadata = %2 }")
            .arg(request.toString(), metadata.toString());
    }
};

} // namespace nv
