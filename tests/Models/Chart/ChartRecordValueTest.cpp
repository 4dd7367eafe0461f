/*
 * Checks how the chart, dasa and KP records behave as plain values in memory: when two of them are
 * equal, what text toString gives, and how a computed sign follows from a longitude. The slots
 * build their records directly and share the constants and the fixed moment at the top. A slot
 * whose name ends in _data supplies the rows for the slot named without it. No state passes from
 * one test to another, so their order does not matter.
 */
#include "NvTest.h"

#include "Models/Chart/ChartDto.h"
#include "Models/Chart/ChartRenderingModel.h"
#include "Models/Chart/NatalChartHouse.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaGridRowDto.h"
#include "Models/Dasa/DasaPeriodDto.h"
#include "Models/Dasa/DasaRequest.h"
#include "Models/Kp/KpChartContext.h"
#include "Models/Kp/KpChartEntry.h"

#include <cmath>
#include <limits>

using namespace nv;

namespace {
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// The parts are constants that form a valid date, so the result is unwrapped without a check.
// Calls with different kinds give the same clock reading, which the equality tests rely on.
DateTime moment(DateTime::Kind kind) {
    return DateTime::fromParts(1990, 5, 1, 10, 20, 30, 0, kind).value();
}
} // namespace

class ChartRecordValueTest : public QObject {
    Q_OBJECT
private slots:
    // The sign is the longitude divided by 30, truncated toward zero, plus one: 29.999 gives 0 + 1
    // = 1, 360 gives 12 + 1 = 13, and -30 gives -1 + 1 = 0.
    void kpEntrySign_data() {
        QTest::addColumn<double>("longitude");
        QTest::addColumn<int>("sign");
        QTest::newRow("0 is Aries") << 0.0 << 1;
        QTest::newRow("29.999 stays in Aries") << 29.999 << 1;
        QTest::newRow("30 is Taurus") << 30.0 << 2;
        QTest::newRow("359.5 is Pisces") << 359.5 << 12;
        QTest::newRow("360 is 13, not reduced") << 360.0 << 13;
        QTest::newRow("-10 truncates toward zero") << -10.0 << 1;
        QTest::newRow("-30 is 0") << -30.0 << 0;
        QTest::newRow("NaN counts as 0") << notANumber << 1;
        QTest::newRow("+infinity saturates without overflow") << infinity << std::numeric_limits<int>::max();
        QTest::newRow("huge saturates without overflow") << 1e300 << std::numeric_limits<int>::max();
        // The quotient stops at the smallest int and one is then added, hence the + 1 here. At the
        // upper end the sum itself must not pass the largest int.
        QTest::newRow("-infinity saturates") << -infinity << std::numeric_limits<int>::min() + 1;
        QTest::newRow("huge negative saturates") << -1e300 << std::numeric_limits<int>::min() + 1;
    }
    void kpEntrySign() {
        QFETCH(double, longitude);
        QFETCH(int, sign);
        KpChartEntry entry;
        entry.longitude = longitude;
        QCOMPARE(entry.sign(), sign);
        // The sign has no setter in play here: the writer computes it from the longitude and puts
        // it last in the object.
        QVERIFY(CalcWire::encode(entry).endsWith(",\"sign\":" + QByteArray::number(sign) + "}"));
    }

    void entriesInOneSignDifferButShareTheSign() {
        KpChartEntry a, b;
        a.longitude = 100;
        b.longitude = 101;
        QVERIFY(a != b);
        QCOMPARE(a.sign(), b.sign());
    }

    void nanMembersCompareEqual() {
        TathKalaGridRowDto a, b;
        a.rawLongitude = notANumber;
        b.rawLongitude = notANumber;
        QVERIFY(a == b);
        // A plain double holding NaN is unequal to itself, so the first half would fail if the
        // member compared like one.
        QVERIFY(a.rawLongitude == notANumber && 0.5 != a.rawLongitude);
        DasaRequest c{DasaMode::Yogini, notANumber, moment(DateTime::Kind::Unspecified), 360};
        DasaRequest d = c;
        QVERIFY(c == d);
        d.yearDays = 365.2425;
        QVERIFY(c != d);
    }

