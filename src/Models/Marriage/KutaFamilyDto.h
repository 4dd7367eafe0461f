#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Marriage/KutaVariantRowDto.h"

namespace nv {

/// All variants of one kuta, the default method first: one card of the porondam table.
struct KutaFamilyDto {
    QString name;
    QList<KutaVariantRowDto> rows;

    bool operator==(const KutaFamilyDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KutaFamilyDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
