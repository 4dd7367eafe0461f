/*
 * Checks the geometry, the returned regions and the paint conventions behind the twelve-house
 * charts. The geometry tests call static functions directly, on polygons in a unit square with y
 * running down. The painting tests fill a RasiChartDrawing, send it through drawRegions onto a
 * throwaway image and read the HouseRegion list that comes back, where index 0 is position 1. The
 * Qt test at the end compares converted dash and angle values, then draws a real dashed line and
 * reads its pixels. The tests share no state, so their order does not matter.
 */
#include "NvTest.h"

#include "Controls/Horoscope/BhavaPlanetLayout.h"
#include "Controls/Horoscope/PaintConventions.h"
#include "Controls/Horoscope/RasiChartGeometry.h"
#include "Controls/Horoscope/RasiChartPainter.h"

#include <QImage>
#include <QPainter>

using namespace nv;
using namespace nv::ui;

namespace {
// The position (1..12) under a point of the unit square, 0 for none.
int positionAt(const QPolygonF& (*polygon)(int), QPointF point) {
    // Positions are tried in ascending order, so if two polygons both accept a point, the lower
    // number wins.
    for (int i = 1; i <= 12; ++i)
        if (RasiChartGeometry::contains(polygon(i), point))
            return i;
    return 0;
}

NatalChartHouse rasiHouse(int number, int sign, QStringList bodies = {}) {
    NatalChartHouse h;
    h.houseNumber = number;
    h.signNumber = sign;
    h.bodies = bodies;
    return h;
}

// The image stays 400 by 400 whatever size is; size only shapes the rectangle given to paint. A
// caller can thus pass an empty rectangle while the painter itself stays valid.
QList<HouseRegion> drawRegions(const RasiChartDrawing& d, QSizeF size = {400, 400}) {
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    return RasiChartPainter::paint(painter, QRectF(QPointF(), size), d);
}
} // namespace

class RasiChartGeometryTest : public QObject {
    Q_OBJECT
private slots:
    // The two points in the top left cell mirror each other across its diagonal: x greater than y
    // gives position 2, y greater than x gives 3. A polygon table with its axes swapped would
    // exchange the two results.
    void hitPoints_data() {
        QTest::addColumn<bool>("bringu");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("position");
        QTest::newRow("sun: upper triangle of the top left cell") << false << QPointF(0.2, 0.05) << 2;
        QTest::newRow("sun: lower triangle of the top left cell") << false << QPointF(0.05, 0.2) << 3;
        QTest::newRow("sun: the centre cell is no house") << false << QPointF(0.5, 0.5) << 0;
        QTest::newRow("bringu: top kite") << true << QPointF(0.5, 0.3) << 1;
        QTest::newRow("bringu: left kite") << true << QPointF(0.2, 0.45) << 4;
        QTest::newRow("bringu: left upper triangle") << true << QPointF(0.1, 0.3) << 3;
        QTest::newRow("bringu: top right triangle") << true << QPointF(0.7, 0.1) << 12;
    }
    void hitPoints() {
        QFETCH(bool, bringu);
        QFETCH(QPointF, point);
        QFETCH(int, position);
        // Both polygon functions have the same signature, so a pointer picks the style and
        // positionAt runs the same search for either.
        QCOMPARE(
            positionAt(bringu ? &RasiChartGeometry::bringuPolygon : &RasiChartGeometry::sunPolygon, point),
            position);
    }

    // A 4 by 4 grid has 16 cells with 4 in the middle, which leaves 12 on the border, so twelve
    // different border cells fill it with none used twice. The set cannot tell where the count
    // starts or which way it runs; the four fixed cells pin that.
    void guruBorderTable() {
        QCOMPARE(RasiChartGeometry::borderCell(1), QPoint(1, 0));
        QCOMPARE(RasiChartGeometry::borderCell(12), QPoint(0, 0));
        QCOMPARE(RasiChartGeometry::borderCell(9), QPoint(0, 3));
        QCOMPARE(RasiChartGeometry::borderCell(4), QPoint(3, 1));
        QSet<QPoint> cells;
        for (int k = 1; k <= 12; ++k) {
            const QPoint c = RasiChartGeometry::borderCell(k);
            QVERIFY2(c.x() == 0 || c.x() == 3 || c.y() == 0 || c.y() == 3, "middle cells stay empty");
            cells.insert(c);
        }
        QCOMPARE(cells.size(), 12);
    }

