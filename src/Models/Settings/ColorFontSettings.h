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

inline void describeJson(JsonTable<ColorFontSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>) {
    using S = ColorFontSettings;
    t.member("FontName", &S::fontName);
    t.member("EnglishFontName", &S::englishFontName);
    t.member("TextColor", &S::textColor);
    t.member("SubPlanetColor", &S::subPlanetColor);
    t.member("SpecialColor", &S::specialColor);
    t.member("PlanetLordColor", &S::planetLordColor);
    t.member("PlanetColor", &S::planetColor);
    t.member("LineColor", &S::lineColor);
}

} // namespace nv

NV_SETTINGS_SECTION_CODEC(ColorFontSettings)
