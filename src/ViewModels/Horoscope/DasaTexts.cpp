/*
 * Turns dasa modes, drill levels and periods into display text. The functions keep no state:
 * labels are looked up by key through the localization service on each call, and dates go through
 * the short date formatter. The path and the summary take a mode name that the caller has already
 * resolved, and the path adds the depth label to it.
 */
#include "ViewModels/Horoscope/DasaTexts.h"

#include "Services/Localization/DasaNames.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocalizedDateFormatter.h"

#include <QStringList>

namespace nv::ui {

namespace {

QString dasaText(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

} // namespace

QString DasaTexts::modeName(DasaMode mode) {
    switch (mode) {
    case DasaMode::Yogini:
        return dasaText("NvString.Main.Dasa.Yogini");
    case DasaMode::Naarayana:
        return dasaText("NvString.Tab.Naarayana");
    case DasaMode::Vimsottari:
        break;
    }
    // Sits after the switch so that a value matching no case still gets a name.
    return dasaText("NvString.Main.Dasa.Vimsottari");
}

QString DasaTexts::depthLabel(int level) {
    static const char* const keys[] = {"NvString.Main.Dasa.Maha",     "NvString.Main.Dasa.Antar",
                                       "NvString.Main.Dasa.Vidasa",   "NvString.Main.Dasa.Sookshma",
                                       "NvString.Main.Dasa.PranaAntar", "NvString.Main.Dasa.DehaAntar"};
    // Guards the array index: 0 to 5 have their own label, while -1 or 6 gets the general header.
    if (level < 0 || level >= int(std::size(keys)))
        return dasaText("NvString.Main.Dasa.Header");
    return dasaText(keys[level]);
}

QString DasaTexts::path(const QString& modeName, const QList<DasaPeriodDto>& drilled) {
    if (drilled.isEmpty())
        return modeName + QLatin1Char(' ') + depthLabel(0);
    QStringList names;
    for (const DasaPeriodDto& period : drilled)
        names << DasaNames::shortName(period.name.value_or(QString()));
    // The count of drilled periods is the level of the rows now shown, so two names are followed
    // by the label at index 2.
    return modeName + QStringLiteral(": ") + names.join(QStringLiteral(" > ")) + QStringLiteral(" [") +
           depthLabel(int(drilled.size())) + QLatin1Char(']');
}

QString DasaTexts::summary(const QList<DasaPeriodDto>& rows, const DateTime& moment, const QString& modeName) {
    for (const DasaPeriodDto& row : rows) {
        // The start is inclusive and the end exclusive, so a moment on a shared boundary picks the
        // later period.
        if (!(moment < row.startDate) && moment < row.endDate)
            return LocalizationService::format(QStringLiteral("NvString.Common.RunningUntil"),
                                               row.name.value_or(QString()),
                                               LocalizedDateFormatter::formatShortDate(row.endDate));
    }
    // Reached when the list is empty or the moment lies outside its periods.
    return modeName;
}

QString DasaTexts::span(const DasaPeriodDto& period) {
    return LocalizedDateFormatter::formatShortDate(period.startDate) + QStringLiteral(" - ") +
           LocalizedDateFormatter::formatShortDate(period.endDate);
}

} // namespace nv::ui
