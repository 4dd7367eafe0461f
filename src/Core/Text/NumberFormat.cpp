/*
 * Formats numbers as strings of exact decimal digits, so rounding works on the digits and adds no
 * floating-point error. Each public entry point turns its input into Digits, reads the locale's
 * symbols and calls formatDigits, which chooses a standard letter, a custom pattern or the
 * caller's general form. The integer entry points handle hexadecimal before that step, and the
 * double one handles NaN and infinity. Helpers that change Digits normalize them again, so padding
 * zeros are put back when the text is written. Fixed and custom output decide on the sign after
 * rounding.
 */
#include "Core/Text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace nv {

namespace {

// A number as exact decimal digits: `whole` without leading zeros ("" for zero), `fraction` without
// trailing zeros.
struct Digits {
    bool negative = false;
    std::string whole;
    std::string fraction;

    // Holds for normalized digits, since a whole part of "0" would not count as zero.
    bool isZero() const { return whole.empty() && fraction.empty(); }
};

void normalize(Digits& d) {
    const auto firstNonZero = d.whole.find_first_not_of('0');
    // A part made of zeros alone becomes empty: "007" turns into "7" and "000" into "".
    d.whole.erase(0, firstNonZero == std::string::npos ? d.whole.size() : firstNonZero);
    const auto lastNonZero = d.fraction.find_last_not_of('0');
    d.fraction.erase(lastNonZero == std::string::npos ? 0 : lastNonZero + 1);
}

Digits digitsOfText(std::string_view text) {
    Digits d;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        d.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const auto point = text.find('.');
    d.whole = std::string(text.substr(0, point));
    if (point != std::string_view::npos)
        d.fraction = std::string(text.substr(point + 1));
    // Either side of the point may be empty, as in ".5", but not both.
    if ((d.whole.empty() && d.fraction.empty()) ||
        d.whole.find_first_not_of("0123456789") != std::string::npos ||
        d.fraction.find_first_not_of("0123456789") != std::string::npos)
        throw FormatError("Not a decimal number: " + std::string(text));
    normalize(d);
    return d;
}

// The exact decimal value of a double: a double m * 2^(e-53) has at most 53 - e fraction digits,
// so asking for that many gives every digit and no rounding at all.
Digits exactDigits(double value) {
    int exponent = 0;
    std::frexp(value, &exponent);
    // The tiniest doubles would ask for more than 1100 digits; the smallest, 2^-1074, needs 1074,
    // so the cap loses nothing. Large values have a negative count and take 0.
    const int fractionDigits = std::clamp(53 - exponent, 0, 1100);
    // The largest double has 309 whole digits, so 330 leaves room for the sign and the point as
    // well.
    std::string buffer(std::size_t(330 + fractionDigits), '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, fractionDigits);
    return digitsOfText(std::string_view(buffer.data(), std::size_t(result.ptr - buffer.data())));
}

Digits integerDigits(std::uint64_t magnitude, bool negative) {
    Digits d;
    d.negative = negative;
    d.whole = std::to_string(magnitude);
    // Turns "0" into an empty whole part, which the fixed and general forms write as "0" again.
    normalize(d);
    return d;
}

// Rounds to `places` fraction digits, halves away from zero.
void roundTo(Digits& d, int places) {
    if (int(d.fraction.size()) <= places)
        return;
    // With halves going away from zero, the first dropped digit settles the direction. A double of
    // 2.675 is really 2.67499..., so two places give 2.67, while 0.125 gives 0.13.
    const bool up = d.fraction[std::size_t(places)] >= '5';
    d.fraction.resize(std::size_t(places));
    if (up) {
        // Whole and fraction are joined so a carry can cross the point: 9.996 at two places goes
        // from "999" to "1000" and splits into "10" and "00".
        std::string all = d.whole + d.fraction;
        int i = int(all.size()) - 1;
        while (i >= 0 && all[std::size_t(i)] == '9')
            all[std::size_t(i--)] = '0';
        // Nothing but nines, or no digits at all as for 0.5 at zero places, calls for a new
        // leading 1.
        if (i >= 0)
            ++all[std::size_t(i)];
        else
            all.insert(all.begin(), '1');
        d.whole = all.substr(0, all.size() - std::size_t(places));
        d.fraction = all.substr(all.size() - std::size_t(places));
    }
    normalize(d);
}

// Multiplies by 10^places (percent and per mille) or divides (scaling commas) without rounding.
void shift(Digits& d, int places) {
    if (places > 0) {
        // Missing places are filled with zeros: 1.5 moved by 2 takes "5", pads it to "50" and
        // gives 150.
        std::string moved = d.fraction.substr(0, std::size_t(std::min<int>(places, int(d.fraction.size()))));
        moved.resize(std::size_t(places), '0');
        d.whole += moved;
        d.fraction.erase(0, std::min<std::size_t>(std::size_t(places), d.fraction.size()));
    } else if (places < 0) {
        const std::size_t n = std::size_t(-places);
        // Zeros in front make the whole part long enough to cut: 12 moved by -3 becomes "012", so
        // 0.012.
        std::string whole = std::string(n > d.whole.size() ? n - d.whole.size() : 0, '0') + d.whole;
        d.fraction = whole.substr(whole.size() - n) + d.fraction;
        d.whole = whole.substr(0, whole.size() - n);
    }
    normalize(d);
}

QString grouped(const std::string& whole, const QString& separator) {
    QString out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in when the digits still to come, this one included, are a multiple of
        // three, whatever the locale's own grouping: 1234567 splits before 2 and 5.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += separator;
        out += QLatin1Char(whole[i]);
    }
    return out;
}

struct Symbols {
    QString point, group, minus, percent, perMille;
};

Symbols symbolsOf(const QLocale& locale) {
    return {locale.decimalPoint(), locale.groupSeparator(), locale.negativeSign(), locale.percent(),
            QString(QChar(0x2030))};
}

QString signed_(const Digits& d, QString body, const Symbols& s) {
    // A negative zero, or a negative value rounded to zero, gets no minus.
    return d.negative && !d.isZero() ? s.minus + body : body;
}

QString fixed(Digits d, int places, bool group, const Symbols& s) {
    roundTo(d, places);
    const std::string whole = d.whole.empty() ? std::string("0") : d.whole;
    QString body = group ? grouped(whole, s.group) : QString::fromLatin1(whole);
    if (places > 0) {
        std::string fraction = d.fraction;
        // roundTo dropped trailing zeros, so they are restored here: 1.5 at two places writes "50"
        // after the point.
        fraction.resize(std::size_t(places), '0');
        body += s.point + QString::fromLatin1(fraction);
    }
    return signed_(d, body, s);
}

// The shortest text that reads back to the same double, switching to an exponent ("1E+15",
// "1E-05") from 10^15 upwards and below 10^-4.
QString shortest(double value, const Symbols& s) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const bool negative = text.front() == '-';
    const auto ePos = text.find('e');
    std::string mantissa = text.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    // Without the point, the mantissa is a row of digits whose first one has the weight
    // 10^exponent: 1234.5 gives "12345" and 3.
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    const int exponent = std::stoi(text.substr(ePos + 1));
    Digits d;
    d.negative = negative;
    if (exponent >= 15 || exponent < -4) {
        QString body{QLatin1Char(mantissa[0])};
        if (mantissa.size() > 1)
            body += s.point + QString::fromLatin1(mantissa.substr(1));
        const QString exp = QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
        body += QStringLiteral("E") + (exponent < 0 ? QStringLiteral("-") : QStringLiteral("+")) + exp;
        return negative ? s.minus + body : body;
    }
    if (exponent >= 0) {
        // 1500 arrives as "15" with exponent 3, so zeros fill the whole part up to four digits.
        mantissa.resize(std::max(mantissa.size(), std::size_t(exponent + 1)), '0');
        d.whole = mantissa.substr(0, std::size_t(exponent + 1));
        d.fraction = mantissa.substr(std::size_t(exponent + 1));
    } else {
        // 0.05 arrives as "5" with exponent -2 and needs one zero after the point.
        d.fraction = std::string(std::size_t(-exponent - 1), '0') + mantissa;
    }
    normalize(d);
    // Asking for as many places as there are digits keeps roundTo from changing anything.
    return fixed(d, int(d.fraction.size()), false, s);
}

