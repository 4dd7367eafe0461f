#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTime>

#include <cstdint>

namespace nv {

/// Writes a calendar date and time of day with the program's custom date patterns ("yyyy-MM-dd",
/// "yyyy-MM-dd HH:mm:ss", "yyyy/MM/dd", "dd MMM yyyy", "h:mm tt"). Names of months, weekdays and
/// the AM/PM designators come from `locale`; the fields are written as they are, no zone conversion.
///
/// "/" and ":" are written as themselves in every culture: the program's patterns mean the slash and
/// the colon, never the culture's own date or time separator.
class DateFormat {
public:
    /// `fractionTicks` is the fraction of the second in 100 ns ticks (0 to 9,999,999); `time` gives
    /// hours, minutes and seconds. Throws FormatError for a pattern it cannot write (a one-letter
    /// standard date format, a zone).
    static QString format(QDate date, QTime time, std::int64_t fractionTicks, QStringView pattern,
                          const QLocale& locale);
};

} // namespace nv
