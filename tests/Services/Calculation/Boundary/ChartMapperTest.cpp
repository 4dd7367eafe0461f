/*
 * Tests how a chart's ascendant, planets and special points are sorted into twelve boxes, by sign
 * or by house cusps, and how they are labelled. Small builders make charts with just the fields
 * the checks need, and labels reads the texts of one box. Divisions appear here just as far as
 * they need no loaded positions: the rasi, which passes the chart or the longitude through.
 */
#include "NvTest.h"

#include "Services/Calculation/Boundary/ChartMapper.h"
#include "Services/Localization/LocalizationService.h"

using namespace nv;

namespace {

PlanetPositionDto body(const char* code, double longitude, bool retrograde = false) {
    PlanetPositionDto b;
    b.name = QString::fromLatin1(code);
    b.longitude = longitude;
    // Signs span 30° and count from 1: 100 / 30 is cut to 3, which gives sign 4. The longitude
    // must lie from 0 to below 360 for this to hold.
    b.signNumber = int(longitude / 30) + 1;
    b.isRetrograde = retrograde;
    return b;
}

SpecialPoint point(const char* code, double longitude) {
    SpecialPoint p;
    p.name = QString::fromLatin1(code);
    p.longitude = longitude;
    return p;
}

std::shared_ptr<const ChartDto> chart(int ascendantSign, QList<PlanetPositionDto> bodies,
                                      QList<SpecialPoint> points = {}) {
    ChartDto c;
    c.ascendantSign = ascendantSign;
    // Puts the ascendant 12.5° into its sign; sign 4 gives 3 * 30 + 12.5 = 102.5.
    c.ascendantLongitude = (ascendantSign - 1) * 30 + 12.5;
    c.planets = std::move(bodies);
    c.specialPoints = std::move(points);
    return std::make_shared<const ChartDto>(c);
}

HouseCuspDto cusp(int house, double start, double end) {
    HouseCuspDto c;
    c.houseNumber = house;
    c.startLongitude = start;
    c.endLongitude = end;
    return c;
}

QList<QString> labels(const QList<NatalChartHouse>& boxes, int index) {
    // value() throws when a box has no list, so a house without bodies must still carry an empty
    // one.
    return boxes[index].bodies.value();
}

} // namespace

class ChartMapperTest : public QObject {
    Q_OBJECT

private slots:
    void init() { LocalizationService::apply(QStringLiteral("en")); }

    void ascendantInCancer() {
        const auto boxes = ChartMapper::mapToHouses(chart(4, {body("Mo", 100)}), std::nullopt, nullptr);
        QCOMPARE(boxes.size(), 12);
        // Boxes are ordered by sign, so Cancer, sign 4, is at index 3. It holds the ascendant and
        // is house 1; the houses count on from there and wrap, which makes index 2 house 12 and
        // index 0 house 10.
        QCOMPARE(boxes[3].signNumber, 4);
        QCOMPARE(boxes[3].houseNumber, 1);
        QVERIFY(boxes[3].isAscendant);
        QCOMPARE(labels(boxes, 3), (QList<QString>{"La", "Mo"}));
        QCOMPARE(boxes[3].signName, ChartMapper::getDefaultSignName(4));
        QCOMPARE(boxes[2].houseNumber, 12);
        QCOMPARE(boxes[0].houseNumber, 10);
        QVERIFY(!boxes[0].isAscendant);
    }

    void retrogradeMarsKeepsTheServersOrder() {
        // Mars comes before Jupiter and after the Sun in the chart, not in the alphabet.
        const auto boxes = ChartMapper::mapToHouses(
            chart(1, {body("Su", 5), body("Ma", 10, true), body("Ju", 20)}), std::nullopt, nullptr);
        // Brackets mark a retrograde body, and the ascendant's label comes before the bodies.
        QCOMPARE(labels(boxes, 0), (QList<QString>{"La", "Su", "(Ma)", "Ju"}));
    }

    void pointsFallInTheSignOfTheirLongitude() {
        const auto boxes = ChartMapper::mapToHouses(
            chart(1, {}, {point("Gk", 359.9), point("Md", -0.5), point("BV", 360)}), std::nullopt, nullptr);
        // -0.5 is taken as 359.5, so both points fall in the last sign, 330 to 360.
        QCOMPARE(labels(boxes, 11), (QList<QString>{"Gk", "Md"}));
        QCOMPARE(labels(boxes, 0), (QList<QString>{"La", "BV"})); // 360 is 0 again
    }

