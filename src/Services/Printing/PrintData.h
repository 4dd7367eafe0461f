#pragma once

#include "Core/Time/DateTime.h"
#include "Models/Chart/ChartDto.h"
#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Chart/PrintTexts.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Chart/VargaTables.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "Models/Settings/HoroscopeSettings.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace nv {

/// The server data a print input needs before it can be built: divisional positions and tables (cached
/// by their stores) and the printout texts, of which the last answer is kept for its chart, person,
/// settings, day and language. Awaited on the UI thread; the text cache is touched only there.
class PrintData {
public:
    using Chart = std::shared_ptr<const ChartDto>;
    using Result = std::shared_ptr<const TathKalaCalculationResult>;
    using Option = std::optional<NatalChartDivisionOption>;

    /// Finishes at once when the division is there (no division, the rasi chart, already loaded).
    static QCoro::Task<void> ensureVarga(Chart chart, Option division);
    /// The divisional tables; no division means the rasi tables.
    static QCoro::Task<VargaTables> tables(Result result, Option division);
    /// The printout texts; one request per chart, person, settings, calendar day and language.
    static QCoro::Task<PrintTexts> texts(TathKalaCalculationRequest request,
                                         std::optional<HoroscopeFileMetadata> metadata,
                                         HoroscopeSettings settings, DateTime today);

    /// Empties the text cache. For tests.
    static void resetCache();
};

} // namespace nv
