/*
 * Does exact decimal arithmetic on 128-bit integers. Sums and comparisons first bring both
 * operands to one scale by multiplying by ten, with the bounds below keeping that within 128 bits.
 * Sums and parsed texts leave through fromParts, which refuses a coefficient over 96 bits or a
 * scale out of range. Output goes the opposite way: plainText spells out the digits, and
 * NumberFormat rounds and localises them. Digits lost to make a sum fit round halves to even,
 * while parsing and formatting round them away from zero.
 */
#include "Core/Text/Decimal.h"

#include "Core/Text/NumberFormat.h"

#include <algorithm>
#include <stdexcept>

namespace nv {

namespace {
using U128 = Decimal::Coefficient;

constexpr U128 max96 = (static_cast<U128>(1) << 96) - 1;
// Aligning scales multiplies by ten; below this bound the product and a sum of two still fit in 128 bits.
constexpr U128 alignLimit = (static_cast<U128>(1) << 125) / 10;

/// Divides by ten, rounding halves to even (used where a result must lose a digit to fit).
U128 divideTenHalfEven(U128 value) {
    // For example, 25 gives 2, 35 gives 4 and 26 gives 3.
    const U128 quotient = value / 10;
    const int rest = static_cast<int>(value % 10);
    if (rest > 5 || (rest == 5 && (quotient & 1)))
        return quotient + 1;
    return quotient;
}

/// Magnitude comparison of c1/10^s1 and c2/10^s2.
std::strong_ordering compareMagnitude(U128 c1, int s1, U128 c2, int s2) {
    while (s1 < s2) {
        // One more step would take c1 above 2^125, while c2 is still an unscaled 96-bit
        // coefficient, so the answer is known without the multiplication.
        if (c1 > alignLimit)
            return std::strong_ordering::greater;
        c1 *= 10;
        ++s1;
    }
    while (s2 < s1) {
        if (c2 > alignLimit)
            return std::strong_ordering::less;
        c2 *= 10;
        ++s2;
    }
    return c1 <=> c2;
}

QString digits(U128 value) {
    if (value == 0)
        return QStringLiteral("0");
    QString text;
    while (value != 0) {
        text.prepend(QChar(u'0' + static_cast<int>(value % 10)));
        value /= 10;
    }
    return text;
}

// The general form in the invariant culture: every digit held, the scale's trailing zeros included.
QString plainText(U128 coefficient, int scale, bool negative) {
    QString all = digits(coefficient);
    // At least one whole digit must stand before the point: 5 at scale 3 becomes "0005", then
    // "0.005".
    if (all.size() <= scale)
        all.prepend(QString(scale - all.size() + 1, u'0'));
    QString text = all.left(all.size() - scale);
    if (scale > 0)
        text += u'.' + all.right(scale);
    return negative && coefficient != 0 ? u'-' + text : text;
}

Decimal addSigned(U128 c1, bool n1, int s1, U128 c2, bool n2, int s2) {
    // Bring both to one scale; when that would overflow, the finer operand gives up digits instead.
    while (s1 != s2) {
        // 1.5 + 0.25 starts as 15 at scale 1 and 25 at scale 2; 15 becomes 150, and the sum is 175
        // at scale 2.
        if (s1 < s2) {
            if (c1 <= alignLimit) {
                c1 *= 10;
                ++s1;
            } else {
                c2 = divideTenHalfEven(c2);
                --s2;
            }
        } else {
            if (c2 <= alignLimit) {
                c2 *= 10;
                ++s2;
            } else {
                c1 = divideTenHalfEven(c1);
                --s1;
            }
        }
    }
    U128 magnitude;
    bool negative;
    // The magnitudes are unsigned, so with different signs the smaller is taken from the larger,
    // whose sign the result keeps.
    if (n1 == n2) {
        magnitude = c1 + c2;
        negative = n1;
    } else if (c1 >= c2) {
        magnitude = c1 - c2;
        negative = n1;
    } else {
        magnitude = c2 - c1;
        negative = n2;
    }
    int scale = s1;
    // A sum too wide for 96 bits gives up fraction digits first; at scale 0 none are left, and
    // fromParts then returns nothing.
    while (magnitude > max96 && scale > 0) {
        magnitude = divideTenHalfEven(magnitude);
        --scale;
    }
    while (scale > Decimal::maxScale) {
        magnitude = divideTenHalfEven(magnitude);
        --scale;
    }
    auto result = Decimal::fromParts(magnitude, negative, scale);
    if (!result)
        throw std::overflow_error("Value was either too large or too small for a Decimal.");
    return *result;
}
} // namespace

// Negating the lowest long long would overflow, so one is added before the negation and again
// after widening: -5 goes through 4 back to 5.
Decimal::Decimal(long long value)
    : m_coefficient(value < 0 ? static_cast<U128>(-(value + 1)) + 1 : static_cast<U128>(value))
    , m_negative(value < 0) {}

std::optional<Decimal> Decimal::fromParts(Coefficient coefficient, bool negative, int scale) {
    if (coefficient > max96 || scale < 0 || scale > maxScale)
        return std::nullopt;
    Decimal d;
    d.m_coefficient = coefficient;
    // A zero loses its sign, so "-0" and "0" are stored alike.
    d.m_negative = negative && coefficient != 0;
    d.m_scale = scale;
    return d;
}

Decimal Decimal::max() {
    return *fromParts(max96, false, 0);
}

Decimal Decimal::min() {
    return *fromParts(max96, true, 0);
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    d.m_negative = !m_negative && m_coefficient != 0;
    return d;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return addSigned(a.m_coefficient, a.isNegative(), a.m_scale, b.m_coefficient, b.isNegative(), b.m_scale);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return a + (-b);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    const bool na = a.isNegative();
    const bool nb = b.isNegative();
    if (na != nb)
        return na ? std::strong_ordering::less : std::strong_ordering::greater;
    const auto magnitude = compareMagnitude(a.m_coefficient, a.m_scale, b.m_coefficient, b.m_scale);
    // Among negatives the larger magnitude is the smaller number; putting 0 on the left reverses
    // the ordering.
    return na ? 0 <=> magnitude : magnitude;
}

double Decimal::toDouble() const {
    return QStringView(toString()).toDouble();
}

std::optional<Decimal> Decimal::parse(const QString& input, const QLocale& locale) {
    QString text = input.trimmed();
    const QString minus = locale.negativeSign();
    const QString plus = locale.positiveSign();
    bool negative = false;
    bool signSeen = false;
    auto takeSign = [&](bool leading) {
        for (const QString& sign : {minus, plus, QStringLiteral("-"), QStringLiteral("+")}) {
            // Every text starts and ends with an empty string, so an empty sign would match at
            // once.
            if (sign.isEmpty())
                continue;
            if (leading ? text.startsWith(sign) : text.endsWith(sign)) {
                negative = sign == minus || sign == QStringLiteral("-");
                text = leading ? text.mid(sign.size()) : text.left(text.size() - sign.size());
                signSeen = true;
                return;
            }
        }
    };
    takeSign(true);
    // A trailing sign is tried when no leading one was found; in "-5-" the second sign reaches the
    // digit loop and is refused.
    if (!signSeen)
        takeSign(false);

    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    U128 coefficient = 0;
    int scale = 0;
    bool inFraction = false;
    bool anyDigit = false;
    bool dropping = false; // digits past what the coefficient or scale can hold
    for (qsizetype i = 0; i < text.size();) {
        if (!point.isEmpty() && QStringView(text).mid(i).startsWith(point)) {
            if (inFraction)
                return std::nullopt;
            inFraction = true;
            i += point.size();
            continue;
        }
        if (!inFraction && !group.isEmpty() && QStringView(text).mid(i).startsWith(group)) {
            i += group.size();
            continue;
        }
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        anyDigit = true;
        ++i;
        if (!inFraction) {
            coefficient = coefficient * 10 + static_cast<U128>(digit);
            // A whole digit can't be dropped without changing the magnitude, so too large a number
            // is refused here, unlike surplus fraction digits.
            if (coefficient > max96)
                return std::nullopt;
            continue;
        }
        if (dropping)
            continue;
        const U128 next = coefficient * 10 + static_cast<U128>(digit);
        if (scale < maxScale && next <= max96) {
            coefficient = next;
            ++scale;
        } else {
            // The first digit that doesn't fit decides the rounding; later ones are still checked
            // to be digits but change nothing. The test against max96 keeps the increment within
            // 96 bits.
            dropping = true;
            if (digit >= 5 && coefficient < max96)
                ++coefficient;
        }
    }
    // "5." and ".5" pass, but a lone sign or separator has no value.
    if (!anyDigit)
        return std::nullopt;
    return fromParts(coefficient, negative, scale);
}

QString Decimal::format(const std::optional<QString>& formatText, const QLocale& locale) const {
    // Numeric formats have one home; it rounds the exact digits, halves away from zero.
    return NumberFormat::formatDecimalText(plainText(m_coefficient, m_scale, m_negative),
                                           formatText.value_or(QString()), locale);
}

} // namespace nv
