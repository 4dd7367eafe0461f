/*
 * Carries one found interval in three forms side by side: local start and end times, display
 * texts, and the raw MuhurthaInterval. Nothing here derives one form from another, so code that
 * changes one has to update the others itself.
 */
#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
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
    // Empty in a default-built row, so check it before reading the codes or durationHours().
    std::optional<MuhurthaInterval> rawInterval;
    bool operator==(const MuhurthaResultRowDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<MuhurthaResultRowDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
