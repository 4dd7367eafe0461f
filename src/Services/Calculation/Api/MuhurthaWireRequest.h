#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Litha/MuhurthaSearchOptions.h"
#include "Models/Settings/HoroscopeSettings.h"

namespace nv {

/// The body of a muhurtha search: the search options and the settings.
struct MuhurthaWireRequest {
    std::optional<MuhurthaSearchOptions> options;
    std::shared_ptr<const HoroscopeSettings> settings;
    bool operator==(const MuhurthaWireRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<MuhurthaWireRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
