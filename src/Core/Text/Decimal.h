#pragma once

#include <QLocale>
#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

namespace nv {

/// An exact decimal number: a 96-bit coefficient, a sign and a power-of-ten scale from 0 to 28, so
/// that typed values like 12.7 stay exactly what was typed. Two decimals compare by value (1.5 == 1.50);
/// the scale is kept, so the general text form of 1.50 is "1.50".
class Decimal {
public:
    __extension__ using Coefficient = unsigned __int128;
    static constexpr int maxScale = 28;

    constexpr Decimal() = default;
    Decimal(long long value); // NOLINT: integers convert implicitly, as literals in arithmetic should

    /// Exactly coefficient / 10^scale with the sign; none when the coefficient needs more than 96 bits
    /// or the scale is outside 0..28.
    [[nodiscard]] static std::optional<Decimal> fromParts(Coefficient coefficient, bool negative, int scale);

    /// 79,228,162,514,264,337,593,543,950,335 (2^96 - 1) and its negative.
    [[nodiscard]] static Decimal max();
    [[nodiscard]] static Decimal min();

    /// Reads typed text in `locale`: white space around, one leading or trailing sign, digits with the
    /// locale's group separators before its decimal separator. Nothing else (no exponent, currency,
    /// parentheses or hexadecimal). Digits beyond the 28th decimal place are rounded away.
    [[nodiscard]] static std::optional<Decimal> parse(const QString& text,
                                                      const QLocale& locale = QLocale::c());

    /// Formats with a standard ("F0", "F2", "G") or custom ("0.##", "0.####") numeric format; none is
    /// the general form, which writes every digit held. Rounding takes halves away from zero.
    [[nodiscard]] QString format(const std::optional<QString>& format,
                                 const QLocale& locale = QLocale::c()) const;
    /// The general form in the invariant culture.
    [[nodiscard]] QString toString() const { return format(std::nullopt); }

    [[nodiscard]] Coefficient coefficient() const { return m_coefficient; }
    [[nodiscard]] int scale() const { return m_scale; }
    [[nodiscard]] bool isNegative() const { return m_negative && m_coefficient != 0; }
    [[nodiscard]] bool isZero() const { return m_coefficient == 0; }
    [[nodiscard]] double toDouble() const;

    /// Exact sums and differences; std::overflow_error when the result leaves the decimal range.
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    [[nodiscard]] Decimal operator-() const;

    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

private:
    Coefficient m_coefficient = 0;
    bool m_negative = false;
    int m_scale = 0;
};

} // namespace nv

Q_DECLARE_METATYPE(nv::Decimal)
