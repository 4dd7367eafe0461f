#pragma once

#include "CalcOptions.h"
#include "Ephemeris.h"

#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Settings/HoroscopeSettings.h"

namespace nv::devserver {

/// Turns the program's chart records into engine calls and the engine's positions back into records.
class ChartCalculation {
public:
    /// The position-relevant part of the settings, with the standard (or the KP) ayanamsa.
    [[nodiscard]] static CalcOptions optionsFrom(const HoroscopeSettings& settings, bool kpAyanamsa = false);
    /// The wall-clock reading of a date-time, whatever its kind.
    [[nodiscard]] static WallClock wallClockOf(const DateTime& value);
    [[nodiscard]] static DateTime dateTimeOf(const WallClock& clock);
    /// The positions of a request's moment and place.
    [[nodiscard]] static ChartPositions positionsOf(const TathKalaCalculationRequest& request,
                                                    const CalcOptions& options);
    [[nodiscard]] static QList<KpBhavaRowDto> bhavaRows(const ChartPositions& positions);
    [[nodiscard]] static QList<KpGrahaRowDto> grahaRows(const ChartPositions& positions);
    /// A full chart answer for a moment and place.
    [[nodiscard]] static TathKalaCalculationResult calculate(const TathKalaCalculationRequest& request,
                                                             const HoroscopeSettings& settings);
    /// The chart record of positions and its special points, with its standard divisional charts when
    /// `withVargas`.
    [[nodiscard]] static ChartDto chartOf(const ChartPositions& positions, bool withVargas,
                                          const QList<SpecialPoint>& specialPoints = {});
    /// The divisional positions of a chart for a division, parivritti or not.
    [[nodiscard]] static VargaPositions vargaOf(const ChartPositions& positions, int division,
                                                bool parivritti);
    [[nodiscard]] static QString bodyName(const std::string& code);
    /// The name of a sign (1..12) and of a nakshatra (1..27) in the answer's language.
    [[nodiscard]] static QString signName(int sign);
    [[nodiscard]] static QString nakshatraName(int nakshatra);
    /// The nine grahas, Sun to Ketu, by body code.
    [[nodiscard]] static const std::vector<std::string>& grahaCodes();
    /// Degrees, minutes and seconds within the sign: "07°04'05\"".
    [[nodiscard]] static QString degreesInSign(double longitude);
    /// The house a sign falls in, counted from the ascendant's sign.
    [[nodiscard]] static int houseOf(int sign, int ascendantSign);
    /// "1st", "2nd", "11th"... in the answer's language.
    [[nodiscard]] static QString ordinal(int n);
    /// The request's settings, or the defaults when it sends none.
    [[nodiscard]] static const HoroscopeSettings&
    settingsOr(const std::shared_ptr<const HoroscopeSettings>& settings);
    /// The moment itself; throws std::invalid_argument outside the years 1 to 3000, which the built-in
    /// ephemeris covers comfortably.
    static double checkedJulianDay(double jdUt);
    /// The divisions every chart answer carries, keyed as the program keys them ("D9.1").
    [[nodiscard]] static const std::vector<int>& standardDivisions();
};

} // namespace nv::devserver
