#pragma once

#include "Core/Time/DateTime.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace nv {

/// Dates with the month's name in the current language ("2024 March 05"), from the date's own
/// calendar fields, without any time-zone conversion.
class LocalizedDateFormatter {
public:
    /// Year without leading zeros, the month's name, the day as two digits: "2024 March 05".
    static QString formatDate(QDate date);
    static QString formatDate(const QDateTime& dateTime) { return formatDate(dateTime.date()); }
    /// "yyyy/MM/dd" in every culture: "2024/03/05".
    static QString formatShortDate(QDate date);
    static QString formatShortDate(const QDateTime& dateTime) { return formatShortDate(dateTime.date()); }
    /// formatDate and the 24-hour time: "2024 March 05 14:07:09".
    static QString formatDateTime(const QDateTime& dateTime);

    static QString formatDate(const DateTime& dateTime) { return formatDate(dateTime.date()); }
    static QString formatShortDate(const DateTime& dateTime) { return formatShortDate(dateTime.date()); }
    static QString formatDateTime(const DateTime& dateTime);
};

} // namespace nv
