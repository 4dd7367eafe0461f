#pragma once

#include <QString>

#include <optional>

namespace nv {

/// The application's text resources: the widget bindings read their labels from here again when
/// languageChanged is raised, so open windows relabel at once. Used on the UI thread only.
class LocalizationUi {
public:
    /// Applies `language` (see LocalizationService::apply): every key's text is the new language's when
    /// languageChanged is raised.
    static void apply(const std::optional<QString>& language);
    /// The text of `key` in the applied language, English where it has none, else the key itself.
    static QString text(const QString& key);
};

} // namespace nv