struct StandardFormat {
    QChar letter;
    std::optional<int> precision;
    bool lowerCase = false;
};

std::optional<StandardFormat> standardFormat(QStringView format) {
    // An ASCII letter with up to three digits is a standard format; other non-empty texts are left
    // to the custom patterns. A lone unknown letter still counts as standard and is refused later,
    // not written as text.
    if (format.isEmpty() || !format.front().isLetter() || format.front().unicode() > 127 || format.size() > 4)
        return std::nullopt;
    for (QChar c : format.mid(1))
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    StandardFormat f{format.front().toUpper(), std::nullopt, format.front().isLower()};
    if (format.size() > 1)
        f.precision = format.mid(1).toInt();
    return f;
}

[[noreturn]] void unsupported(QStringView format) {
    throw FormatError("Unsupported number format \"" + format.toString().toStdString() + "\"");
}

// One section of a custom pattern, read into the pieces the writer lays the digits into.
struct CustomSection {
    enum class Kind { Zero, Hash, Point, Literal };
    struct Item {
        Kind kind;
        QString text;
    };
    std::vector<Item> items;
    bool group = false;
    int shift = 0; // percent and per mille multiply, scaling commas divide
};

CustomSection parseSection(QStringView pattern, const Symbols& s) {
    CustomSection section;
    bool inFraction = false;
    bool digitBefore = false;
    int pendingCommas = 0;
    auto literal = [&](const QString& text) {
        if (!section.items.empty() && section.items.back().kind == CustomSection::Kind::Literal)
            section.items.back().text += text;
        else
            section.items.push_back({CustomSection::Kind::Literal, text});
    };
    auto closeCommas = [&] {
        // Commas after the last whole placeholder, up to the point or the section's end, each
        // divide by a thousand: "0,," shows 12000000 as 12.
        section.shift -= 3 * pendingCommas;
        pendingCommas = 0;
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        switch (c.unicode()) {
        case '0':
        case '#':
            // A comma with digit placeholders on both sides asks for grouping, as in "#,##0", and
            // no longer counts for scaling.
            if (!inFraction && pendingCommas > 0 && digitBefore)
                section.group = true;
            pendingCommas = 0;
            digitBefore = true;
            section.items.push_back(
                {c == QLatin1Char('0') ? CustomSection::Kind::Zero : CustomSection::Kind::Hash, {}});
            break;
        case '.':
            if (!inFraction) {
                closeCommas();
                inFraction = true;
                section.items.push_back({CustomSection::Kind::Point, {}});
            }
            break;
        case ',':
            if (!inFraction && digitBefore)
                ++pendingCommas;
            break;
        case '%':
            // The sign is also a multiplication, so 0.25 under "0%" writes 25 and the locale's
            // percent sign.
            section.shift += 2;
            literal(s.percent);
            break;
        case 0x2030:
            section.shift += 3;
            literal(s.perMille);
            break;
        case '\'':
        case '"': {
            const qsizetype end = pattern.indexOf(c, i + 1);
            if (end < 0)
                throw FormatError("Unterminated quote in number format");
            literal(pattern.mid(i + 1, end - i - 1).toString());
            i = end;
            break;
        }
        case '\\':
            if (++i < pattern.size())
                literal(pattern[i]);
            break;
        case 'E':
        case 'e':
            // An E followed by one of these would be an exponent in a custom pattern, which is
            // refused; otherwise it is plain text.
            if (i + 1 < pattern.size() &&
                (pattern[i + 1] == QLatin1Char('0') || pattern[i + 1] == QLatin1Char('+') ||
                 pattern[i + 1] == QLatin1Char('-')))
                unsupported(pattern);
            literal(c);
            break;
        default:
            literal(c);
        }
    }
    if (!inFraction)
        closeCommas();
    return section;
}

