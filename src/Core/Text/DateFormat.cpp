/*
 * Writes a date and time by walking the pattern in runs of one repeated character: the character
 * picks the field and the run's length its width or form. Field letters then step over the whole
 * run at the loop's end; quotes, backslash and percent move the index themselves and continue. The
 * pieces are appended to one output text, which the fraction case may also shorten.
 */
#include "Core/Text/DateFormat.h"

#include "Core/Text/NumberFormat.h"

namespace nv {

namespace {

QString padded(int value, int width) {
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

} // namespace

QString DateFormat::format(QDate date, QTime time, std::int64_t fractionTicks, QStringView pattern,
                           const QLocale& locale) {
    // An empty pattern means the locale's short form; `fractionTicks` has no part in it.
    if (pattern.isEmpty())
        return locale.toString(QDateTime(date, time), QLocale::ShortFormat);
    if (pattern.size() == 1)
        throw FormatError("Unsupported date format \"" + pattern.toString().toStdString() + "\"");
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        const int n = int(run);
        switch (c.unicode()) {
        case 'y':
            // Padding widens but doesn't cut, so two letters need the remainder: 2005 gives "05"
            // for "yy", "5" for "y" and "2005" for "yyy".
            out += n <= 2 ? padded(date.year() % 100, n) : padded(date.year(), n);
            break;
        case 'M':
            if (n >= 4)
                out += locale.monthName(date.month(), QLocale::LongFormat);
            else if (n == 3)
                out += locale.monthName(date.month(), QLocale::ShortFormat);
            else
                out += padded(date.month(), n);
            break;
        case 'd':
            if (n >= 4)
                out += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else if (n == 3)
                out += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else
                out += padded(date.day(), n);
            break;
        case 'H':
            out += padded(time.hour(), std::min(n, 2));
            break;
        case 'h':
            // On the twelve-hour clock, hours 0 and 12 both write 12, and 13 writes 1.
            out += padded(time.hour() % 12 == 0 ? 12 : time.hour() % 12, std::min(n, 2));
            break;
        case 'm':
            out += padded(time.minute(), std::min(n, 2));
            break;
        case 's':
            out += padded(time.second(), std::min(n, 2));
            break;
        case 'f':
        case 'F': {
            // The tick count has seven decimal digits, so there is nothing an eighth letter could
            // show.
            if (n > 7)
                throw FormatError("Too many fraction digits in a date format");
            // Fractions are cut, not rounded.
            QString digits = QString::number(fractionTicks).rightJustified(7, QLatin1Char('0')).left(n);
            // 'F' drops trailing zeros: 2,500,000 ticks under "FFF" become "250", then "25". With
            // nothing left, the point written before goes too, so "s.FFF" can give just "5".
            if (c == QLatin1Char('F')) {
                while (digits.endsWith(QLatin1Char('0')))
                    digits.chop(1);
                if (digits.isEmpty() && out.endsWith(QLatin1Char('.')))
                    out.chop(1);
            }
            out += digits;
            break;
        }
        case 't': {
            const QString designator = time.hour() < 12 ? locale.amText() : locale.pmText();
            out += n == 1 ? designator.left(1) : designator;
            break;
        }
        case 'g':
        case 'K':
        case 'z':
            throw FormatError("Unsupported date format \"" + pattern.toString().toStdString() + "\"");
        case '\'':
        case '"': {
            // The search starts right after the opening quote, not after the run, so a doubled
            // quote is an empty literal.
            const qsizetype end = pattern.indexOf(c, i + 1);
            if (end < 0)
                throw FormatError("Unterminated quote in date format");
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        case '\\':
            if (i + 1 < pattern.size())
                out += pattern[i + 1];
            i += 2;
            continue;
        case '%':
            ++i; // "%d" is the one-letter custom form of "d"
            continue;
        default:
            out += pattern.mid(i, run);
        }
        i += run;
    }
    return out;
}

} // namespace nv
