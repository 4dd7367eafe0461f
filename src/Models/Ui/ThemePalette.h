#pragma once

#include <QColor>
#include <QString>

#include <array>

namespace nv {

/// The 23 colours of one theme, in the order their resource keys are written.
struct ThemePalette {
    QColor mainBackground;
    QColor chromeBackground;
    QColor panelBackground;
    QColor panelHeader;
    QColor controlBackground;
    QColor controlHover;
    QColor controlPressed;
    QColor border;
    QColor subtleBorder;
    QColor textPrimary;
    QColor textSecondary;
    QColor textMuted;
    QColor textFaint;
    QColor accent;
    QColor accentStrong;
    QColor accentSoft;
    QColor secondaryAccent;
    QColor gold;
    QColor rose;
    QColor leaf;
    QColor violet;
    QColor chartNakshatra;
    QColor chartRasi;

    bool operator==(const ThemePalette&) const = default;

    struct Member {
        const char* name; // as in the resource keys: "MainBackground" gives NvMainBackgroundColor
        QColor ThemePalette::*colour;
    };
    static const std::array<Member, 23>& members();

    /// Builds a palette from 23 "#RRGGBB" texts in member order.
    static ThemePalette fromTexts(const std::array<const char*, 23>& texts);

    [[nodiscard]] QString toString() const;
};

} // namespace nv
