#pragma once

#include <QString>

namespace nv {

/// Base type sizes of a theme in device-independent pixels, before the text scale.
struct ThemeTypography {
    double fontScale = 1.0;
    double denseTextSize = 17;
    double tableHeaderSize = 17;
    double sectionTitleSize = 22;
    double controlTextSize = 18;
    double toolbarTextSize = 18;
    double statusTextSize = 16;
    double viewTitleSize = 32;
    double dialogTextSize = 18;
    /// A family list: the interface face first, then the Sinhala faces (the theme puts them after any Latin
    /// face, see AppFonts).
    QString fontFamily = QStringLiteral("Inter, Noto Sans Sinhala, Abhaya Libre");

    bool operator==(const ThemeTypography&) const = default;
    [[nodiscard]] QString toString() const;
};

} // namespace nv
