#pragma once

#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"

#include <QDateTime>
#include <QString>

namespace nv {

/// The plain-text report of a calculated chart: the person and place, the panchanga, the planet table
/// in fixed-width columns and the predictions, framed by ruled lines.
class ReportService {
public:
    /// `now` is the local time the closing line names.
    [[nodiscard]] static QString generateFullReport(const TathKalaCalculationResult& result,
                                                    const TathKalaCalculationRequest& request,
                                                    const HoroscopeFileMetadata& metadata,
                                                    const QDateTime& now = QDateTime::currentDateTime());
};

} // namespace nv
