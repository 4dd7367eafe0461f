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

void describeJson(JsonTable<ShadvargaColumnDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
