/*
 * Checks how values become text, first through NumberFormat alone and then through
 * CompositeFormat, which fills numbered placeholders from a list of arguments. The table tests
 * come in pairs: a slot ending in _data declares columns and adds rows, and Qt Test then runs the
 * slot of the same base name once per row. Unsuitable format specifiers and malformed texts have
 * to end in FormatError.
 */
#include "NvTest.h"

#include "Core/Text/CompositeFormat.h"
#include "Core/Text/Decimal.h"
#include "Core/Text/NumberFormat.h"
#include "Core/Time/DateTime.h"

#include <QDateTime>

using namespace nv;

namespace {
// Passed explicitly so that separators, month names and the PM marker in the expected texts do not
// depend on the machine's own locale.
const QLocale english(QLocale::English);
} // namespace

class CompositeFormatTest : public QObject {
    Q_OBJECT
private slots:
    void doubles_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("F2 pads") << 3.5 << "F2"
                                 << "3.50";
        // 0.125 is exactly 1/8 in binary, so this is a true tie between 0.12 and 0.13; rounding
        // half to even would give 0.12.
        QTest::newRow("F2 exact half goes away from zero") << 0.125 << "F2"
                                                           << "0.13";
        QTest::newRow("F2 negative half goes away from zero") << -0.125 << "F2"
                                                              << "-0.13";
        // The nearest double to 2.675 is about 2.67499999999999982, so rounding has to work on the
        // stored value. Rounding the short text 2.675 instead would give 2.68.
        QTest::newRow("F2 2.675 is below the half as a double") << 2.675 << "F2"
                                                                << "2.67";
        QTest::newRow("F0 half away from zero") << 2.5 << "F0"
                                                << "3";
        QTest::newRow("F0 12.7") << 12.7 << "F0"
                                 << "13";
        // The carry runs through both nines, so the result has one more whole digit than the
        // input.
        QTest::newRow("F0 carry into a new digit") << 99.5 << "F0"
                                                   << "100";
        QTest::newRow("F4 latitude") << 6.9271 << "F4"
                                     << "6.9271";
        QTest::newRow("F6 longitude") << 79.861243 << "F6"
                                      << "79.861243";
        // The sign depends on the rounded result: -0.001 becomes 0.00 at two decimals, and the
        // minus goes with it.
        QTest::newRow("F rounds to zero without a sign") << -0.001 << "F2"
                                                         << "0.00";
        QTest::newRow("N0 groups") << 1234567.5 << "N0"
                                   << "1,234,568";
        QTest::newRow("N2 groups") << -1234.5 << "N2"
                                   << "-1,234.50";
        // Digits marked # are optional, and when none of them is left the decimal point disappears
        // too.
        QTest::newRow("0.## trims") << 5.0 << "0.##"
                                    << "5";
        QTest::newRow("0.## two decimals") << 5.125 << "0.##"
                                           << "5.13";
        QTest::newRow("0.#### dasa year") << 365.2425 << "0.####"
                                          << "365.2425";
        QTest::newRow("0.#### whole year") << 360.0 << "0.####"
                                           << "360";
        QTest::newRow("0.# half away") << 1.25 << "0.#"
                                       << "1.3";
        QTest::newRow("0.# percentage") << 62.5 << "0.#"
                                        << "62.5";
        // Digits marked 0 are mandatory on both sides of the point, so 5.5 gains a leading and a
        // trailing zero.
        QTest::newRow("00.00 seconds") << 5.5 << "00.00"
                                       << "05.50";
        QTest::newRow("00.## minutes") << 7.0 << "00.##"
                                       << "07";
        QTest::newRow("0 whole degrees") << 45.6 << "0"
                                         << "46";
        // With no mandatory digit in the pattern, zero has nothing to show and gives an empty text
        // instead of 0.
        QTest::newRow("# of zero is empty") << 0.0 << "#"
                                            << "";
        QTest::newRow("#,##0.00") << 1234.5 << "#,##0.00"
                                  << "1,234.50";
        QTest::newRow("literal suffix") << 0.5 << "0.0' pts'"
                                        << "0.5 pts";
        // A percent sign inside the pattern multiplies by 100 before rounding: 0.256 becomes 25.6.
        QTest::newRow("percent scales") << 0.256 << "0.#%"
                                        << "25.6%";
        // The part after the semicolon takes over for negative values and receives the number
        // without its minus, so the parentheses alone mark the sign.
        QTest::newRow("negative section") << -2.0 << "0;(0)"
                                          << "(2)";
        QTest::newRow("custom rounds to zero without a sign") << -0.004 << "0.##"
                                                              << "0";
        // An empty format gives the fewest digits that read back as the same double, so the binary
        // error in 0.1 stays hidden.
        QTest::newRow("general is shortest round trip") << 0.1 << ""
                                                        << "0.1";
        QTest::newRow("general whole value") << 1180.0 << ""
                                             << "1180";
        QTest::newRow("general exponent from 1e15") << 1e15 << ""
                                                    << "1E+15";
        // The exponent is padded to two digits. Together with the next row this fixes the switch:
        // 0.0001 is still written out, 0.00001 is not.
        QTest::newRow("general exponent below 1e-5") << 0.00001 << ""
                                                     << "1E-05";
        QTest::newRow("general keeps 0.0001") << 0.0001 << ""
                                              << "0.0001";
        QTest::newRow("R") << 1.15 << "R"
                           << "1.15";
    }
    void doubles() {
        // QFETCH finds a column by the variable's name and checks its type, so both must match the
        // addColumn calls in doubles_data().
        QFETCH(double, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(NumberFormat::format(value, format, english), expected);
    }

    void integersAndDecimals() {
        // The number after D is a minimum count of digits and leaves out the sign, which is why -7
        // with D3 has three digits after its minus.
        QCOMPARE(NumberFormat::format(std::int64_t(7), u"D2", english), QStringLiteral("07"));
        QCOMPARE(NumberFormat::format(std::int64_t(-7), u"D3", english), QStringLiteral("-007"));
        QCOMPARE(NumberFormat::format(std::int64_t(1234), u"N0", english), QStringLiteral("1,234"));
        QCOMPARE(NumberFormat::format(std::int64_t(5), u"F2", english), QStringLiteral("5.00"));
        QCOMPARE(NumberFormat::format(std::int64_t(255), u"X4", english), QStringLiteral("00FF"));
        // The largest 64-bit unsigned value: a detour through double would round it up to
        // 18446744073709551616, and a signed type could not hold it.
        QCOMPARE(NumberFormat::format(std::uint64_t(18446744073709551615ull), u"", english),
                 QStringLiteral("18446744073709551615"));
        // D is accepted for the integers above but refused for a double; Q fails as a specifier of
        // its own.
        QVERIFY_THROWS_EXCEPTION(FormatError, NumberFormat::format(1.5, u"D2", english));
        QVERIFY_THROWS_EXCEPTION(FormatError, NumberFormat::format(1.5, u"Q", english));
        // An exact decimal is rounded on its own digits, and without a format keeps its scale.
        QCOMPARE(NumberFormat::formatDecimalText(u"0.125", u"F2", english), QStringLiteral("0.13"));
        QCOMPARE(NumberFormat::formatDecimalText(u"12.70", u"", english), QStringLiteral("12.70"));
        QCOMPARE(NumberFormat::formatDecimalText(u"-2.5", u"F0", english), QStringLiteral("-3"));
    }

    void composite_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("expected");
        // An afternoon hour tells HH from h, and the one-digit month, day, minute and second make
        // missing padding visible.
        const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
        QTest::newRow("plain") << "Saved: {0}" << QVariantList{QStringLiteral("a.vrhf")} << "Saved: a.vrhf";
        QTest::newRow("order of the placeholders is free") << "{1} සහ {0}" << QVariantList{1, 2} << "2 සහ 1";
        // Only the first colon separates the index from the format; the later ones belong to the
        // time pattern.
        QTest::newRow("date time") << "Tath Kala set to {0:yyyy-MM-dd HH:mm:ss}" << QVariantList{moment}
                                   << "Tath Kala set to 2024-03-05 14:07:09";
        QTest::newRow("date of a second argument")
            << "Entry Chart for {0} ({1:yyyy-MM-dd})" << QVariantList{QStringLiteral("Ve"), moment}
            << "Entry Chart for Ve (2024-03-05)";
        // QDateTime resolves only milliseconds, so seven fraction digits need the program's own
        // type. The last argument, 1234567, comes out digit for digit.
        QTest::newRow("the program's own date-time with its ticks")
            << "{0:yyyy-MM-dd HH:mm:ss.fffffff}"
            << QVariantList{QVariant::fromValue(*DateTime::fromParts(2024, 3, 5, 14, 7, 9, 1234567))}
            << "2024-03-05 14:07:09.1234567";
        QTest::newRow("slashes stay slashes")
            << "{0:yyyy/MM/dd}" << QVariantList{QDate(987, 1, 2)} << "0987/01/02";
        QTest::newRow("month names and 12-hour clock")
            << "{0:dd MMM yyyy h:mm tt}" << QVariantList{moment} << "05 Mar 2024 2:07 PM";
        // Here the percent sign stands after the closing brace, so it is plain text and does not
        // scale: 62.56 is only rounded to 62.6.
        QTest::newRow("number formats")
            << "{0:F2} / {1:0.#}%" << QVariantList{2.0 / 3.0, 62.56} << "0.67 / 62.6%";
        // One argument may serve several placeholders. 12.50 is an exact tie that F0 takes to 13,
        // and -1234.005 goes away from zero to -1,234.01.
        QTest::newRow("exact decimal keeps its scale or rounds its own digits")
            << "{0} {0:F0} {1:N2}"
            << QVariantList{QVariant::fromValue(*Decimal::parse(QStringLiteral("12.50"))),
                            QVariant::fromValue(*Decimal::parse(QStringLiteral("-1234.005")))}
            << "12.50 13 -1,234.01";
        // The number after the comma is a minimum width, and a negative one aligns to the left.
        // Mercury has seven characters against a width of 2 and stays whole.
        QTest::newRow("alignment pads, never cuts")
            << "[{0,-5}][{1,4}][{2,-2}]" << QVariantList{QStringLiteral("Su"), 7, QStringLiteral("Mercury")}
            << "[Su   ][   7][Mercury]";
        // Read from the left, the first two braces give a literal one, then {0} is replaced by 1,
        // and the last two braces give the closing literal.
        QTest::newRow("escaped braces") << "{{{0}}}" << QVariantList{1} << "{1}";
        QTest::newRow("null argument is empty") << "[{0}]" << QVariantList{QVariant()} << "[]";
        QTest::newRow("text ignores a format") << "{0:F2}" << QVariantList{QStringLiteral("x")} << "x";
    }
    void composite() {
        QFETCH(QString, text);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, expected);
        QCOMPARE(CompositeFormat::format(text, arguments, english), expected);
    }

    void malformed_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("placeholder without argument") << "Running: {0} until {1}" << 1;
        QTest::newRow("no arguments at all") << "{0}" << 0;
        QTest::newRow("named placeholder") << "{Name}" << 1;
        QTest::newRow("unclosed") << "{0" << 1;
        QTest::newRow("lone closing brace") << "a } b" << 1;
        // An opening brace is not allowed within the format part, even though a closing one
        // follows.
        QTest::newRow("brace inside a format") << "{0:a{b}" << 1;
    }
    void malformed() {
        QFETCH(QString, text);
        QFETCH(int, count);
        QVariantList arguments;
        // Rows with a count of 1 supply index 0, so apart from the first row they fail because of
        // the text itself and not for want of an argument.
        for (int i = 0; i < count; ++i)
            arguments << i;
        QVERIFY_THROWS_EXCEPTION(FormatError, CompositeFormat::format(text, arguments, english));
    }

    // Choosing the Sinhala locale must not bring in other digits: the number keeps ASCII digits,
    // comma groups and a decimal point.
    void sinhalaCultureKeepsLatinDigits() {
        const QLocale sinhala(QLocale::Sinhala, QLocale::SriLanka);
        QCOMPARE(CompositeFormat::format(u"{0:N2}", {12345.678}, sinhala), QStringLiteral("12,345.68"));
    }
};

// A Q_OBJECT class declared in a .cpp file needs its generated meta-object code included after the
// class, hence the .moc line below.
NV_TEST_CLASS(CompositeFormatTest)
#include "CompositeFormatTest.moc"
