/*
 * Runs DecimalRounding over decimals parsed from text. The table gives each value one expected
 * result per midpoint rule, so a row also shows whether the rule matters for it. A separate test
 * covers toInt, which takes a lower and an upper bound as well.
 */
#include "NvTest.h"

#include "Core/Text/DecimalRounding.h"

using nv::Decimal;
using nv::DecimalRounding;
using Midpoint = nv::DecimalRounding::Midpoint;

// Whole numbers from exact decimals: the two tie rules, the sign, and digits a double would lose.
class DecimalRoundingTest : public QObject {
    Q_OBJECT
private slots:
    void toWhole_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("toEven");
        QTest::addColumn<QString>("awayFromZero");
        QTest::newRow("2.5 splits the rules") << "2.5"
                                              << "2"
                                              << "3";
        // The even neighbour of 3.5 is also the one farther from zero, so the rules agree here,
        // unlike for 2.5.
        QTest::newRow("3.5 goes up either way") << "3.5"
                                                << "4"
                                                << "4";
        QTest::newRow("-2.5 keeps its sign") << "-2.5"
                                             << "-2"
                                             << "-3";
        QTest::newRow("12.7 is 13") << "12.7"
                                    << "13"
                                    << "13";
        // The result must print as 0, without a leftover minus.
        QTest::newRow("-0.4 is zero") << "-0.4"
                                      << "0"
                                      << "0";
        // A double would collapse this to 2.5, and ToEven would then give 2. The last digit lifts
        // the value above the tie, so both rules give 3.
        QTest::newRow("a tie missed by one digit far out") << "2.5000000000000000000000000001"
                                                           << "3"
                                                           << "3";
        QTest::newRow("a whole number stays") << "-3000"
                                              << "-3000"
                                              << "-3000";
    }
    void toWhole() {
        QFETCH(QString, value);
        QFETCH(QString, toEven);
        QFETCH(QString, awayFromZero);
        const Decimal exact = *Decimal::parse(value);
        QCOMPARE(DecimalRounding::toWhole(exact, Midpoint::ToEven).toString(), toEven);
        QCOMPARE(DecimalRounding::toWhole(exact, Midpoint::AwayFromZero).toString(), awayFromZero);
    }

    void toIntClampsAfterRounding() {
        QCOMPARE(DecimalRounding::toInt(*Decimal::parse("120.5"), Midpoint::ToEven, 1, 120), 120);
        // ToEven takes 0.5 to 0, which lies below the lower bound and is raised to 1.
        QCOMPARE(DecimalRounding::toInt(*Decimal::parse("0.5"), Midpoint::ToEven, 1, 120), 1);
        // The extremes of Decimal must land on the bounds and not wrap around on the way to int.
        QCOMPARE(DecimalRounding::toInt(Decimal::max(), Midpoint::ToEven, 1, 120), 120);
        QCOMPARE(DecimalRounding::toInt(Decimal::min(), Midpoint::AwayFromZero, -5, 5), -5);
    }
};

NV_TEST_CLASS(DecimalRoundingTest)
#include "DecimalRoundingTest.moc"
