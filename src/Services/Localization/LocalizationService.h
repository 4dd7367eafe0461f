#pragma once

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <optional>
#include <type_traits>

namespace nv {

/// Raises the language-changed event; one process-wide instance.
class LocalizationEvents : public QObject {
    Q_OBJECT
signals:
    void languageChanged();
};

/// Texts by NvString key in the applied language ("en" or "si-LK"), with the English text and then
/// the key itself as fallbacks; names of signs, nakshatras and bodies by number or code.
/// Every lookup is safe from any thread; apply() belongs to the UI thread.
class LocalizationService {
public:
    using Setter = std::function<void(const QString& key, const QString& text)>;

    /// "en" or "si-LK".
    static QString currentCulture();
    /// The locale of the current culture, which formats numbers and dates.
    static QLocale currentLocale();
    static LocalizationEvents& events();

    /// The text of `key` in `culture` (the current culture when none), falling back to English, then to the
    /// key. A null key is a programming error (std::invalid_argument).
    static QString getString(const QString& key, const std::optional<QString>& culture = std::nullopt);

    /// The text of `key` in the current culture with its numbered placeholders filled from
    /// `arguments` under the current culture. Never fails: when the text cannot be formatted
    /// (a placeholder without an argument, a malformed brace) the text comes back unformatted.
    template <class... Args> static QString format(const QString& key, const Args&... arguments) {
        return formatList(key, QVariantList{toArgument(arguments)...});
    }
    static QString formatList(const QString& key, const QVariantList& arguments);

    /// Makes `language` the applied culture, hands every key with its text to `setter`, raises
    /// languageChanged.
    static void apply(const std::optional<QString>& language, const Setter& setter = {});

    /// "si-LK" for "si-LK" or "si" in any letter case, else "en".
    static QString resolveCulture(const std::optional<QString>& language);
    /// The table of a culture: Sinhala for "si-LK" in any letter case, else English.
    static const QHash<QString, QString>& getTranslations(const QString& cultureName);

    /// The full name of a planet or special point given by its English name or code; anything else unchanged.
    static QString getBodyName(const QString& name);
    /// The short label of a planet or special point given by its code (or four full names); anything else
    /// unchanged.
    static QString getBodyAbbreviation(const QString& name);
    /// Nakshatra 1 to 28 (28 is Abhijit); "-" outside. In the given culture, else the current one.
    static QString getNakshatraName(int number, const std::optional<QString>& culture = std::nullopt);
    /// Sign 1 to 12; "-" outside. In the given culture, else the current one.
    static QString getSignName(int number, const std::optional<QString>& culture = std::nullopt);
    /// The sign's short name ("Ar" … "Pi" in English), as getSignName.
    static QString getSignAbbreviation(int number, const std::optional<QString>& culture = std::nullopt);

private:
    template <class T> static QVariant toArgument(const T& value) {
        if constexpr (std::is_convertible_v<const T&, QString>)
            return QVariant(QString(value));
        else
            return QVariant::fromValue(value);
    }
};

} // namespace nv
