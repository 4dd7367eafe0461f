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

inline void describeJson(JsonTable<ProfileTextSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>) {
    using S = ProfileTextSettings;
    t.member("AddressLine1", &S::addressLine1);
    t.member("AddressLine2", &S::addressLine2);
    t.member("AddressLine3", &S::addressLine3);
    t.member("AddressLine4", &S::addressLine4);
    t.member("AddressLine5", &S::addressLine5);
    t.member("HeaderLine1", &S::headerLine1);
    t.member("HeaderLine2", &S::headerLine2);
    t.member("FooterText", &S::footerText);
}

} // namespace nv

NV_SETTINGS_SECTION_CODEC(ProfileTextSettings)