QString writeCustom(Digits d, const CustomSection& section, bool writeSign, const Symbols& s) {
    using Kind = CustomSection::Kind;
    // Scaling comes before rounding, or the rounding would hit the wrong digits: 0.125 under "0%"
    // has to become 12.5 first, then 13.
    shift(d, section.shift);
    int wholePlaceholders = 0, minWhole = 0, maxFraction = 0, minFraction = 0;
    bool seenZero = false, inFraction = false;
    for (const auto& item : section.items) {
        if (item.kind == Kind::Point)
            inFraction = true;
        if (item.kind != Kind::Zero && item.kind != Kind::Hash)
            continue;
        if (inFraction) {
            ++maxFraction;
            // The last '0' makes the fraction places before it required too, so "0.#0" writes two
            // digits.
            if (item.kind == Kind::Zero)
                minFraction = maxFraction;
        } else {
            ++wholePlaceholders;
            // In the whole part the first '0' makes the places to its right required: "#0##" has
            // three.
            seenZero = seenZero || item.kind == Kind::Zero;
            if (seenZero)
                ++minWhole;
        }
    }
    roundTo(d, maxFraction);
    std::string whole = d.whole;
    if (int(whole.size()) < minWhole)
        whole.insert(0, std::size_t(minWhole) - whole.size(), '0');
    std::string fraction = d.fraction;
    if (int(fraction.size()) < minFraction)
        fraction.resize(std::size_t(minFraction), '0');

    // Whole digits fill their placeholders from the right; the leftmost placeholder takes the rest.
    // Each cell is one digit with the group separator that follows it.
    std::vector<QString> cells;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        QString cell{QLatin1Char(whole[i])};
        if (section.group && i + 1 < whole.size() && (whole.size() - 1 - i) % 3 == 0)
            cell += s.group;
        cells.push_back(cell);
    }
    const auto cellsFrom = [&](std::size_t first, std::size_t last) {
        QString text;
        for (std::size_t i = first; i < last && i < cells.size(); ++i)
            text += cells[i];
        return text;
    };
    QString out;
    int placeholderFromLeft = 0;
    int fractionIndex = 0;
    inFraction = false;
    for (const auto& item : section.items) {
        switch (item.kind) {
        case Kind::Literal:
            out += item.text;
            break;
        case Kind::Point:
            inFraction = true;
            // A pattern such as ".00" has no place for whole digits, so they are written in front
            // of the point: 1.5 gives "1.50".
            if (wholePlaceholders == 0)
                out += cellsFrom(0, cells.size());
            // The point goes away with its digits: 3 under "0.##" is just "3".
            if (!fraction.empty())
                out += s.point;
            break;
        case Kind::Zero:
        case Kind::Hash:
            if (inFraction) {
                if (fractionIndex < int(fraction.size()))
                    out += QLatin1Char(fraction[std::size_t(fractionIndex)]);
                ++fractionIndex;
            } else {
                const int fromRight = wholePlaceholders - 1 - placeholderFromLeft++;
                // 12345 under "00-00" has five digits for four places: the first takes "12", the
                // next "3", and after the dash come "4" and "5". A place with no digit can only be
                // a '#', as required places were padded above.
                if (fromRight < int(cells.size())) {
                    const std::size_t cell = cells.size() - 1 - std::size_t(fromRight);
                    out += cellsFrom(fromRight == wholePlaceholders - 1 ? 0 : cell, cell + 1);
                }
            }
            break;
        }
    }
    // Tested after rounding, so -0.001 under "0.00" writes no minus.
    const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    return writeSign && d.negative && !zero ? s.minus + out : out;
}

