#pragma once

#include "Core/Serialization/NvJsonContext.h"

#include <QString>

#include <optional>

namespace nv {

/// The language, theme and text scale that shape the user interface from one run to the next; the
/// record of "ui-preferences.json".
struct UiPreferences {
    /// A language or culture name; the language command stores "en" or "si-LK".
    QString language = QStringLiteral("en");
    QString theme = QStringLiteral("nv-dark");
    /// None until the user changes the text size; start-up then uses 1.0.
    std::optional<double> fontScale;

    bool operator==(const UiPreferences&) const = default;
};

void describeJson(JsonTable<UiPreferences>& t, JsonIn<NvJsonContext>);

} // namespace nv
