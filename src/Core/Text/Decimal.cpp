#include "Core/Text/Decimal.h"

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
    const U128 quotient = value / 10;
    const int rest = static_cast<int>(value % 10);
    if (rest > 5 || (rest == 5 && (quotient & 1)))
        return quotient + 1;
    return quotient;
}

/// Magnitude comparison of c1/10^s1 and c2/10^s2.
std::strong_ordering compareMagnitude(U128 c1, int s1, U128 c2, int s2) {
    while (s1 < s2) {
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

U128 pow10(int n) {
    U128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

struct NumberFormat {
    int minIntegerDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool general = false;
};

NumberFormat parseFormat(const std::optional<QString>& format) {
    NumberFormat f;
    if (!format || format->isEmpty() || format->compare(QStringLiteral("G"), Qt::CaseInsensitive) == 0) {
        f.general = true;
        return f;
    }
    const QString& text = *format;
    const QChar kind = text.at(0).toUpper();
    if (kind == u'F' || kind == u'N') {
        bool ok = true;
        const int precision = text.size() == 1 ? 2 : text.mid(1).toInt(&ok);
        if (ok && precision >= 0 && precision <= 99) {
            f.minDecimals = f.maxDecimals = precision;
            return f;
        }
    }
    // Custom pattern such as "0.##": zeros are required digits, hashes optional ones.
    const qsizetype point = text.indexOf(u'.');
    const QString integerPart = point < 0 ? text : text.left(point);
    const QString fractionPart = point < 0 ? QString() : text.mid(point + 1);
    f.minIntegerDigits = static_cast<int>(integerPart.count(u'0'));
    f.minDecimals = static_cast<int>(fractionPart.count(u'0'));
    f.maxDecimals = f.minDecimals + static_cast<int>(fractionPart.count(u'#'));
    return f;
}

Decimal addSigned(U128 c1, bool n1, int s1, U128 c2, bool n2, int s2) {
    // Bring both to one scale; when that would overflow, the finer operand gives up digits instead.
    while (s1 != s2) {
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

Decimal::Decimal(long long value)
    : m_coefficient(value < 0 ? static_cast<U128>(-(value + 1)) + 1 : static_cast<U128>(value))
    , m_negative(value < 0) {}

std::optional<Decimal> Decimal::fromParts(Coefficient coefficient, bool negative, int scale) {
    if (coefficient > max96 || scale < 0 || scale > maxScale)
        return std::nullopt;
    Decimal d;
    d.m_coefficient = coefficient;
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
            dropping = true;
            if (digit >= 5 && coefficient < max96)
                ++coefficient;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    return fromParts(coefficient, negative, scale);
}

QString Decimal::format(const std::optional<QString>& formatText, const QLocale& locale) const {
    const NumberFormat f = parseFormat(formatText);
    U128 value = m_coefficient;
    int scale = m_scale;
    if (!f.general && scale > f.maxDecimals) {
        const U128 divisor = pow10(scale - f.maxDecimals);
        const U128 rest = value % divisor;
        value /= divisor;
        if (rest * 2 >= divisor)
            ++value; // halves away from zero
        scale = f.maxDecimals;
    }
    QString all = digits(value);
    if (all.size() <= scale)
        all.prepend(QString(scale - all.size() + 1, u'0'));
    QString integerPart = all.left(all.size() - scale);
    QString fractionPart = all.right(scale);
    if (!f.general) {
        while (fractionPart.size() > f.minDecimals && fractionPart.endsWith(u'0'))
            fractionPart.chop(1);
        if (fractionPart.size() < f.minDecimals)
            fractionPart.append(QString(f.minDecimals - fractionPart.size(), u'0'));
        if (integerPart == QStringLiteral("0") && f.minIntegerDigits == 0)
            integerPart.clear();
        if (integerPart.size() < f.minIntegerDigits)
            integerPart.prepend(QString(f.minIntegerDigits - integerPart.size(), u'0'));
    }
    QString text = integerPart;
    if (!fractionPart.isEmpty())
        text += locale.decimalPoint() + fractionPart;
    // A value that rounds to zero shows no sign.
    if (m_negative && value != 0)
        text.prepend(locale.negativeSign());
    return text;
}

} // namespace nv
