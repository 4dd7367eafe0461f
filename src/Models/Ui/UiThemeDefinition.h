#pragma once

#include "Models/Ui/ThemePalette.h"
#include "Models/Ui/ThemeTypography.h"

#include <optional>

namespace nv {

/// Whether the toolkit's own standard look should be its light or its dark variant.
enum class ToolkitVariant { Light, Dark };

/// One built-in theme: its registry id, the name theme lists show, its colours and type sizes.
struct UiThemeDefinition {
    QString id;
    QString displayName;
    ThemePalette palette;
    ThemeTypography typography;
    std::optional<ToolkitVariant> toolkitVariant;

    bool operator==(const UiThemeDefinition&) const = default;
    [[nodiscard]] QString toString() const;
};

} // namespace nv
