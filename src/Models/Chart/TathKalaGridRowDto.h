/*
 * Carries one grid row of texts ready for display, next to a single numeric longitude.
 */
#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// One body of the planet grid, as display texts the server formatted.
struct TathKalaGridRowDto {
    std::optional<QString> planet;
    std::optional<QString> sign;
    std::optional<QString> longitude;
    std::optional<QString> house;
    std::optional<QString> nakshatra;
    std::optional<QString> pada;
    std::optional<QString> lord;
    std::optional<QString> sub;
    std::optional<QString> subSub;
    std::optional<QString> avastha;
    std::optional<QString> sayanadi;
    std::optional<QString> status;
    // The one number in the row, 0 until set; house and pada are texts here.
    Real rawLongitude = 0;
    // Starts as empty text instead of null, so a row that never sets it still holds a value,
    // unlike the columns above.
    std::optional<QString> planetCode = QString();
    std::optional<QString> bhavaBala = QString();

    bool operator==(const TathKalaGridRowDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<TathKalaGridRowDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
