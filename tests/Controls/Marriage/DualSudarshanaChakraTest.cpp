/*
 * Checks the wheel that shows a boy's and a girl's chart around one centre, and the small
 * tradition flags. The label tests set wheel.boy or wheel.girl, ask labels(size) for the placed
 * texts and pick from them by kind and band: band 0 holds the house numbers, the boy's bands start
 * at 1 and the girl's at 4. The colour tests paint onto a transparent image and read single
 * pixels. Angles are taken with y running down, so house 1 at -pi/2 is at the top and the
 * following houses go counter-clockwise.
 */
#include "NvTest.h"

#include "Controls/Marriage/DualSudarshanaChakraPainter.h"
#include "Controls/Marriage/TraditionFlagPainter.h"
#include "Services/Localization/LocalizationService.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <numbers>

using namespace nv;
using namespace nv::ui;
using Label = DualSudarshanaChakraPainter::Label;

namespace {

constexpr double pi = std::numbers::pi;

PlanetPositionDto planet(const char* name, int sign) {
    PlanetPositionDto p;
    p.name = QString::fromLatin1(name);
    p.signNumber = sign;
    return p;
}

// A chart without planets still puts one body on the wheel, the Lagna, which comes from the
// ascendant.
DualSudarshanaChakraPainter::Chart chart(int ascendant, QList<PlanetPositionDto> planets = {}) {
    auto c = std::make_shared<ChartDto>();
    c->ascendantSign = ascendant;
    c->planets = std::move(planets);
    return c;
}

// The painter's order is kept, so first(), last() and at() on the result follow the order in which
// the labels were made.
QList<Label> labelsOf(const QList<Label>& all, Label::Kind kind, int band) {
    QList<Label> out;
    for (const Label& l : all)
        if (l.kind == kind && l.band == band)
            out << l;
    return out;
}

// Pixels the wheel does not touch keep alpha 0 from the transparent fill; the test for a wheel
// that is too small depends on it.
QImage draw(const DualSudarshanaChakraPainter& wheel, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    wheel.paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// Turns an angle and a radius into the pixel that contains the point. It takes the floor because
// 74.4 and 74.9 both lie in pixel 74, where rounding would move the second one to 75.
QColor at(const QImage& image, QPointF centre, qreal radius, qreal angle) {
    return image.pixelColor(qFloor(centre.x() + radius * std::cos(angle)),
                            qFloor(centre.y() + radius * std::sin(angle)));
}

} // namespace

/// The dual Sudarshana wheel's measure, geometry, band texts and fills, and the tradition flags.
class DualSudarshanaChakraTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { LocalizationService::apply(QStringLiteral("en")); }

    void measureIsASquareOfAtLeast260_data() {
        // -1: unbounded.
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("side");
        QTest::newRow("unbounded both ways asks 480") << -1.0 << -1.0 << 480.0;
        QTest::newRow("only the width bounded takes it") << qreal(300) << -1.0
                                                         << 300.0;
        QTest::newRow("only the height bounded takes it") << -1.0 << qreal(350)
                                                          << 350.0;
        QTest::newRow("both bounded takes the smaller") << qreal(500) << qreal(400)
                                                        << 400.0;
        // The minimum wins over the room on offer: the smaller side is 150, yet the answer is 260,
        // so the wheel can ask for more than it is given.
        QTest::newRow("200 x 150 is lifted to the minimum 260")
            << qreal(200) << qreal(150) << 260.0;
    }
    void measureIsASquareOfAtLeast260() {
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        QFETCH(qreal, side);
        // Negative table values become nullopt, which measure takes as no limit in that direction.
        const auto bound = [](qreal v) { return v < 0 ? std::nullopt : std::optional<qreal>(v); };
        QCOMPARE(DualSudarshanaChakraPainter::measure(bound(width), bound(height)), side);
    }

