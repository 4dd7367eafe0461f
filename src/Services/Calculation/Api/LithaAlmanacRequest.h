#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Litha/LithaAlmanacMode.h"
#include "Models/Settings/HoroscopeSettings.h"

namespace nv {

/// The body of an almanac table: the mode, the local range, the place and zone, the paya display
/// switch and the settings.
struct LithaAlmanacRequest {
    LithaAlmanacMode mode{};
    DateTime startLocal;
    DateTime endLocal;
    Real latitude{};
    Real longitude{};
    Real timeZoneHours{};
    bool showGatiFormat{};
    std::shared_ptr<const HoroscopeSettings> settings;

    /// The range the workspace asks for: the picked dates as wall-clock midnights, else today's midnight
    /// and seven days later from the clock (local kind); an end not after the start becomes the start
    /// plus one day.
    static std::pair<DateTime, DateTime> range(std::optional<QDate> pickedStart,
                                               std::optional<QDate> pickedEnd, const DateTime& now);

    bool operator==(const LithaAlmanacRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<LithaAlmanacRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
