#pragma once

#include "Models/Settings/SettingsJsonCodec.h"

#include <QString>

#include <optional>

namespace nv {

/// Fonts and colours ("#RRGGBB" texts), once for the charts on screen and once for printing.
/// Texts are optional because a file or request may carry null, which is not the empty text.
struct ColorFontSettings {
    std::optional<QString> fontName = QStringLiteral("Abhaya Libre");
    std::optional<QString> englishFontName = QStringLiteral("Times New Roman");
    std::optional<QString> textColor = QStringLiteral("#000000");
    std::optional<QString> subPlanetColor = QStringLiteral("#000000");
    std::optional<QString> specialColor = QStringLiteral("#000000");
    std::optional<QString> planetLordColor = QStringLiteral("#000000");
    std::optional<QString> planetColor = QStringLiteral("#000000");
    std::optional<QString> lineColor = QStringLiteral("#000000");
};

void describeJson(JsonTable<ColorFontSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>);

} // namespace nv

NV_SETTINGS_SECTION_CODEC(ColorFontSettings)