QString custom(Digits d, QStringView format, const Symbols& s) {
    std::vector<QStringView> sections;
    qsizetype start = 0;
    QChar quote;
    // Splits at semicolons outside quotes; a backslash hides the next character from this scan.
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('\\')) {
            ++i;
        } else if (c == QLatin1Char(';')) {
            sections.push_back(format.mid(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.mid(start));
    // Zero takes the first section unless there are at least three, and it is judged before
    // rounding: 0.001 isn't zero here.
    if (sections.size() == 1 || (!d.negative && !d.isZero()) || (d.isZero() && sections.size() < 3))
        return writeCustom(d, parseSection(sections[0], s), true, s);
    if (d.isZero())
        return writeCustom(d, parseSection(sections[2], s), true, s);
    // The negative section writes no sign of its own; an empty one falls back to the first with a sign.
    if (sections[1].isEmpty())
        return writeCustom(d, parseSection(sections[0], s), true, s);
    return writeCustom(d, parseSection(sections[1], s), false, s);
}

QString hex(quint64 value, const StandardFormat& standard) {
    const QString text =
        QString::number(value, 16).rightJustified(standard.precision.value_or(0), QLatin1Char('0'));
    return standard.lowerCase ? text : text.toUpper();
}

// `general` is a callback because the general form differs by caller: shortest round-trip text for
// a double, plain digits for an integer, the text as held for a decimal.
QString formatDigits(const Digits& d, bool isInteger, QStringView format, const Symbols& s,
                     const std::function<QString()>& general) {
    const auto standard = standardFormat(format);
    if (!standard)
        return format.isEmpty() ? general() : custom(d, format, s);
    switch (standard->letter.unicode()) {
    case 'F':
        return fixed(d, standard->precision.value_or(2), false, s);
    case 'N':
        return fixed(d, standard->precision.value_or(2), true, s);
    case 'D': {
        if (!isInteger)
            unsupported(format);
        // The padding counts digits and not the sign, which is added afterwards: -5 under "D3" is
        // "-005".
        const QString body = QString::fromLatin1(d.whole.empty() ? std::string("0") : d.whole)
                                 .rightJustified(standard->precision.value_or(0), QLatin1Char('0'));
        return signed_(d, body, s);
    }
    case 'G':
    case 'R':
        // A precision on 'G' is refused; on 'R' it has no effect.
        if (standard->precision && standard->letter == QLatin1Char('G'))
            unsupported(format);
        return general();
    default:
        unsupported(format);
    }
}

} // namespace

