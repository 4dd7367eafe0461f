#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace nv {

/// Raises the language-changed event; one process-wide instance.
class LocalizationEvents : public QObject
{
    Q_OBJECT
signals:
    void languageChanged();
};

/// Texts by NvString key in the applied language ("en" or "si-LK").
/// (Interface fixed early so that views can bind to it; the tables arrive with the localization work.)
class LocalizationService
{
public:
    using Setter = std::function<void(const QString& key, const QString& text)>;

    /// "en" or "si-LK".
    static QString currentCulture();
    static LocalizationEvents& events();

    /// The text of `key` in `culture` (the current culture when none), falling back to English, then to the key.
    static QString getString(const QString& key, const std::optional<QString>& culture = std::nullopt);

    /// Makes `language` the applied culture, hands every key with its text to `setter`, raises languageChanged.
    static void apply(const std::optional<QString>& language, const Setter& setter = {});
};

} // namespace nv
