#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Models/Litha/MuhurthaInterval.h"

namespace nv {

/// One interval a muhurtha search found, with its ready-made display texts.
struct MuhurthaResultRowDto {
    DateTime startLocal;
    DateTime endLocal;
    std::optional<QString> startDateText;
    std::optional<QString> startTimeText;
    std::optional<QString> endDateText;
    std::optional<QString> endTimeText;
    std::optional<QString> durationText;
    std::optional<QString> weekdayText;
    std::optional<QString> nakshatraText;
    std::optional<QString> dinaSrudhiText;
    bool isDinaAuspicious{};
    std::optional<QString> thithiPakshaText;
    std::optional<QString> thithiNameText;
    std::optional<QString> thithiSrudhiText;
    bool isThithiAuspicious{};
    std::optional<QString> karanaText;
    std::optional<QString> yogaText;
    std::optional<QString> dagdaText;
    std::optional<QString> horaText;
    std::optional<QString> specialStatusText;
    std::optional<MuhurthaInterval> rawInterval;
    bool operator==(const MuhurthaResultRowDto&) const = default;
};

inline void describeJson(JsonTable<MuhurthaResultRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("StartLocal", &MuhurthaResultRowDto::startLocal);
    t.member("EndLocal", &MuhurthaResultRowDto::endLocal);
    t.member("StartDateText", &MuhurthaResultRowDto::startDateText);
    t.member("StartTimeText", &MuhurthaResultRowDto::startTimeText);
    t.member("EndDateText", &MuhurthaResultRowDto::endDateText);
    t.member("EndTimeText", &MuhurthaResultRowDto::endTimeText);
    t.member("DurationText", &MuhurthaResultRowDto::durationText);
    t.member("WeekdayText", &MuhurthaResultRowDto::weekdayText);
    t.member("NakshatraText", &MuhurthaResultRowDto::nakshatraText);
    t.member("DinaSrudhiText", &MuhurthaResultRowDto::dinaSrudhiText);
    t.member("IsDinaAuspicious", &MuhurthaResultRowDto::isDinaAuspicious);
    t.member("ThithiPakshaText", &MuhurthaResultRowDto::thithiPakshaText);
    t.member("ThithiNameText", &MuhurthaResultRowDto::thithiNameText);
    t.member("ThithiSrudhiText", &MuhurthaResultRowDto::thithiSrudhiText);
    t.member("IsThithiAuspicious", &MuhurthaResultRowDto::isThithiAuspicious);
    t.member("KaranaText", &MuhurthaResultRowDto::karanaText);
    t.member("YogaText", &MuhurthaResultRowDto::yogaText);
    t.member("DagdaText", &MuhurthaResultRowDto::dagdaText);
    t.member("HoraText", &MuhurthaResultRowDto::horaText);
    t.member("SpecialStatusText", &MuhurthaResultRowDto::specialStatusText);
    t.member("RawInterval", &MuhurthaResultRowDto::rawInterval);
}

} // namespace nv
