#pragma once

#include <QString>

#include <optional>

namespace nv {

/// The application's text resources: applying a language writes every key's text here, and the
/// widget bindings read their labels from here again when languageChanged is raised, so open windows
/// relabel at once. Used on the UI thread only.
class LocalizationUi {
public:
    /// Applies `language` (see LocalizationService::apply) and stores every key's new text.
    static void apply(const std::optional<QString>& language);
    /// The stored text of `key`; before the first apply, the service's own lookup.
    static QString text(const QString& key);
};

} // namespace nv
