/*
 * Defines small sample records together with the tables that give their JSON names. Each
 * describeJson overload is chosen by the type of its table argument, and its JsonIn argument lists
 * the contexts the type belongs to. The position is the building block: the chart holds it in a
 * plain list and in lists keyed by the grid mode.
 */
#pragma once

// A few records of the shapes the catalogue uses, so nvwire can show the table rules before the
// program's own records land.

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/CoreJsonContext.h"
#include "Core/Serialization/NvJsonContext.h"

namespace nv::nvwire {

enum class SampleGridMode { AllBody = 0, BasicBody = 1, SpecialLagna = 2 };

// Ties each enumerator to its text, so a new enumerator needs its own line here.
inline void describeJson(JsonEnumTable<SampleGridMode>& t, JsonIn<CalcWireJsonContext>) {
    t.value("AllBody", SampleGridMode::AllBody);
    t.value("BasicBody", SampleGridMode::BasicBody);
    t.value("SpecialLagna", SampleGridMode::SpecialLagna);
}

struct SamplePosition {
    std::optional<QString> code;
    double longitude = 0;
    bool isRetrograde = false;
    // Signs are 30 degrees wide and counted from 1: 95.5 / 30 is 3.18, cut to 3, which gives sign
    // 4. Nothing wraps the longitude, so it must lie from 0 to below 360; 360 itself would give
    // 13.
    int sign() const { return int(longitude / 30) + 1; }
    bool operator==(const SamplePosition&) const = default;
};

inline void describeJson(JsonTable<SamplePosition>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Code", &SamplePosition::code);
    t.member("Longitude", &SamplePosition::longitude);
    t.member("IsRetrograde", &SamplePosition::isRetrograde);
    // Computed, not a member: the sign has no field of its own and follows from the longitude.
    t.computed("Sign", &SamplePosition::sign);
}

struct SampleChart {
    DateTime moment;
    std::optional<double> ayanamsa;
    SampleGridMode mode = SampleGridMode::AllBody;
    // The optional keeps a missing list apart from an empty one, and the two compare as unequal.
    std::optional<QList<SamplePosition>> planets;
    std::optional<OrderedMap<SampleGridMode, QList<SamplePosition>>> grids;
    std::optional<IntSet> codes;
    bool operator==(const SampleChart&) const = default;
};

inline void describeJson(JsonTable<SampleChart>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Moment", &SampleChart::moment);
    t.member("Ayanamsa", &SampleChart::ayanamsa);
    t.member("Mode", &SampleChart::mode);
    t.member("Planets", &SampleChart::planets);
    t.member("Grids", &SampleChart::grids);
    t.member("Codes", &SampleChart::codes);
}

/// A settings-like class, in the files and on the wire.
struct SampleSettings {
    std::optional<QString> fontName = QStringLiteral("Abhaya Libre");
    double fontScale = 1;
    int chartStyle = 0;
    std::optional<QList<double>> columnStars = QList<double>{0.78, 1.4, 0.9, 0.82};
};

// Names three contexts, where the other tables here name only CalcWireJsonContext.
inline void describeJson(JsonTable<SampleSettings>& t,
                         JsonIn<CalcWireJsonContext, NvJsonContext, CoreJsonContext>) {
    t.member("FontName", &SampleSettings::fontName);
    t.member("FontScale", &SampleSettings::fontScale);
    t.member("ChartStyle", &SampleSettings::chartStyle);
    t.member("ColumnStars", &SampleSettings::columnStars);
}

} // namespace nv::nvwire
