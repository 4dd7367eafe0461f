/*
 * Checks the decimal type: reading text by locale, writing it by format, comparing and
 * calculating. The parse and format tests are tables of texts, so no value passes through a double
 * on its way in. Values keep their trailing zeros as a scale, which shows in the general text form
 * but does not count in comparisons. Results that do not fit are refused by parse and throw in
 * arithmetic.
 */
#include "NvTest.h"

#include "Core/Text/Decimal.h"

#include <stdexcept>

using nv::Decimal;

namespace {
Decimal dec(const char* text) {
    const auto d = Decimal::parse(QString::fromLatin1(text));
    // A literal that does not parse is a mistake in the test itself, so qFatal ends the program
    // instead of failing one row.
    if (!d)
        qFatal("bad decimal literal in test: %s", text);
    return *d;
}
} // namespace

class DecimalTest : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("general"); // the general text form of the result

        QTest::newRow("plain") << "12.7"
                               << "en" << true << "12.7";
        // The scale is part of the value: 1.50 keeps two decimals and is not shortened to 1.5.
        QTest::newRow("trailing zeros are kept") << "1.50"
                                                 << "en" << true << "1.50";
        QTest::newRow("white space around") << "  42 "
                                            << "en" << true << "42";
        QTest::newRow("leading minus") << "-3.25"
                                       << "en" << true << "-3.25";
        // One sign is allowed, before or after the digits; "-5-" below has both and is refused.
        QTest::newRow("trailing minus") << "3.25-"
                                        << "en" << true << "-3.25";
        QTest::newRow("leading plus") << "+8"
                                      << "en" << true << "8";
        QTest::newRow("group separators in English") << "1,234.5"
                                                     << "en" << true << "1234.5";
        // In German the roles are swapped: the point groups digits and the comma starts the
        // decimals.
        QTest::newRow("German decimal comma") << "1.234,5"
                                              << "de" << true << "1234.5";
        QTest::newRow("no integer digits") << ".5"
                                           << "en" << true << "0.5";
        QTest::newRow("letters") << "abc"
                                 << "en" << false << "";
        QTest::newRow("empty") << ""
                               << "en" << false << "";
        QTest::newRow("only a sign") << "-"
                                     << "en" << false << "";
        QTest::newRow("exponent is not allowed") << "1e3"
                                                 << "en" << false << "";
        QTest::newRow("two decimal points") << "1.2.3"
                                            << "en" << false << "";
        QTest::newRow("two signs") << "-5-"
                                   << "en" << false << "";
        // Groups belong to the integer digits, so a separator among the decimals makes the text
        // invalid.
        QTest::newRow("group separator after the point") << "1.2,3"
                                                         << "en" << false << "";
        QTest::newRow("currency") << "$5"
                                  << "en" << false << "";
        // This is 2 to the power of 96 minus 1, the largest integer that 96 bits hold. The next
        // row is one higher and must fail, not wrap or be cut to the maximum.
        QTest::newRow("largest decimal") << "79228162514264337593543950335"
                                         << "en" << true << "79228162514264337593543950335";
        QTest::newRow("beyond the largest decimal") << "79228162514264337593543950336"
                                                    << "en" << false << "";
        // The text has 29 decimals. The last one, 9, rounds the 8 before it up, so the result ends
        // in 679. Too many decimals lose precision, while too large a number is refused.
        QTest::newRow("decimals beyond 28 places are rounded")
            << "0.12345678901234567890123456789"
            << "en" << true << "0.1234567890123456789012345679";
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(bool, ok);
        QFETCH(QString, general);
        const auto d = Decimal::parse(text, QLocale(locale));
        // A failed comparison ends the test here, so the value is read below only when there is
        // one. For refused texts the general column is not looked at.
        QCOMPARE(d.has_value(), ok);
        if (ok)
            QCOMPARE(d->toString(), general);
    }

    void format_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");

        // 12.5 tells the rounding rules apart: rounding halves to even would give 12.
        QTest::newRow("F0 rounds half away from zero") << "12.5"
                                                       << "F0"
                                                       << "13";
        // Rounding halves upwards would give -12; away from zero gives -13.
        QTest::newRow("F0 rounds negative halves away from zero") << "-12.5"
                                                                  << "F0"
                                                                  << "-13";
        QTest::newRow("F0 below a half") << "12.49"
                                         << "F0"
                                         << "12";
        QTest::newRow("F0 of 12.7") << "12.7"
                                    << "F0"
                                    << "13";
        QTest::newRow("F2 pads") << "3.1"
                                 << "F2"
                                 << "3.10";
        QTest::newRow("0.## drops trailing zeros") << "5.50"
                                                   << "0.##"
                                                   << "5.5";
        QTest::newRow("0.## of a whole number") << "14"
                                                << "0.##"
                                                << "14";
        // Again a half, now at the third decimal: 0.125 becomes 0.13, where rounding to even would
        // give 0.12.
        QTest::newRow("0.## rounds") << "0.125"
                                     << "0.##"
                                     << "0.13";
        QTest::newRow("0.#### keeps four") << "1.23456"
                                           << "0.####"
                                           << "1.2346";
        // The sign is decided after rounding: -0.4 becomes 0 and must not appear as -0.
        QTest::newRow("value rounding to zero shows no sign") << "-0.4"
                                                              << "F0"
                                                              << "0";
        QTest::newRow("general keeps the scale") << "1.50"
                                                 << ""
                                                 << "1.50";
    }
    void format() {
        QFETCH(QString, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // An empty cell stands for no format at all, which gives the general form with its scale.
        const std::optional<QString> f = format.isEmpty() ? std::nullopt : std::optional<QString>(format);
        // The temporary from toLatin1() lives until the end of the statement, so the pointer stays
        // valid while dec() reads it.
        QCOMPARE(dec(value.toLatin1().constData()).format(f), expected);
    }

    void comparesByValue() {
        // Equal although the scales differ and toString() would give two different texts.
        QCOMPARE(dec("1.5"), dec("1.50"));
        // Zero has no sign of its own in comparisons, nor does its scale matter.
        QVERIFY(dec("0") == dec("-0.00"));
        QVERIFY(dec("-2") < dec("-1.5"));
        QVERIFY(dec("12.7") < dec("13"));
        QVERIFY(Decimal::min() < Decimal(0));
        QVERIFY(Decimal::max() > dec("79228162514264337593543950334"));
    }

    void arithmeticIsExact() {
        QCOMPARE((dec("12.7") + Decimal(1)).toString(), QString("13.7"));
        // With doubles this sum would be 0.30000000000000004.
        QCOMPARE((dec("0.1") + dec("0.2")).toString(), QString("0.3"));
        QCOMPARE((Decimal(5) - dec("7.25")).toString(), QString("-2.25"));
        // Evaluated from the left. The first sum would need 29 integer digits and 28 decimals,
        // more than fits, so the tiny part is rounded away without an overflow and the subtraction
        // leaves zero.
        QCOMPARE((dec("0.0000000000000000000000000001") + Decimal::max() - Decimal::max()).isZero(), true);
        // Adding a whole 1 cannot be rounded away like the tiny part above, so passing either end
        // of the range throws.
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, Decimal::max() + Decimal(1));
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, Decimal::min() - Decimal(1));
    }
};

NV_TEST_CLASS(DecimalTest)
#include "DecimalTest.moc"
