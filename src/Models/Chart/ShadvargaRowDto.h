#pragma once

#include "Core/Serialization/RecordText.h"
#include "Models/Chart/ShadvargaColumnDto.h"

namespace nv {

/// One body of the shadvarga summary with a column per division.
struct ShadvargaRowDto {
    std::optional<QString> planet;
    std::optional<QList<ShadvargaColumnDto>> columns;

    bool operator==(const ShadvargaRowDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<ShadvargaRowDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
