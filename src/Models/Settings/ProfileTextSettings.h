#pragma once

#include "Models/Settings/SettingsJsonCodec.h"

#include <QString>

#include <optional>

namespace nv {

/// The astrologer's own printed texts: five address lines, two header lines and a footer. A null header
/// line is replaced when printing, an empty one is printed as it is, so null and "" stay distinct.
struct ProfileTextSettings {
    std::optional<QString> addressLine1 = QStringLiteral("");
    std::optional<QString> addressLine2 = QStringLiteral("");
    std::optional<QString> addressLine3 = QStringLiteral("");
    std::optional<QString> addressLine4 = QStringLiteral("");
    std::optional<QString> addressLine5 = QStringLiteral("");
    std::optional<QString> headerLine1 = QStringLiteral("");
    std::optional<QString> headerLine2 = QStringLiteral("");
    std::optional<QString> footerText = QStringLiteral("");
};

void describeJson(JsonTable<ProfileTextSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>);

} // namespace nv

NV_SETTINGS_SECTION_CODEC(ProfileTextSettings)
