#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// The raw interval behind a muhurtha row, as the server computed it; the codes are the server's.
struct MuhurthaInterval {
    Real startJdUt{};
    Real endJdUt{};
    int dayIndex{};
    int dinaSrudhi{};
    int thithiSrudhi{};
    int thithiNumber{};
    int specialCode{};
    int nakshatra{};
    int karana{};
    int yoga{};
    int sunRashi{};
    int horaPlanet{};
    int dagdaFlag{};
    double durationHours() const { return (endJdUt - startJdUt) * 24; }
    bool operator==(const MuhurthaInterval&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<MuhurthaInterval>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