    void dateTimeKindIsIgnoredByEquality() {
        TathKalaCalculationRequest local{moment(DateTime::Kind::Local), 6.9, 79.85, 5.5};
        TathKalaCalculationRequest plain{moment(DateTime::Kind::Unspecified), 6.9, 79.85, 5.5};
        QVERIFY(local == plain);
        DasaPeriodDto p{QStringLiteral("Ve"), moment(DateTime::Kind::Utc), moment(DateTime::Kind::Utc), 1};
        DasaPeriodDto q = p;
        // Now p and q differ in the kind of startDate alone, with the same clock reading.
        q.startDate = moment(DateTime::Kind::Local);
        QVERIFY(p == q);
    }

    void optionalNumbersCompareByPresence() {
        KpChartContext a, b;
        // Zero is a value like any other, so a present 0 must differ from an absent number.
        b.transitLagna = 0;
        QVERIFY(a != b);
        a.transitLagna = 0;
        QVERIFY(a == b);
    }

    void textForm_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // An absent value leaves nothing after its "= ", which is why two blanks stand before the
        // closing brace. Enum members print as their numbers.
        QTest::newRow("absent members print as nothing")
            << DasaRequest{DasaMode::Naarayana, 0, moment(DateTime::Kind::Unspecified), 365.25}.toString()
            << QStringLiteral("DasaRequest { Mode = 2, SeedLongitude = 0, Birth = 1990-05-01T10:20:30, "
                              "YearDays = 365.25, TotalYears = , Chart =  }");
        QTest::newRow("computed sign printed last")
            << KpChartEntry{KpChartEntryKind::Fortuna, QStringLiteral("Fo"), 0, 45, true, {},
                            QStringLiteral("Ve")}
                   .toString()
            << QStringLiteral("KpChartEntry { Kind = 2, Code = Fo, CuspNumber = 0, Longitude = 45, "
                              "IsRetrograde = True, StarLord = , SubLord = Ve, Sign = 2 }");
        QTest::newRow("house box lists every member")
            << NatalChartHouse{4, QStringLiteral("Kataka"), 1,
                               QList<QString>{QStringLiteral("La"), QStringLiteral("Mo")}, true}
                   .toString()
            << QStringLiteral("NatalChartHouse { SignNumber = 4, SignName = Kataka, HouseNumber = 1, "
                              "Bodies = [La, Mo], IsAscendant = True }");
    }
    void textForm() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void copyWithoutVargasDiffersOnlyWhereThereWereAny() {
        ChartDto plain{true, 1, 3, 75.5,
                       QList<PlanetPositionDto>{{QStringLiteral("Su"), 1, 16.25, 10, false}}};
        QCOMPARE(plain.withoutVargas(), plain);
        ChartDto divided = plain;
        // The optional member needs a map of its own before an entry can be inserted through it;
        // plain was copied earlier and stays without one.
        divided.vargas = OrderedMap<QString, VargaPositions>();
        divided.vargas->insertOrAssign(QStringLiteral("D9.1"),
                                       VargaPositions{146.25, QList<Real>{146.25}, {}});
        const ChartDto copy = divided.withoutVargas();
        QVERIFY(copy != divided);
        QVERIFY(!copy.vargas);
        QCOMPARE(copy, plain);
    }

    void newRenderingModelHasItsDefaults() {
        const ChartRenderingModel model;
        QVERIFY(model.houses.isEmpty());
        QCOMPARE(model.foregroundColor, QStringLiteral("#000000"));
        QCOMPARE(model.chartStyle, 0);
        QCOMPARE(model.firstSignNumber, 1);
        QVERIFY(!model.showHouseNumbers && !model.shapeText);
        QVERIFY(!model.title && !model.highlightColor && !model.highlightedHouseNumbers);
    }
};

NV_TEST_CLASS(ChartRecordValueTest)
#include "ChartRecordValueTest.moc"
