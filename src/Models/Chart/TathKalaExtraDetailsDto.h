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
    Real deltaT = 0;
    Real gati = 0;

    bool operator==(const TathKalaExtraDetailsDto&) const = default;
    QString toString() const;
};

inline void describeJson(JsonTable<TathKalaExtraDetailsDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("SiderealTime", &TathKalaExtraDetailsDto::siderealTime);
    t.member("PanchamaHora", &TathKalaExtraDetailsDto::panchamaHora);
    t.member("SukshmaHora", &TathKalaExtraDetailsDto::sukshmaHora);
    t.member("DrekkanaLord22", &TathKalaExtraDetailsDto::drekkanaLord22);
    t.member("NavamsaLord64", &TathKalaExtraDetailsDto::navamsaLord64);
    t.member("DeltaT", &TathKalaExtraDetailsDto::deltaT);
    t.member("Gati", &TathKalaExtraDetailsDto::gati);
}

inline QString TathKalaExtraDetailsDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("TathKalaExtraDetailsDto"));
}

} // namespace nv
