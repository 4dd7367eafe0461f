/*
 * Replaces the key words of a planet row with localized text and lets unknown words through. Each
 * call looks its text up afresh, so the result follows the language applied at that moment.
 */
#include "Services/Localization/PlanetRowNames.h"

#include "Services/Localization/LocalizationService.h"

#include <QSet>

namespace nv {

namespace {

// Each word names its own key, so a word the server adds later shows as it comes rather than as a key.
QString byKey(const char* prefix, const QSet<QString>& words, const QString& word) {
    // The match is exact, letter case included: "Friend" asks for the prefix plus "Friend", while
    // "friend" comes back as it is.
    return words.contains(word) ? LocalizationService::getString(QLatin1String(prefix) + word) : word;
}

// Lifts a naming function over an optional cell, so that the naming functions themselves need not
// deal with an absent one.
std::optional<QString> mapped(const std::optional<QString>& text, QString (*name)(const QString&)) {
    return text ? std::optional(name(*text)) : std::nullopt;
}

} // namespace

QString PlanetRowNames::planet(const QString& name) {
    return name == QLatin1String("La") ? LocalizationService::getString(QStringLiteral("NvString.PlanetAbbr.Lagna"))
                                       : name;
}

QString PlanetRowNames::status(const QString& word) {
    static const QSet<QString> words{QStringLiteral("Exalted"), QStringLiteral("Debilitated"),
                                     QStringLiteral("Own"),     QStringLiteral("Friend"),
                                     QStringLiteral("Neutral"), QStringLiteral("Enemy")};
    return byKey("NvString.PlanetStatus.", words, word);
}

QString PlanetRowNames::avastha(const QString& word) {
    static const QSet<QString> words{QStringLiteral("Bala"), QStringLiteral("Kumara"), QStringLiteral("Yuva"),
                                     QStringLiteral("Vriddha"), QStringLiteral("Marana")};
    return byKey("NvString.Avastha.", words, word);
}

// The row is taken by value, so the caller's own copy keeps the raw words that colouring and
// exports need.
TathKalaGridRowDto PlanetRowNames::shown(TathKalaGridRowDto row) {
    row.planet = mapped(row.planet, &planet);
    row.status = mapped(row.status, &status);
    row.avastha = mapped(row.avastha, &avastha);
    return row;
}

} // namespace nv
