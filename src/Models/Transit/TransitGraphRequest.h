#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Settings/HoroscopeSettings.h"
#include "Models/Transit/TransitGraphBody.h"

namespace nv {

/// A transit graph calculation: the range, the zone of the chosen local times, the bodies, the settings.
struct TransitGraphRequest {
    Real startJdUt{};
    Real endJdUt{};
    Real timeZoneHours{};
    std::optional<QList<std::optional<TransitGraphBody>>> bodies;
    std::shared_ptr<const HoroscopeSettings> settings;
    bool operator==(const TransitGraphRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<TransitGraphRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
