/*
 * Keeps one table that pairs each colour's text name with a pointer to its field, and both
 * building and printing a palette walk that table. Its row order is therefore the order of the
 * texts that fromTexts takes and of the colours in the printed form.
 */
#include "Models/Ui/ThemePalette.h"

#include "Models/Ui/ThemeText.h"

#include <QStringList>

namespace nv {

const std::array<ThemePalette::Member, 23>& ThemePalette::members() {
    // Moving a row changes which text fills which field, and the compiler can't notice it;
    // callers' text arrays must move with it.
    static const std::array<Member, 23> list{{
        {"MainBackground", &ThemePalette::mainBackground},
        {"ChromeBackground", &ThemePalette::chromeBackground},
        {"PanelBackground", &ThemePalette::panelBackground},
        {"PanelHeader", &ThemePalette::panelHeader},
        {"ControlBackground", &ThemePalette::controlBackground},
        {"ControlHover", &ThemePalette::controlHover},
        {"ControlPressed", &ThemePalette::controlPressed},
        {"Border", &ThemePalette::border},
        {"SubtleBorder", &ThemePalette::subtleBorder},
        {"TextPrimary", &ThemePalette::textPrimary},
        {"TextSecondary", &ThemePalette::textSecondary},
        {"TextMuted", &ThemePalette::textMuted},
        {"TextFaint", &ThemePalette::textFaint},
        {"Accent", &ThemePalette::accent},
        {"AccentStrong", &ThemePalette::accentStrong},
        {"AccentSoft", &ThemePalette::accentSoft},
        {"SecondaryAccent", &ThemePalette::secondaryAccent},
        {"Gold", &ThemePalette::gold},
        {"Rose", &ThemePalette::rose},
        {"Leaf", &ThemePalette::leaf},
        {"Violet", &ThemePalette::violet},
        {"ChartNakshatra", &ThemePalette::chartNakshatra},
        {"ChartRasi", &ThemePalette::chartRasi},
    }};
    return list;
}

ThemePalette ThemePalette::fromTexts(const std::array<const char*, 23>& texts) {
    ThemePalette palette;
    // Texts and rows pair by index alone: texts[0] fills mainBackground and texts[22] fills
    // chartRasi. A text that QColor can't parse leaves an invalid colour and raises no error.
    for (std::size_t i = 0; i < texts.size(); ++i)
        palette.*(members()[i].colour) = QColor(QString::fromLatin1(texts[i]));
    return palette;
}

QString ThemePalette::toString() const {
    QStringList parts;
    for (const Member& m : members())
        parts << QString::fromLatin1(m.name) + QStringLiteral(" = ") + ThemeText::colour(this->*(m.colour));
    return QStringLiteral("ThemePalette { ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" }");
}

} // namespace nv
