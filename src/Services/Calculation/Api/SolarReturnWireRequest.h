#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Settings/HoroscopeSettings.h"

namespace nv {

/// The body of a solar-return (varshapala) moment: the natal Sun, the birth moment, the year wanted.
struct SolarReturnWireRequest {
    Real natalSunLongitude{};
    Real birthJdUt{};
    int returnNumber{};
    std::shared_ptr<const HoroscopeSettings> settings;
    bool operator==(const SolarReturnWireRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<SolarReturnWireRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
