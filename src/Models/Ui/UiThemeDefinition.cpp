/*
 * Prints a theme as one line, nesting the texts of its palette and typography.
 */
#include "Models/Ui/UiThemeDefinition.h"

namespace nv {

QString UiThemeDefinition::toString() const {
    QString variant;
    if (toolkitVariant)
        variant = *toolkitVariant == ToolkitVariant::Dark ? QStringLiteral("Dark") : QStringLiteral("Light");
    // An unset variant prints as nothing after "ToolkitVariant = ".
    return QStringLiteral("UiThemeDefinition { Id = %1, DisplayName = %2, Palette = %3, Typography = %4, "
                          "ToolkitVariant = %5 }")
        .arg(id, displayName, palette.toString(), typography.toString(), variant);
}

} // namespace nv
