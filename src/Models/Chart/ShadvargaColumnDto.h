#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// A body in one division of the shadvarga summary.
struct ShadvargaColumnDto {
    std::optional<QString> divisionName;
    std::optional<QString> sign;
    std::optional<QString> longitude;
    std::optional<QString> nakshatraPada;
    std::optional<QString> bala;
    std::optional<QString> avastha;

    bool operator==(const ShadvargaColumnDto&) const = default;
    QString toString() const;
};

inline void describeJson(JsonTable<ShadvargaColumnDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("DivisionName", &ShadvargaColumnDto::divisionName);
    t.member("Sign", &ShadvargaColumnDto::sign);
    t.member("Longitude", &ShadvargaColumnDto::longitude);
    t.member("NakshatraPada", &ShadvargaColumnDto::nakshatraPada);
    t.member("Bala", &ShadvargaColumnDto::bala);
    t.member("Avastha", &ShadvargaColumnDto::avastha);
}

inline QString ShadvargaColumnDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("ShadvargaColumnDto"));
}

} // namespace nv
