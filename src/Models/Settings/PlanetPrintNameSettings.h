#pragma once

#include "Models/Settings/SettingsJsonCodec.h"

#include <QString>

#include <optional>

namespace nv {

/// The printed long and short name of one graha (planetIndex 1 Sun to 9 Ketu).
struct PlanetPrintNameSettings {
    int planetIndex = 0;
    std::optional<QString> planetLabel = QStringLiteral("");
    std::optional<QString> longName = QStringLiteral("");
    std::optional<QString> shortName = QStringLiteral("");
};

void describeJson(JsonTable<PlanetPrintNameSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>);

} // namespace nv