    void displayFilters_data() {
        QTest::addColumn<QString>("switchOff");
        QTest::addColumn<QStringList>("hiddenInRasi");
        QTest::addColumn<QStringList>("hiddenInBhava");
        // The outer planets are hidden in both views. The other switches act on the rasi view
        // alone, hence their empty last column.
        QTest::newRow("outer planets")
            << "outer" << QStringList{"Ur", "Ne", "Pl"} << QStringList{"Ur", "Ne", "Pl"};
        QTest::newRow("lagna hora") << "hora" << QStringList{"BV", "HL", "GL", "VL"} << QStringList{};
        QTest::newRow("arudha") << "arudha" << QStringList{"AL", "UL", "A2"} << QStringList{};
        QTest::newRow("gulika") << "gulika" << QStringList{"Gk"} << QStringList{};
        QTest::newRow("kaala") << "kaala" << QStringList{"Kl"} << QStringList{};
    }
    void displayFilters() {
        QFETCH(QString, switchOff);
        QFETCH(QStringList, hiddenInRasi);
        QFETCH(QStringList, hiddenInBhava);
        DisplayChartSettings settings;
        // Both upagraha switches are turned on so that Gk and Kl show in the rows that switch off
        // something else.
        settings.showUpagrahaGulika = true;
        settings.showUpagrahaKaala = true;
        if (switchOff == "outer")
            settings.showOuterPlanets = false;
        if (switchOff == "hora")
            settings.showLagnaHora = false;
        if (switchOff == "arudha")
            settings.showArudhaPada = false;
        if (switchOff == "gulika")
            settings.showUpagrahaGulika = false;
        if (switchOff == "kaala")
            settings.showUpagrahaKaala = false;
        const auto c =
            chart(1, {body("Su", 1), body("Ur", 2), body("Ne", 3), body("Pl", 4)},
                  {point("BV", 5), point("HL", 6), point("GL", 7), point("VL", 8), point("AL", 9),
                   point("UL", 10), point("A2", 11), point("A", 12), point("Gk", 13), point("Kl", 14)});
        // All longitudes lie below 30, so everything lands in one box in either view and the order
        // can be compared as a whole. "A" is in no hidden list: it must stay even when AL, UL and
        // A2 go.
        const QStringList all = {"La", "Su", "Ur", "Ne", "Pl", "BV", "HL", "GL",
                                 "VL", "AL", "UL", "A2", "A",  "Gk", "Kl"};
        QStringList expectedRasi = all;
        for (const QString& code : hiddenInRasi)
            expectedRasi.removeAll(code);
        QCOMPARE(labels(ChartMapper::mapToHouses(c, std::nullopt, &settings), 0), expectedRasi);
        QStringList expectedBhava = all;
        for (const QString& code : hiddenInBhava)
            expectedBhava.removeAll(code);
        QCOMPARE(labels(ChartMapper::mapToBhavaHouses(*c, {cusp(1, 0, 30)}, &settings), 0), expectedBhava);
    }

    void bhavaCuspWrapsAcrossZero() {
        // House 1 runs from 350 through 0 to 20, so 355 and 5 are both inside. The Moon at exactly
        // 20 goes to house 2, because a cusp's start belongs to it and its end does not.
        const QList<HouseCuspDto> cusps = {cusp(1, 350, 20), cusp(2, 20, 50)};
        const auto boxes = ChartMapper::mapToBhavaHouses(
            *chart(1, {body("Su", 5), body("Mo", 20), body("Ma", 355)}), cusps, nullptr);
        QCOMPARE(labels(boxes, 0), (QList<QString>{"La", "Su", "Ma"}));
        QCOMPARE(labels(boxes, 1), (QList<QString>{"Mo"}));
        // A bhava box is named by its house number, not by a sign.
        QCOMPARE(boxes[1].signName, QStringLiteral("2"));
        QCOMPARE(boxes[1].houseNumber, 2);
        QVERIFY(boxes[0].isAscendant);
    }

    void emptyCuspsPutEverythingInTheFirstHouse() {
        const auto boxes = ChartMapper::mapToBhavaHouses(
            *chart(5, {body("Su", 5), body("Sa", 200)}, {point("Gk", 100)}), {}, nullptr);
        // With no cusps to compare against, longitudes play no part: even 200 lands in the first
        // box, and so does the ascendant of sign 5.
        QCOMPARE(labels(boxes, 0), (QList<QString>{"La", "Su", "Sa", "Gk"}));
        for (int i = 1; i < 12; ++i)
            QVERIFY(labels(boxes, i).isEmpty());
    }

    void rasiLongitudeNeedsNoStore() {
        const auto c = chart(1, {body("Su", 5)});
        QCOMPARE(ChartMapper::mapDivisionalLongitude(c, std::nullopt, -30), 330.0);
        // Division 1 is the rasi even with variant 2, so the longitude is just brought into range:
        // 400 - 360 = 40.
        QCOMPARE(ChartMapper::mapDivisionalLongitude(c, NatalChartDivisionOption(QString(), 1, 2), 400),
                 40.0);
        // The pointers are compared: the rasi gives back the same chart object, not a copy.
        QCOMPARE(ChartMapper::mapToDivisionalChart(c, NatalChartDivisionOption(QString(), 1)), c);
    }

    void isLongitudeBetween() {
        // The arguments are longitude, start and end. The start counts as inside and the end as
        // outside; a start above the end means the arc crosses 0.
        QVERIFY(ChartMapper::isLongitudeBetween(350, 350, 20));
        QVERIFY(ChartMapper::isLongitudeBetween(5, 350, 20));
        QVERIFY(!ChartMapper::isLongitudeBetween(20, 350, 20));
        QVERIFY(ChartMapper::isLongitudeBetween(10, 10, 40));
        QVERIFY(!ChartMapper::isLongitudeBetween(40, 10, 40));
    }
};

NV_TEST_CLASS(ChartMapperTest)
#include "ChartMapperTest.moc"
