/*
 * Prints the type sizes and the font family as one line of text, numbers in their shortest exact
 * form.
 */
#include "Models/Ui/ThemeTypography.h"

#include "Models/Ui/ThemeText.h"

namespace nv {

QString ThemeTypography::toString() const {
    // The first arg call fills %1 to %9 in one pass and leaves %10, which the second call then
    // fills as the lowest marker left.
    return QStringLiteral("ThemeTypography { FontScale = %1, DenseTextSize = %2, TableHeaderSize = %3, "
                          "SectionTitleSize = %4, ControlTextSize = %5, ToolbarTextSize = %6, "
                          "StatusTextSize = %7, ViewTitleSize = %8, DialogTextSize = %9, FontFamily = %10 }")
        .arg(ThemeText::number(fontScale), ThemeText::number(denseTextSize),
             ThemeText::number(tableHeaderSize), ThemeText::number(sectionTitleSize),
             ThemeText::number(controlTextSize), ThemeText::number(toolbarTextSize),
             ThemeText::number(statusTextSize), ThemeText::number(viewTitleSize),
             ThemeText::number(dialogTextSize))
        .arg(fontFamily);
}

} // namespace nv
