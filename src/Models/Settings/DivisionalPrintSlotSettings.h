#pragma once

#include "Models/Settings/SettingsJsonCodec.h"

#include <QString>

#include <optional>

namespace nv {

/// One chart of the printed divisional-chart page: a divisional print chart value, or 100 with the
/// Parivritti chart in parivrittiIndex.
struct DivisionalPrintSlotSettings {
    int slotIndex = 0;
    std::optional<QString> slotLabel = QStringLiteral("");
    int chartSelectionValue = 0;
    int parivrittiIndex = -1;

    /// The slot's key in the combined chart list of the settings window: "pariv:N" or "legacy:N".
    /// It has no storage and never travels in JSON; the two members above travel in its place.
    QString selectedChartOptionKey() const;
    /// Takes "pariv:N" or "legacy:N" (N a 32-bit integer, white space around it allowed); any other
    /// text changes nothing.
    void setSelectedChartOptionKey(const QString& key);
};

void describeJson(JsonTable<DivisionalPrintSlotSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>);

} // namespace nv
