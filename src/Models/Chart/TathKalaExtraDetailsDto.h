/*
 * Supplements a calculated moment with optional display texts and two plain numbers.
 */
#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// Further details of a calculated moment.
struct TathKalaExtraDetailsDto {
    std::optional<QString> siderealTime;
    std::optional<QString> panchamaHora;
    std::optional<QString> sukshmaHora;
    std::optional<QString> drekkanaLord22;
    std::optional<QString> navamsaLord64;
    // Starts at 0, so a value that was never set cannot be told from a real 0, unlike the texts
    // above, which start null.
    Real deltaT = 0;
    Real gati = 0;

    bool operator==(const TathKalaExtraDetailsDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<TathKalaExtraDetailsDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
