/*
 * Fills numbered placeholders in one pass from left to right: ordinary characters and doubled
 * braces are copied, and each placeholder is read as an index, an optional width and an optional
 * format. The reading helpers share the position `i` by reference and leave it just past what they
 * took. The pieces go to formatValue, which chooses a writer by the variant's type, and padding is
 * applied to its result. A broken placeholder ends the call with FormatError, and the text built
 * so far is lost.
 */
#include "Core/Text/CompositeFormat.h"

#include "Core/Text/DateFormat.h"
#include "Core/Text/Decimal.h"
#include "Core/Text/NumberFormat.h"
#include "Core/Time/DateTime.h"

#include <QDateTime>

namespace nv {

namespace {

[[noreturn]] void malformed(QStringView text) {
    throw FormatError("Malformed composite format: \"" + text.toString().toStdString() + "\"");
}

// Reads an unsigned decimal number at `i`; at least one digit.
int readNumber(QStringView text, qsizetype& i) {
    // isDigit also accepts the digits of other scripts, which the arithmetic below can't turn into
    // values; the test against '9' refuses them.
    if (i >= text.size() || !text[i].isDigit() || text[i].unicode() > '9')
        malformed(text);
    int value = 0;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
        value = value * 10 + (text[i].unicode() - '0');
        // Checked after each digit, so `value` stays far below the limit of int: 1000000 passes,
        // and one more digit makes at most 10000009 before the throw.
        if (value > 1000000)
            malformed(text);
        ++i;
    }
    return value;
}

void skipBlanks(QStringView text, qsizetype& i) {
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
}

} // namespace

QString CompositeFormat::formatValue(const QVariant& value, QStringView format, const QLocale& locale) {
    switch (value.typeId()) {
    // An empty variant gives an empty text, which the caller still pads to the placeholder's
    // width.
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return {};
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return NumberFormat::format(value.toDouble(), format, locale);
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
        return NumberFormat::format(std::int64_t(value.toLongLong()), format, locale);
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return NumberFormat::format(std::uint64_t(value.toULongLong()), format, locale);
    case QMetaType::QDate:
        return DateFormat::format(value.toDate(), QTime(0, 0), 0, format, locale);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Qt times carry milliseconds and DateFormat takes ticks of 100 ns, so 250 ms becomes
        // 2,500,000.
        return DateFormat::format(dt.date(), dt.time(), dt.time().msec() * 10000, format, locale);
    }
    case QMetaType::QTime:
        // A time alone needs some valid date, so day fields in the format write 1 January of year
        // 1.
        return DateFormat::format(QDate(1, 1, 1), value.toTime(), value.toTime().msec() * 10000, format,
                                  locale);
    default:
        // The ids of these types are given out at run time, so they can't be case labels above.
        if (value.metaType() == QMetaType::fromType<Decimal>())
            return value.value<Decimal>().format(format.toString(), locale);
        if (value.metaType() == QMetaType::fromType<DateTime>()) {
            const auto dt = value.value<DateTime>();
            return DateFormat::format(dt.date(), dt.time(), dt.fractionTicks(), format, locale);
        }
        if (value.canConvert<QString>())
            return value.toString();
        throw FormatError(std::string("Cannot format a value of type ") + value.typeName());
    }
}

QString CompositeFormat::format(QStringView text, const QVariantList& arguments, const QLocale& locale) {
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == QLatin1Char('}')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('}')) {
                out += c;
                i += 2;
                continue;
            }
            malformed(text);
        }
        if (c != QLatin1Char('{')) {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('{')) {
            out += c;
            i += 2;
            continue;
        }
        // Past the brace, "{1,-8:F2}" reads as index 1, alignment -8 and format "F2".
        ++i;
        const int index = readNumber(text, i);
        skipBlanks(text, i);
        int alignment = 0;
        if (i < text.size() && text[i] == QLatin1Char(',')) {
            ++i;
            skipBlanks(text, i);
            const bool left = i < text.size() && text[i] == QLatin1Char('-');
            if (left)
                ++i;
            alignment = readNumber(text, i) * (left ? -1 : 1);
            skipBlanks(text, i);
        }
        QStringView itemFormat;
        if (i < text.size() && text[i] == QLatin1Char(':')) {
            const qsizetype start = ++i;
            // The format ends at the first closing brace, so it can't contain one, not even
            // doubled.
            while (i < text.size() && text[i] != QLatin1Char('}')) {
                if (text[i] == QLatin1Char('{'))
                    malformed(text);
                ++i;
            }
            itemFormat = text.mid(start, i - start);
        }
        // Catches both a text that ends inside the placeholder and stray characters, as in "{0x}".
        if (i >= text.size() || text[i] != QLatin1Char('}'))
            malformed(text);
        ++i;
        if (index >= arguments.size())
            throw FormatError("Placeholder {" + std::to_string(index) + "} has no argument");
        const QString value = formatValue(arguments[index], itemFormat, locale);
        if (alignment > 0)
            out += value.rightJustified(alignment, QLatin1Char(' '));
        else if (alignment < 0)
            out += value.leftJustified(-alignment, QLatin1Char(' '));
        else
            out += value;
    }
    return out;
}

} // namespace nv
