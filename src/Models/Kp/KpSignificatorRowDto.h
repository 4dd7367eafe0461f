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

inline void describeJson(JsonTable<KpSignificatorRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("House", &KpSignificatorRowDto::house);
    t.member("HouseLord", &KpSignificatorRowDto::houseLord);
    t.member("StarLord", &KpSignificatorRowDto::starLord);
    t.member("SubLord", &KpSignificatorRowDto::subLord);
    t.member("ResidencePlanets", &KpSignificatorRowDto::residencePlanets);
    t.member("NakshatraSignificators", &KpSignificatorRowDto::nakshatraSignificators);
    t.member("AspectingPlanets", &KpSignificatorRowDto::aspectingPlanets);
}

inline QString KpSignificatorRowDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KpSignificatorRowDto"));
}

} // namespace nv
