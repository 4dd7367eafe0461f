#pragma once

#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"

#include <QString>

#include <memory>

namespace nv {

/// The chart the program currently shows, for every part that needs it after it was calculated: the
/// last chart stored and, apart from it, the last natal chart. Also the degree texts, the Julian day
/// and the sign and nakshatra names they all share. UI thread only.
class CalculationBoundary {
public:
    using Request = std::shared_ptr<const TathKalaCalculationRequest>;
    using Metadata = std::shared_ptr<const HoroscopeFileMetadata>;
    using Result = std::shared_ptr<const TathKalaCalculationResult>;

    struct Chart {
        Request request;
        Metadata metadata;
    };

    [[nodiscard]] static Request lastRequest();
    [[nodiscard]] static Result lastResult();
    [[nodiscard]] static Metadata lastMetadata();
    [[nodiscard]] static Request natalRequest();
    [[nodiscard]] static Result natalResult();
    [[nodiscard]] static Metadata natalMetadata();
    /// 0 until a natal chart with the Sun has been stored.
    [[nodiscard]] static double natalSunLongitude();

    /// The natal chart once one is stored, else the last chart; both null before any chart.
    [[nodiscard]] static Chart currentChart();
    [[nodiscard]] static Result currentResult();

    /// A chart that is not natal (Tath Kala, a dasa period) replaces the last chart only, and is the
    /// moment chart.
    static void setCurrentChart(Request request, Metadata metadata, Result result);
    /// The chart of a moment rather than of a birth stored last: the chart of the present moment the
    /// program starts with, a Tath Kala chart of now or of the moment the user chose, a dasa period's
    /// chart. Null before any.
    [[nodiscard]] static Result momentResult();
    /// Keeps a natal chart that is the chart of a moment (the program's start-up chart) as the moment chart.
    static void setMomentResult(Result result);
    /// Replaces the notes of the current chart's metadata; nothing without a chart.
    static void setCurrentChartInfo(const QString& info);

    /// "New User", male, every text empty.
    [[nodiscard]] static HoroscopeFileMetadata defaultMetadata();

    /// Gregorian Julian day; `hours` is a decimal hour of the day.
    [[nodiscard]] static double getJulianDate(int year, int month, int day, double hours);
    /// Position within its sign, truncated to whole seconds: "15°30′00″".
    [[nodiscard]] static QString formatDms(double longitude);
    /// Position within its sign to hundredths of a second: "15° 30′ 00.00″". The text never passes
    /// 29° 59′ 59.99″, so it always belongs to the sign the longitude is in.
    [[nodiscard]] static QString formatDegree(double longitude);
    /// The same text of an absolute angle not reduced into a sign: 79.8667 gives "79° 52′ 00.12″".
    [[nodiscard]] static QString formatArc(double degrees);
    /// 0 ≤ r < 360; NaN stays NaN.
    [[nodiscard]] static double normalizeDegrees(double angle);
    /// "N/A" outside 1 to 27.
    [[nodiscard]] static QString getNakshatraName(int number);
    /// Empty outside 1 to 12.
    [[nodiscard]] static QString getDefaultSignName(int number);

    /// Back to the start-up state (no chart); for tests.
    static void reset();
};

} // namespace nv