    void everyDrawLeavesTwelveRegions_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("withHouses");
        for (int s = 0; s < 4; ++s) {
            QTest::addRow("style %d, no houses", s) << s << false;
            QTest::addRow("style %d, a chart", s) << s << true;
        }
    }
    void everyDrawLeavesTwelveRegions() {
        QFETCH(int, style);
        QFETCH(bool, withHouses);
        RasiChartDrawing d;
        d.style = static_cast<NatalChartStyle>(style);
        // Signs start at 4 for house 1 and wrap after 12, so house 10 gets sign 1.
        if (withHouses)
            for (int h = 1; h <= 12; ++h)
                d.houses.append(rasiHouse(h, RasiChartGeometry::nthFrom(4, h), {QStringLiteral("Su")}));
        d.exchanges = QList<ParivartanaPair>{{1, 7}};
        QCOMPARE(drawRegions(d).size(), 12);
        QCOMPARE(drawRegions(d).size(), 12); // a second draw replaces, never adds
        // A rectangle of no width gives an empty list, not twelve empty regions.
        QVERIFY(drawRegions(d, {0, 300}).isEmpty());
    }

    // The chart has its ascendant in sign 5, so house h holds sign 4 + h, less 12 once that passes
    // 12. Sign 7 is therefore house 3 and sign 1 is house 9, the pairs expected below.
    void firstPosition_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("firstSign");
        QTest::addColumn<int>("sign");
        QTest::addColumn<int>("house");
        QTest::newRow("irregular, first sign is the ascendant's") << 0 << 5 << 5 << 1;
        QTest::newRow("irregular, two signs on: house 3 first") << 0 << 7 << 7 << 3;
        QTest::newRow("regular counts by sign") << 1 << 5 << 5 << 1;
        QTest::newRow("guru ignores the first sign: sign 1 first") << 2 << 7 << 1 << 9;
        QTest::newRow("bringu counts by house") << 3 << 7 << 7 << 3;
    }
    void firstPosition() {
        QFETCH(int, style);
        QFETCH(int, firstSign);
        QFETCH(int, sign);
        QFETCH(int, house);
        RasiChartDrawing d;
        d.style = static_cast<NatalChartStyle>(style);
        d.firstSignNumber = firstSign;
        for (int h = 1; h <= 12; ++h)
            d.houses.append(rasiHouse(h, RasiChartGeometry::nthFrom(5, h)));
        // The first region belongs to position 1, so it shows which house the style puts there.
        const QList<HouseRegion> regions = drawRegions(d);
        QCOMPARE(regions.first().signNumber, sign);
        QCOMPARE(regions.first().houseNumber, house);
    }

    // Without houses the signs still follow from firstSignNumber: index 11 gives 5 + 11 = 16, less
    // 12, which is sign 4.
    void regularStyleRunsOnBySign() {
        RasiChartDrawing d;
        d.style = NatalChartStyle::SunRegular;
        d.firstSignNumber = 5;
        const QList<HouseRegion> regions = drawRegions(d);
        QCOMPARE(regions[1].signNumber, 6);
        QCOMPARE(regions[11].signNumber, 4);
        QCOMPARE(regions[0].houseNumber, 0); // placeholders carry no house
    }

    void missingHouseOneMeansNoOffset() {
        RasiChartDrawing d;
        // The starting sign is turned into an offset from house 1's sign. With house 1 absent the
        // 9 has no effect, and position 1 stays with house 1.
        d.firstSignNumber = 9;
        d.houses = {rasiHouse(2, 3), rasiHouse(3, 4)};
        const QList<HouseRegion> regions = drawRegions(d);
        QCOMPARE(regions[0].houseNumber, 1);
        QCOMPARE(regions[0].signNumber, 1); // a missing house is labelled and numbered by itself
        QCOMPARE(regions[1].signNumber, 3);
    }

    void slotTable_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("negative is empty") << -3 << 0;
        QTest::newRow("twelve use the ten-body entry") << 12 << 10;
        QTest::newRow("five") << 5 << 5;
    }
    // Counts above ten share the ten-body entry, so a caller with twelve bodies gets fewer slots
    // than bodies. Two bodies both stand on the vertical centre line, and a single one in the
    // middle.
    void slotTable() {
        QFETCH(int, count);
        QFETCH(int, expected);
        QCOMPARE(BhavaPlanetLayout::getSlots(count).size(), expected);
        if (count > 10)
            QCOMPARE(BhavaPlanetLayout::getSlots(count), BhavaPlanetLayout::getSlots(10));
        QCOMPARE(BhavaPlanetLayout::getSlots(1), QList<QPointF>{QPointF(0.5, 0.5)});
        QCOMPARE(BhavaPlanetLayout::getSlots(2).first().x(), 0.5);
        QCOMPARE(BhavaPlanetLayout::getSlots(2).last().x(), 0.5);
    }

    void insetKeepsNearPoints() {
        const QPolygonF square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        // A corner is hypot(5, 5), about 7.07, from the centre. Half of that brings (0, 0) halfway
        // in, to (2.5, 2.5). An inset of 100 would carry it past the centre, and then the polygon
        // comes back unchanged.
        const QPolygonF in = RasiChartGeometry::inset(square, std::hypot(5.0, 5.0) / 2);
        QCOMPARE(in[0], QPointF(2.5, 2.5));
        QCOMPARE(in[2], QPointF(7.5, 7.5));
        QCOMPARE(RasiChartGeometry::inset(square, 100), square);
    }

    void qtConventions() {
        // 10 on, 5 off in drawing units with a 2-wide pen is 5 and 2.5 pen widths in Qt.
        QCOMPARE(PaintConventions::dashInUnits({10, 5}, 2), (QList<qreal>{5, 2.5}));
        // A pen width of 0 cannot be a divisor, so the lengths pass through as given.
        QCOMPARE(PaintConventions::dashInUnits({4, 2}, 0), (QList<qreal>{4, 2}));
        QCOMPARE(PaintConventions::standardDash(), (QList<qreal>{2, 2}));
        // A quarter turn clockwise (towards six o'clock, y down) is -90 degrees in Qt's sixteenths.
        QCOMPARE(PaintConventions::qtAngle16(90), -1440);
        QCOMPARE(PaintConventions::qtAngle16(-45), 720);

        // And Qt draws it where the convention says: a dashed line has gaps of 5 units.
        QImage image(40, 3, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            // The inner block destroys the painter, which finishes the drawing before the pixels
            // are read.
            QPainter p(&image);
            // Flat caps keep the dashes at their true length; square caps, the QPen default, would
            // add half the pen width at both ends and narrow the gap.
            QPen pen(Qt::black, 2, Qt::CustomDashLine, Qt::FlatCap);
            pen.setDashPattern(PaintConventions::dashInUnits({10, 5}, 2));
            p.setPen(pen);
            p.drawLine(QPointF(0, 1.5), QPointF(40, 1.5));
        }
        // The dashes cover x 0 to 10 and 15 to 25, so 5 and 17 are ink and 12 is background. The
        // pen covers y 0.5 to 2.5, which takes in the whole of row 1.
        QCOMPARE(image.pixelColor(5, 1), QColor(Qt::black));
        QCOMPARE(image.pixelColor(12, 1), QColor(Qt::white));
        QCOMPARE(image.pixelColor(17, 1), QColor(Qt::black));
    }
};

NV_TEST_CLASS(RasiChartGeometryTest)
#include "RasiChartGeometryTest.moc"
