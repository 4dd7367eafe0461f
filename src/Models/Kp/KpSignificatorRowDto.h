/*
 * Holds the significators of one house as seven nullable texts. The planet groups are single texts
 * rather than lists, so code that needs separate planets must split them itself.
 */
#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// The significators of one house, as display texts.
struct KpSignificatorRowDto {
    std::optional<QString> house;
    std::optional<QString> houseLord;
    std::optional<QString> starLord;
    std::optional<QString> subLord;
    std::optional<QString> residencePlanets;
    std::optional<QString> nakshatraSignificators;
    std::optional<QString> aspectingPlanets;

    bool operator==(const KpSignificatorRowDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KpSignificatorRowDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
