/*
 * Splits key=value text into lines, judges whether its end is missing, and turns Julian days into
 * clock readings. The functions keep no state. isCutOff builds on splitLines; readJulianDay leaves
 * fractional seconds, which a caller may then pass to roundSeconds.
 */
#include "Services/Files/KeyValueFileText.h"

#include "Core/Calendar/Calendar.h"

#include <QFileInfo>

#include <cmath>

namespace nv {

namespace {
constexpr double julianDayLimit = 1e11;
}

QStringList KeyValueFileText::splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        // The LF of a CR LF pair is skipped, so "a\r\nb" gives "a" and "b" with no blank line
        // between.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

bool KeyValueFileText::isCutOff(const QString& text) {
    if (text.isEmpty() || text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        return false;
    const QStringList lines = splitLines(text);
    // Going backwards, the first section header or "Info" key met belongs to the last section: a
    // header met first means "Info" is lacking there.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            return true;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && line.left(equals).trimmed().compare(QLatin1StringView("Info"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return false;
}

QString KeyValueFileText::cutOffMessage(const QString& path) {
    return QStringLiteral("%1 was cut off: it ends part-way through its last section.")
        .arg(QFileInfo(path).fileName());
}

QString KeyValueFileText::singleLine(const std::optional<QString>& text) {
    QString line = text.value_or(QString());
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    return line;
}

// The bound check comes before revJul. An hour of 14.51 gives 14, then 30.6 minutes gives 30, and
// the remaining 0.6 gives 36 seconds.
std::optional<KeyValueFileText::ClockReading> KeyValueFileText::readJulianDay(double julianDay) {
    if (!std::isfinite(julianDay) || std::fabs(julianDay) > julianDayLimit)
        return std::nullopt;
    const Calendar::Date date = Calendar::revJul(julianDay, true);
    ClockReading clock;
    clock.year = date.year;
    clock.month = date.month;
    clock.day = date.day;
    clock.hour = static_cast<int>(std::floor(date.hour));
    const double minutes = (date.hour - clock.hour) * 60;
    clock.minute = static_cast<int>(std::floor(minutes));
    clock.second = (minutes - clock.minute) * 60;
    return clock;
}

// Seconds are carried first, so 23:59:59.7 rolls over to 0:00:00 and returns true. Year, month and
// day stay untouched; the caller has to advance the date.
bool KeyValueFileText::roundSeconds(ClockReading& clock) {
    clock.second = std::nearbyint(clock.second);
    if (clock.second >= 60) {
        clock.second = 0;
        ++clock.minute;
    }
    if (clock.minute >= 60) {
        clock.minute = 0;
        ++clock.hour;
    }
    if (clock.hour < 24)
        return false;
    clock.hour = 0;
    return true;
}

} // namespace nv