QString NumberFormat::format(double value, QStringView format, const QLocale& locale) {
    const Symbols s = symbolsOf(locale);
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? s.minus + QChar(0x221E) : QString(QChar(0x221E));
    return formatDigits(exactDigits(value), false, format, s, [&] { return shortest(value, s); });
}

QString NumberFormat::format(std::int64_t value, QStringView format, const QLocale& locale) {
    // Subtracting in unsigned arithmetic also works for the lowest int64, whose magnitude has no
    // signed counterpart.
    const auto magnitude = value < 0 ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
    const auto standard = standardFormat(format);
    if (standard && standard->letter == QLatin1Char('X'))
        return hex(quint64(value), *standard);
    const Symbols s = symbolsOf(locale);
    const Digits d = integerDigits(magnitude, value < 0);
    return formatDigits(d, true, format, s,
                        [&] { return signed_(d, QString::fromLatin1(d.whole.empty() ? "0" : d.whole), s); });
}

QString NumberFormat::format(std::uint64_t value, QStringView format, const QLocale& locale) {
    const auto standard = standardFormat(format);
    if (standard && standard->letter == QLatin1Char('X'))
        return hex(value, *standard);
    const Symbols s = symbolsOf(locale);
    const Digits d = integerDigits(value, false);
    return formatDigits(d, true, format, s,
                        [&] { return QString::fromLatin1(d.whole.empty() ? "0" : d.whole); });
}

// Text with a point is not an integer even when its fraction is zero: "D" accepts "5" and refuses
// "5.00".
QString NumberFormat::formatDecimalText(QStringView decimal, QStringView format, const QLocale& locale) {
    const Symbols s = symbolsOf(locale);
    const Digits d = digitsOfText(decimal.trimmed().toString().toStdString());
    // Without a format a decimal keeps every digit it was given, trailing zeros of its scale included.
    return formatDigits(d, d.fraction.empty() && !decimal.contains(QLatin1Char('.')), format, s, [&] {
        QString text = decimal.trimmed().toString();
        if (text.startsWith(QLatin1Char('+')))
            text.remove(0, 1);
        // "-0.00" writes as "0.00": a zero drops its minus but keeps its places.
        if (!d.negative || d.isZero())
            text.remove(QLatin1Char('-'));
        return text.replace(QLatin1Char('.'), s.point).replace(QLatin1Char('-'), s.minus);
    });
}

} // namespace nv
