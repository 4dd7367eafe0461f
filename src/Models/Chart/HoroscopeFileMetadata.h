#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// Who and where a chart belongs to: the person, the place names and free notes.
struct HoroscopeFileMetadata {
    std::optional<QString> userName;
    bool isMale = false;
    std::optional<QString> country;
    std::optional<QString> prov;
    std::optional<QString> placeE;
    std::optional<QString> placeS;
    std::optional<QString> info;

    bool operator==(const HoroscopeFileMetadata&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<HoroscopeFileMetadata>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
