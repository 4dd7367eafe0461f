#pragma once

#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Chart/TathKalaCalculationRequest.h"

#include <QString>

namespace nv {

/// The pair of persons of a match: what a marriage file holds and what the dual birth-data dialog
/// returns, applied by the marriage workspace.
struct MarriageFileResult {
    TathKalaCalculationRequest girlRequest;
    HoroscopeFileMetadata girlMetadata;
    TathKalaCalculationRequest boyRequest;
    HoroscopeFileMetadata boyMetadata;

    bool operator==(const MarriageFileResult&) const = default;

    /// "MarriageFileResult { GirlRequest = …, GirlMetadata = …, BoyRequest = …, BoyMetadata = … }".
    QString toString() const {
        return QStringLiteral("MarriageFileResult { GirlRequest = ") + girlRequest.toString() +
               QStringLiteral(", GirlMetadata = ") + girlMetadata.toString() +
               QStringLiteral(", BoyRequest = ") + boyRequest.toString() +
               QStringLiteral(", BoyMetadata = ") + boyMetadata.toString() + QStringLiteral(" }");
    }
};

} // namespace nv
