#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Settings/HoroscopeSettings.h"

namespace nv {

/// The body of a magic-wheel positions refresh: one moment (Julian day, UT) and the settings.
struct MagicWheelPositionsWireRequest {
    Real jdUt{};
    std::shared_ptr<const HoroscopeSettings> settings;
    bool operator==(const MagicWheelPositionsWireRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<MagicWheelPositionsWireRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
