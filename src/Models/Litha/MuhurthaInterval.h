#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"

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
};

inline void describeJson(JsonTable<MuhurthaInterval>& t, JsonIn<CalcWireJsonContext>) {
    t.member("StartJdUt", &MuhurthaInterval::startJdUt);
    t.member("EndJdUt", &MuhurthaInterval::endJdUt);
    t.member("DayIndex", &MuhurthaInterval::dayIndex);
    t.member("DinaSrudhi", &MuhurthaInterval::dinaSrudhi);
    t.member("ThithiSrudhi", &MuhurthaInterval::thithiSrudhi);
    t.member("ThithiNumber", &MuhurthaInterval::thithiNumber);
    t.member("SpecialCode", &MuhurthaInterval::specialCode);
    t.member("Nakshatra", &MuhurthaInterval::nakshatra);
    t.member("Karana", &MuhurthaInterval::karana);
    t.member("Yoga", &MuhurthaInterval::yoga);
    t.member("SunRashi", &MuhurthaInterval::sunRashi);
    t.member("HoraPlanet", &MuhurthaInterval::horaPlanet);
    t.member("DagdaFlag", &MuhurthaInterval::dagdaFlag);
    t.computed("DurationHours", &MuhurthaInterval::durationHours);
}

} // namespace nv
