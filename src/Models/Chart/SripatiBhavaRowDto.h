#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// One house of the Sripati bhava table.
struct SripatiBhavaRowDto {
    int house = 0;
    std::optional<QString> rasi;
    std::optional<QString> sputa;
    std::optional<QList<QString>> divisionalLords; // D-2, D-3, D-9, D-12, D-30; may be shorter
    std::optional<QString> cuspNakLord;
    std::optional<QString> midNakLord;

    bool operator==(const SripatiBhavaRowDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<SripatiBhavaRowDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
