/*
 * Builds date and time strings by hand from calendar fields, so digits and separators stay the
 * same in every language. Only the month name in the long form is looked up, at each call, and so
 * follows the applied language. The date-time forms join the long date and a shared clock text.
 */
#include "Services/Localization/LocalizedDateFormatter.h"

#include "Services/Localization/LocalizationService.h"

#include <QStringList>

namespace nv {

namespace {

// Pads but never cuts: 5 gives "05" and 12 stays "12".
QString twoDigits(int value) {
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

QString clock(QTime time) {
    return twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute()) + QLatin1Char(':') +
           twoDigits(time.second());
}

} // namespace

QString LocalizedDateFormatter::formatDate(QDate date) {
    static const QStringList monthKeys{
        QStringLiteral("NvString.Month.January"),   QStringLiteral("NvString.Month.February"),
        QStringLiteral("NvString.Month.March"),     QStringLiteral("NvString.Month.April"),
        QStringLiteral("NvString.Month.May"),       QStringLiteral("NvString.Month.June"),
        QStringLiteral("NvString.Month.July"),      QStringLiteral("NvString.Month.August"),
        QStringLiteral("NvString.Month.September"), QStringLiteral("NvString.Month.October"),
        QStringLiteral("NvString.Month.November"),  QStringLiteral("NvString.Month.December")};
    // Must precede the month lookup: an invalid QDate reports month 0, which would index the list
    // at -1.
    if (!date.isValid())
        return {};
    return QString::number(date.year()) + QLatin1Char(' ') +
           LocalizationService::getString(monthKeys[date.month() - 1]) + QLatin1Char(' ') +
           twoDigits(date.day());
}

QString LocalizedDateFormatter::formatShortDate(QDate date) {
    if (!date.isValid())
        return {};
    // The year is padded to four digits here, unlike in formatDate: year 987 gives "0987", which
    // keeps the fields of such strings aligned.
    return QString::number(date.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char('/') +
           twoDigits(date.month()) + QLatin1Char('/') + twoDigits(date.day());
}

QString LocalizedDateFormatter::formatDateTime(const QDateTime& dateTime) {
    return formatDate(dateTime.date()) + QLatin1Char(' ') + clock(dateTime.time());
}

QString LocalizedDateFormatter::formatDateTime(const DateTime& dateTime) {
    return formatDate(dateTime.date()) + QLatin1Char(' ') + clock(dateTime.time());
}

} // namespace nv
