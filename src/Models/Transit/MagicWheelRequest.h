#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Settings/HoroscopeSettings.h"

namespace nv {

/// A magic wheel calculation: the time range, step, bodies (indexes into MagicWheelBodies),
/// the pointed moment and the settings.
struct MagicWheelRequest {
    Real startJdUt{};
    Real endJdUt{};
    Real stepDays{};
    std::optional<QList<int>> bodyIndexes;
    Real currentJdUt{};
    std::shared_ptr<const HoroscopeSettings> settings;
    bool operator==(const MagicWheelRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<MagicWheelRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
