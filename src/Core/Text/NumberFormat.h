#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <stdexcept>

namespace nv {

/// Thrown for a number format this program does not understand (or one that does not fit the value,
/// such as "D2" for a fractional number).
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Writes numbers with the program's numeric format strings: the standard ones ("F2", "N0", "D2",
/// "G", "R", "X") and the custom patterns ("0.##", "00.00", "#,##0.0", "0.#%"), in a given locale.
///
/// Rounding to the format's precision takes halves away from zero on the exact value that the number
/// holds (2.5 gives "3", 0.125 with "F2" gives "0.13"), unlike printf and QLocale, which round exact
/// halves to even. A result that rounds to zero is written without a minus sign.
class NumberFormat {
public:
    static QString format(double value, QStringView format, const QLocale& locale);
    static QString format(std::int64_t value, QStringView format, const QLocale& locale);
    static QString format(std::uint64_t value, QStringView format, const QLocale& locale);
    /// For exact decimal values: `decimal` is their plain text ("-12.70"), which is formatted digit
    /// for digit without passing through a double.
    static QString formatDecimalText(QStringView decimal, QStringView format, const QLocale& locale);
};

} // namespace nv
