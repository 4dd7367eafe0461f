#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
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
};

inline void describeJson(JsonTable<MagicWheelRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("StartJdUt", &MagicWheelRequest::startJdUt);
    t.member("EndJdUt", &MagicWheelRequest::endJdUt);
    t.member("StepDays", &MagicWheelRequest::stepDays);
    t.member("BodyIndexes", &MagicWheelRequest::bodyIndexes);
    t.member("CurrentJdUt", &MagicWheelRequest::currentJdUt);
    t.member("Settings", &MagicWheelRequest::settings);
}

} // namespace nv