    // The radius R is half the smaller side less 4, so 146 and 396. House numbers, signs and
    // bodies are 0.04, 0.028 and 0.032 of R, but at least 7, 6 and 6. At 396 that gives 15.84,
    // 11.088 and 12.672; at 146 the products 5.84, 4.088 and 4.672 all fall below their minimum.
    void textSizesAndRadiiFollowTheWheel_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("houseNumberSize");
        QTest::addColumn<qreal>("signSize");
        QTest::addColumn<qreal>("bodySize");
        QTest::newRow("400 x 300 keeps the minimum sizes") << QSizeF(400, 300) << 146.0 << 7.0 << 6.0 << 6.0;
        QTest::newRow("800 x 800 scales with R") << QSizeF(800, 800) << 396.0 << 15.84 << 11.088 << 12.672;
    }
    void textSizesAndRadiiFollowTheWheel() {
        QFETCH(QSizeF, size);
        QFETCH(qreal, radius);
        QFETCH(qreal, houseNumberSize);
        QFETCH(qreal, signSize);
        QFETCH(qreal, bodySize);
        DualSudarshanaChakraPainter wheel;
        // Band 1 holds signs and bodies only when the boy has a chart; without one, first() below
        // would be called on an empty list.
        wheel.boy = chart(1, {planet("Su", 3)});
        const QList<Label> labels = wheel.labels(size);
        const QList<Label> houses = labelsOf(labels, Label::Kind::HouseNumber, 0);
        QCOMPARE(houses.size(), 12);
        for (const Label& l : houses) {
            QVERIFY(qFuzzyCompare(l.radius, 0.925 * radius));
            QVERIFY(qFuzzyCompare(l.size, houseNumberSize));
            QVERIFY(qFuzzyCompare(l.position.x(), size.width() / 2 + l.radius * std::cos(l.angle)));
        }
        QCOMPARE(houses.first().text, QStringLiteral("1"));
        // Straight up is -pi/2 and each house steps back by pi/6, which puts house 4 at -pi,
        // directly left of the centre.
        QVERIFY(qFuzzyCompare(houses.first().angle, -pi / 2));
        QVERIFY(qFuzzyCompare(houses.at(3).angle, -pi / 2 - 3 * pi / 6));
        QVERIFY(qFuzzyCompare(labelsOf(labels, Label::Kind::Sign, 1).first().size, signSize));
        QVERIFY(qFuzzyCompare(labelsOf(labels, Label::Kind::Body, 1).first().size, bodySize));
        if (size == QSizeF(400, 300))
            QVERIFY(qFuzzyCompare(houses.first().radius, 135.05));
    }

    void aBoysAscendantFiveCountsHisLagnaBandFromFive() {
        DualSudarshanaChakraPainter wheel;
        wheel.boy = chart(5);
        const QList<Label> labels = wheel.labels(QSizeF(400, 400));
        QStringList signs;
        for (const Label& l : labelsOf(labels, Label::Kind::Sign, 1))
            signs << l.text;
        QCOMPARE(signs.join(' '), QStringLiteral("5 6 7 8 9 10 11 12 1 2 3 4"));
        // No planets were given, so the one body is the Lagna, in house 1 of the band that counts
        // from it. Its expected text is asked from the service, which keeps the test independent
        // of the actual abbreviation.
        const QList<Label> bodies = labelsOf(labels, Label::Kind::Body, 1);
        QCOMPARE(bodies.size(), 1);
        QCOMPARE(bodies.first().text, LocalizationService::getBodyAbbreviation(QStringLiteral("La")));
        QCOMPARE(bodies.first().house, 1);
        // No girl: her three bands stay empty.
        QVERIFY(labelsOf(labels, Label::Kind::Sign, 4).isEmpty());
    }

    // The step is (pi / 6) / (n + 1) with a ceiling of 0.15. Two bodies would stand about 0.175
    // apart and are cut to 0.15; three get about 0.131, which is under the ceiling and stays.
    void bodiesOfOneHouseAreSpreadAboutItsMiddle_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<qreal>("step");
        QTest::newRow("one body stands on the middle angle") << 1 << 0.0;
        QTest::newRow("two bodies are capped at 0.15 rad") << 2 << 0.15;
        QTest::newRow("three bodies share the house in quarters") << 3 << (pi / 6) / 4;
    }
    void bodiesOfOneHouseAreSpreadAboutItsMiddle() {
        QFETCH(int, count);
        QFETCH(qreal, step);
        const char* names[] = {"Su", "Ma", "Ju"};
        QList<PlanetPositionDto> planets;
        for (int i = 0; i < count; ++i)
            planets << planet(names[i], 4);
        DualSudarshanaChakraPainter wheel;
        wheel.girl = chart(1, planets);
        QList<Label> inHouse;
        // With the ascendant in sign 1, sign 4 is house 4. The Lagna stands in house 1 of the same
        // band, so the house check drops it from the count.
        for (const Label& l : labelsOf(wheel.labels(QSizeF(400, 400)), Label::Kind::Body, 4))
            if (l.house == 4)
                inHouse << l;
        QCOMPARE(inHouse.size(), count);
        const qreal middle = DualSudarshanaChakraPainter::houseAngle(4);
        // qFuzzyCompare works relative to the size of its operands and is unreliable close to
        // zero, hence the 1 added to both sides.
        QVERIFY(qFuzzyCompare(1 + (inHouse.first().angle + inHouse.last().angle) / 2, 1 + middle));
        // Angles fall from one body to the next, so the earlier less the later gives a positive
        // step. With a single body the loop does not run.
        for (int i = 1; i < count; ++i)
            QVERIFY(qFuzzyCompare(inHouse.at(i - 1).angle - inHouse.at(i).angle, step));
    }

    void signsOutsideTheZodiacAreFoldedAndNamelessBodiesSkipped() {
        PlanetPositionDto nameless;
        // The sign is valid and the name stays empty, so the missing name is what leaves this body
        // out.
        nameless.signNumber = 2;
        DualSudarshanaChakraPainter wheel;
        wheel.boy = chart(13, {planet("Mo", 0), nameless});
        const QList<Label> labels = wheel.labels(QSizeF(400, 400));
        // Signs fold round the twelve in both directions: here 13 becomes 1.
        QCOMPARE(labelsOf(labels, Label::Kind::Sign, 1).first().text, QStringLiteral("1"));
        // The Moon band counts from the Moon's sign 0, that is 12.
        QCOMPARE(labelsOf(labels, Label::Kind::Sign, 2).first().text, QStringLiteral("12"));
        QCOMPARE(labelsOf(labels, Label::Kind::Body, 1).size(), 2); // Moon and Lagna; the nameless one is left out
    }

    void ringsAreFilledWithTheirOwnColours() {
        DualSudarshanaChakraPainter wheel;
        wheel.boy = chart(1);
        wheel.girl = chart(1);
        // With R = 146 the three probes lie about 126, 38 and 12 pixels left of the centre, in
        // three differently filled areas. Changing a fraction could move a probe onto a border or
        // a number, which would read another colour.
        const QImage image = draw(wheel, QSize(400, 300));
        const QPointF centre(200, 150);
        const qreal r = 146;
        const qreal house4 = DualSudarshanaChakraPainter::houseAngle(4);
        QCOMPARE(at(image, centre, 0.86 * r, house4), QColor(0x14, 0x34, 0x48));
        QCOMPARE(at(image, centre, 0.26 * r, house4), QColor(0x56, 0x28, 0x47));
        QCOMPARE(at(image, centre, 0.08 * r, house4), QColor(0x12, 0x1E, 0x2D));
    }

    // Painting and labelling have to give up together: at 120 the image stays transparent and
    // labels returns an empty list, so neither reports something the other leaves out.
    void aWheelTooSmallDrawsNothing() {
        DualSudarshanaChakraPainter wheel;
        wheel.boy = chart(1);
        const QImage image = draw(wheel, QSize(120, 120));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixelColor(x, y).alpha(), 0);
        QVERIFY(wheel.labels(QSizeF(120, 120)).isEmpty());
    }

    // Thin features are probed at scale 10, where they are several pixels wide, and broad fields
    // at scale 1. The Indian stripes are 15 / 3 = 5 high, so y 2 lies in the first and y 13 in the
    // third.
    void flagsDrawTheirFields_data() {
        QTest::addColumn<int>("tradition");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QPointF>("probe");
        QTest::addColumn<QColor>("colour");
        const int sl = int(KutaTradition::SriLankan);
        const int in = int(KutaTradition::Indian);
        QTest::newRow("Sri Lankan maroon panel") << sl << 1 << QPointF(14, 7) << QColor(0x8D, 0x15, 0x3A);
        QTest::newRow("Both shows the Sri Lankan flag") << int(KutaTradition::Both) << 1 << QPointF(14, 7)
                                                        << QColor(0x8D, 0x15, 0x3A);
        // At scale 10 this point is half a unit in from the left edge, at mid height.
        QTest::newRow("Sri Lankan gold border") << sl << 10 << QPointF(5, 75) << QColor(0xFF, 0xBE, 0x29);
        QTest::newRow("Indian saffron top third") << in << 1 << QPointF(11, 2) << QColor(0xFF, 0x99, 0x33);
        QTest::newRow("Indian green bottom third") << in << 1 << QPointF(11, 13) << QColor(0x13, 0x88, 0x08);
        // At ten times the size the navy ring of radius 1.875 about (11, 7.5) lies 18.75 from (110, 75).
        QTest::newRow("Indian navy ring right of the centre") << in << 10 << QPointF(129, 75) << QColor(0, 0, 0x80);
        // The same radius downwards gives 75 + 18.75 = 93.75, so the stroke is looked for in row
        // 94.
        QTest::newRow("Indian ring below the centre") << in << 10 << QPointF(110, 94) << QColor(0, 0, 0x80);
        QTest::newRow("Indian white inside the ring") << in << 10 << QPointF(110, 75) << QColor(Qt::white);
    }
    void flagsDrawTheirFields() {
        QFETCH(int, tradition);
        QFETCH(int, scale);
        QFETCH(QPointF, probe);
        QFETCH(QColor, colour);
        // Image and painter are scaled by the same factor, so the flag is painted into the same 22
        // by 15 rectangle each time while the probe is a pixel of the enlarged image.
        QImage image(QSize(22, 15) * scale, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(scale, scale);
        TraditionFlagPainter::paint(painter, QRectF(0, 0, 22, 15), KutaTradition(tradition));
        // The painter would otherwise live until the function returns, so it is ended by hand
        // before the pixel is read.
        painter.end();
        QCOMPARE(image.pixelColor(probe.toPoint()), colour);
    }
};

NV_TEST_CLASS(DualSudarshanaChakraTest)
#include "DualSudarshanaChakraTest.moc"
