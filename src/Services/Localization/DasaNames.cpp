/*
 * Maps the English name of a dasa lord to the text shown for it. The name is matched,
 * case-sensitively, against three fixed lists that share no entry, and the list that holds it
 * decides which lookup of LocalizationService is used. The lists are built on the first call and
 * only read afterwards.
 */
#include "Services/Localization/DasaNames.h"

#include "Services/Localization/LocalizationService.h"

#include <QHash>

namespace nv {

QString DasaNames::shortName(const QString& lord) {
    static const QHash<QString, QString> planetCodes{
        {QStringLiteral("Sun"), QStringLiteral("Su")},     {QStringLiteral("Moon"), QStringLiteral("Mo")},
        {QStringLiteral("Mars"), QStringLiteral("Ma")},    {QStringLiteral("Mercury"), QStringLiteral("Me")},
        {QStringLiteral("Jupiter"), QStringLiteral("Ju")}, {QStringLiteral("Venus"), QStringLiteral("Ve")},
        {QStringLiteral("Saturn"), QStringLiteral("Sa")},  {QStringLiteral("Rahu"), QStringLiteral("Ra")},
        {QStringLiteral("Ketu"), QStringLiteral("Ke")}};
    static const QStringList signs{
        QStringLiteral("Aries"),     QStringLiteral("Taurus"),   QStringLiteral("Gemini"),
        QStringLiteral("Cancer"),    QStringLiteral("Leo"),      QStringLiteral("Virgo"),
        QStringLiteral("Libra"),     QStringLiteral("Scorpio"),  QStringLiteral("Sagittarius"),
        QStringLiteral("Capricorn"), QStringLiteral("Aquarius"), QStringLiteral("Pisces")};
    static const QStringList yogini{QStringLiteral("Mangala"),  QStringLiteral("Pingala"),
                                    QStringLiteral("Dhanya"),   QStringLiteral("Bhramari"),
                                    QStringLiteral("Bhadrika"), QStringLiteral("Ulka"),
                                    QStringLiteral("Siddha"),   QStringLiteral("Sankata")};

    // The key is built from the name itself, so "Leo" asks for NvString.Sign.Leo and the spellings
    // in the list must match the key endings.
    if (signs.contains(lord))
        return LocalizationService::getString(QStringLiteral("NvString.Sign.") + lord);
    // getBodyName knows the planets by code, not by these names: "Sun" goes in as "Su" and gives
    // the text of NvString.PlanetFull.Sun.
    if (const auto it = planetCodes.constFind(lord); it != planetCodes.constEnd())
        return LocalizationService::getBodyName(*it);
    if (yogini.contains(lord))
        return LocalizationService::getString(QStringLiteral("NvString.Dasa.Abbr.") + lord);
    return lord;
}

} // namespace nv
