/*
 * Checks the house chart from its geometry up to the control. The first tests ask
 * HouseChartPainter for sizes, angles, houses and body positions, with numbers worked out by hand;
 * others paint into images to compare text shapes, reused drawings and drawing in bands. The
 * control tests set properties, let grab() paint, and then use the hit regions or the placed texts
 * of that paint. Language, theme and text scale are shared by the whole process, so a test that
 * changes them has to put them back.
 */
#include "NvTest.h"

#include "Controls/Horoscope/ChartText.h"
#include "Controls/Horoscope/HouseChartControl.h"
#include "Controls/Horoscope/HouseChartPainter.h"
#include "Controls/Horoscope/KpChartControl.h"
#include "Core/Painting/PlacedTextLog.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kit/Command.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

using namespace nv;
using namespace nv::ui;

namespace {

using Cusps = QList<HouseCuspDto>;

HouseCuspDto house(int number, double start, double end) {
    HouseCuspDto c;
    c.houseNumber = number;
    c.startLongitude = start;
    c.endLongitude = end;
    // Adding 360 before the remainder keeps the width positive across 0: from 350 to 20 it is 390
    // - 360 = 30, and half of that is 15.
    c.midLongitude = start + std::fmod(end - start + 360, 360) / 2;
    return c;
}

// Twelve equal houses, house 1 from `first`.
Cusps equalHouses(double first) {
    Cusps cusps;
    // Both ends are reduced below 360, so with a first start of 20 house 12 runs from 350 to 20.
    for (int h = 0; h < 12; ++h)
        cusps << house(h + 1, std::fmod(first + 30 * h, 360), std::fmod(first + 30 * (h + 1), 360));
    return cusps;
}

PlanetPositionDto body(const QString& name, double longitude, bool retrograde = false) {
    PlanetPositionDto p;
    p.name = name;
    p.longitude = longitude;
    p.isRetrograde = retrograde;
    return p;
}

// Sizes, colours and the smallest text size stay at the defaults of HouseChartDrawing; a test that
// needs others sets them on the result.
HouseChartDrawing drawingOf(const Cusps& cusps, const QList<PlanetPositionDto>& planets) {
    HouseChartDrawing d;
    d.houseCusps = cusps;
    d.planets = planets;
    d.fontFamily = AppFonts::uiFamily;
    return d;
}

// Clears the image first, so it may be passed uninitialised, and hands back the regions of exactly
// this paint.
QList<BodyHitRegion> paintInto(QImage& image, const HouseChartDrawing& d) {
    image.fill(Qt::white);
    QPainter painter(&image);
    return HouseChartPainter::paint(painter, QRectF(image.rect()), d);
}

void press(QWidget& widget, QPointF at) {
    // Keeps the fractional position, which the hit test at the edge of a square relies on. The
    // event is sent, not posted, so its effects can be checked as soon as this returns.
    QMouseEvent event(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Pixels whose grey level differs by more than half between two pictures of one size.
int differing(const QImage& a, const QImage& b) {
    // The high limit passes over softened edges and counts places where one picture has ink and
    // the other paper. Both images must have the same size, as the loops run over the first.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 127 ? 1 : 0;
    return n;
}

// A drawn text's outline a pixel in from every side, as the cut-text check takes it: texts that only touch
// do not overlap.
QPolygonF inked(const QPolygonF& outline) {
    const QPointF c = outline.boundingRect().center();
    QPolygonF out;
    for (const QPointF& p : outline) {
        // Each corner moves one pixel along the line to the centre. Corners within 1.5 pixels of
        // it stay put, so a tiny outline does not turn inside out.
        const QLineF toward(p, c);
        out << (toward.length() > 1.5 ? toward.pointAt(1.0 / toward.length()) : p);
    }
    return out;
}

bool crossesOutline(const QLineF& line, const QPolygonF& outline) {
    // A line lying wholly inside the outline crosses none of its edges, so its ends are looked at
    // first.
    if (outline.containsPoint(line.p1(), Qt::OddEvenFill) ||
        outline.containsPoint(line.p2(), Qt::OddEvenFill))
        return true;
    // The remainder joins the last corner back to the first, so the closing edge is tested as
    // well. Only a bounded intersection counts; one on the extension of either line does not.
    for (qsizetype k = 0; k < outline.size(); ++k)
        if (line.intersects(QLineF(outline[k], outline[(k + 1) % outline.size()]), nullptr) ==
            QLineF::BoundedIntersection)
            return true;
    return false;
}

// A chart whose bodies crowd a house and sit on its lines: Moon and Saturn on either side of a sign
// boundary, Sun on one, Jupiter on a cusp.
QList<PlanetPositionDto> crowdedBodies() {
    return {body("Mo", 269.842),       body("Sa", 271.529, true), body("Ra", 287.629, true),
            body("Ne", 260.631, true), body("Su", 89.9),          body("Ju", 79.7, true),
            body("Ke", 107.629, true), body("Ve", 119.5),         body("Me", 60.2),
            body("Ma", 200),           body("Ur", 300.5),         body("Pl", 239.9)};
}

} // namespace

class HouseChartControlTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        AppFonts::registerBundled();
        LocalizationService::apply(QStringLiteral("en"));
    }
    void cleanupTestCase() { LocalizationService::apply(QStringLiteral("en")); }

    void metricsOfA300By200Control() {
        const HouseChartMetrics m = HouseChartPainter::metrics(QRectF(0, 0, 300, 200), 1.0);
        // Half the shorter side less a margin of 4: 200 / 2 - 4 = 96.
        QCOMPARE(m.radius, 96.0);
        QCOMPARE(m.centre, QPointF(150, 100));
        // 7.2384 is 0.0754 * 96. It is compared with a tolerance, being a product of fractions.
        QVERIFY(qAbs(m.nakshatraNameSize - 7.2384) < 1e-9);
        QCOMPARE(m.signNameSize, 8.0);
        QCOMPARE(m.houseNumberSize, 9.0);
        QCOMPARE(m.bodySize, 9.0);
        QCOMPARE(m.centerTitleSize, 9.0);
        // The clickable square is 20 wide although the body text is 9 high, so small labels can
        // still be hit.
        QCOMPARE(2 * m.hitHalf, 20.0);
    }

    void textScaleIsClamped_data() {
        QTest::addColumn<double>("themeScale");
        QTest::addColumn<double>("used");
        QTest::newRow("0.9 draws with 1") << 0.9 << 1.0;
        QTest::newRow("1.5 draws with 1.15") << 1.5 << 1.15;
    }
    void textScaleIsClamped() {
        QFETCH(double, themeScale);
        QFETCH(double, used);
        const HouseChartMetrics m = HouseChartPainter::metrics(QRectF(0, 0, 300, 200), themeScale);
        // At 1.5 the factor used is 1.15, which makes 10.35.
        QCOMPARE(m.houseNumberSize, 9 * used);
        QCOMPARE(m.bodySize, 9 * used);
        // The title in the centre does not grow with the text scale.
        QCOMPARE(m.centerTitleSize, 9.0);
        // The half side never falls below 10: a scale of 1 gives 9 and uses 10, while 1.15 gives
        // 10.35 and uses that.
        QCOMPARE(m.hitHalf, std::max(9 * used, 10.0));
    }

    void controlsFollowTheThemeTextScale() {
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.5);
        HouseChartControl house;
        KpChartControl kp;
        const HouseChartMetrics m =
            HouseChartPainter::metrics(QRectF(0, 0, 300, 200), house.drawing().fontScale);
        QCOMPARE(m.bodySize, 9 * 1.15);
        // The two charts have different upper limits: the same 1.5 becomes 1.15 for the house
        // chart's bodies and 1.3 here.
        QCOMPARE(kp.drawing().textGrowth, 1.3);
        // Applied to controls that already exist, so drawing() has to take up the new scale
        // without their being built again.
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 0.9);
        QCOMPARE(HouseChartPainter::metrics(QRectF(0, 0, 300, 200), house.drawing().fontScale).bodySize, 9.0);
        QCOMPARE(kp.drawing().textGrowth, 1.0);
        // The theme belongs to the application, so later tests would inherit the last scale.
        UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0);
    }

    void measure() {
        using Side = std::optional<double>;
        // With neither side known the chart takes 500; with one known it takes that one; with
        // both, the smaller. The last case shows the lower limit: 100 by 150 still gives 200.
        QCOMPARE(HouseChartPainter::measure(Side(), Side()), 500.0);
        QCOMPARE(HouseChartPainter::measure(Side(), Side(300)), 300.0);
        QCOMPARE(HouseChartPainter::measure(Side(350), Side()), 350.0);
        QCOMPARE(HouseChartPainter::measure(Side(800), Side(400)), 400.0);
        QCOMPARE(HouseChartPainter::measure(Side(100), Side(150)), 200.0);
    }

    void firstHouseStartsAtTheTop() {
        // Angles grow clockwise on the screen from three o'clock, as y points down, so 270 is the
        // top. The start of house 1 is the reference and must land there.
        QCOMPARE(HouseChartPainter::screenAngle(100, HouseChartPainter::referenceLongitude(equalHouses(100))),
                 270.0);
        // Without a house 1, longitude 0 is at the top; a quarter on is at three o'clock.
        Cusps noFirst = equalHouses(100);
        // With its first entry gone the list starts at house 2, so the reference has to be sought
        // by house number and not by position.
        noFirst.removeFirst();
        QCOMPARE(HouseChartPainter::referenceLongitude(noFirst), 0.0);
        QCOMPARE(HouseChartPainter::screenAngle(0, 0), 270.0);
        QCOMPARE(HouseChartPainter::screenAngle(90, 0), 0.0);
        // A negative difference is brought back into the circle: 270 - 90 = 180.
        QCOMPARE(HouseChartPainter::screenAngle(-90, 0), 180.0);
    }

    void bodiesFindTheirHouse_data() {
        QTest::addColumn<double>("longitude");
        QTest::addColumn<int>("house");
        // Houses hold their start but not their end. From 20 in steps of 30, house 1 covers 20 to
        // 50 and house 2 covers 50 to 80, so 50 falls in exactly one of them.
        QTest::newRow("on a cusp's start: that house") << 50.0 << 2;
        QTest::newRow("on a cusp's end: the next house") << 80.0 << 3;
        // House 12 ends at a smaller number than it starts from, so a plain start <= x < end would
        // find neither 5 nor 355 in it.
        QTest::newRow("house 12 from 350 to 20 holds 5") << 5.0 << 12;
        QTest::newRow("house 12 from 350 to 20 holds 355") << 355.0 << 12;
        QTest::newRow("on 20, the end of house 12: house 1") << 20.0 << 1;
    }
    void bodiesFindTheirHouse() {
        QFETCH(double, longitude);
        QFETCH(int, house);
        const Cusps cusps = equalHouses(20); // house 12 from 350 to 20
        // The result is an index into the list, not a house number; the number is looked up
        // through it.
        QCOMPARE(cusps[HouseChartPainter::houseIndexOf(cusps, longitude)].houseNumber, house);
    }

    void bodyInNoHouseGoesToTheFirstCusp() {
        const Cusps gappy{house(5, 10, 20), house(6, 40, 50)};
        // 30 lies in the gap between 20 and 40. Index 0 is returned instead of a marker for none,
        // so callers may use the result directly while the list has an entry.
        QCOMPARE(HouseChartPainter::houseIndexOf(gappy, 30), 0);
    }

    void sharedHouseAlternatesRadii() {
        const HouseChartDrawing d =
            drawingOf(equalHouses(0), {body("Su", 3), body("Ma", 70), body("Mo", 10), body("Ve", 25, true)});
        const HouseChartMetrics m = HouseChartPainter::metrics(QRectF(0, 0, 300, 200), 1.0);
        // Fonts and extents depend on the device, so placing needs one although nothing is drawn
        // on it.
        QImage device(300, 200, QImage::Format_ARGB32_Premultiplied);
        const QList<HouseChartBody> placed =
            HouseChartPainter::placeBodies(d, m, AppFonts::font(AppFonts::uiFamily), &device);
        QCOMPARE(placed.size(), 4);
        // House 1 first, its bodies in their own order, each on its own longitude.
        QCOMPARE(placed[0].name, QStringLiteral("Su"));
        QCOMPARE(placed[1].name, QStringLiteral("Mo"));
        QCOMPARE(placed[2].name, QStringLiteral("Ve"));
        QCOMPARE(placed[3].name, QStringLiteral("Ma"));
        // Bodies sharing a house take the lanes at 0.565 and 0.435 of the radius in turn, starting
        // with the outer one; Mars, alone in house 3, sits in the middle at 0.5.
        QCOMPARE(placed[0].radius, 0.565 * 96);
        QCOMPARE(placed[1].radius, 0.435 * 96);
        QCOMPARE(placed[2].radius, 0.565 * 96);
        QCOMPARE(placed[3].radius, 0.5 * 96);
        // House 1 starts at 0, which is 270 on the screen, so longitude 10 comes to 280.
        QCOMPARE(placed[1].screenAngle, 280.0);
        QCOMPARE(placed[2].label, QStringLiteral("(Ve)"));
        // Mars at 70 is at 270 + 70 = 340 degrees, at 0.5 * 96 = 48 pixels from the centre.
        const QPointF mars(150 + 48 * std::cos(340 * M_PI / 180), 100 + 48 * std::sin(340 * M_PI / 180));
        QVERIFY(QLineF(placed[3].point, mars).length() < 1e-9);
    }

    void crowdedHouseLabelsStayApart_data() {
        QTest::addColumn<int>("side");
        QTest::newRow("400 pixels") << 400;
        QTest::newRow("700 pixels") << 700;
    }
    void crowdedHouseLabelsStayApart() {
        // A crowded seventh house as the stand-in server answers for Colombo 1990, bodies out of longitude
        // order: in list order Saturn and Neptune would share the inner lane eleven degrees apart.
        QFETCH(int, side);
        // House 7 starts at 79.5786 + 180 = 259.5786 and ends 30 degrees on, so it holds all four
        // bodies.
        const Cusps cusps = equalHouses(79.5786);
        const QList<PlanetPositionDto> planets{body("Mo", 269.842), body("Sa", 271.529, true),
                                               body("Ra", 287.629, true), body("Ne", 260.631, true)};
        QImage device(side, side, QImage::Format_ARGB32_Premultiplied);
        const HouseChartMetrics m = HouseChartPainter::metrics(QRectF(0, 0, side, side), 1.0);
        const QFont base = AppFonts::font(AppFonts::uiFamily);
        const QList<HouseChartBody> placed =
            HouseChartPainter::placeBodies(drawingOf(cusps, planets), m, base, &device);
        QCOMPARE(placed.size(), 4);
        // Drawing keeps the list order; lanes alternate by longitude: Ne, Mo, Sa, Ra.
        QCOMPARE(placed[0].name, QStringLiteral("Mo"));
        QCOMPARE(placed[3].radius, 0.565 * m.radius);
        QCOMPARE(placed[0].radius, 0.435 * m.radius);
        QCOMPARE(placed[1].radius, 0.565 * m.radius);
        // Measured in the size and weight the labels are meant to have, so the boxes below are as
        // wide as the texts.
        const QFont font = ChartText::sized(base, m.bodySize, 700, &device);
        QList<QRectF> boxes;
        for (const HouseChartBody& b : placed) {
            const ChartText::Extent e = ChartText::measure(font, b.label, &device);
            // The point of a body is the centre of its label, hence half the extent on either
            // side.
            boxes << QRectF(b.point.x() - e.width / 2, b.point.y() - e.height / 2, e.width, e.height);
        }
        for (qsizetype i = 0; i < boxes.size(); ++i)
            for (qsizetype j = i + 1; j < boxes.size(); ++j)
                QVERIFY2(!boxes[i].intersects(boxes[j]), qPrintable(placed[i].name + " " + placed[j].name));
    }

    void textsReadWholeAtTheReadableSide_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("titleKey");
        QTest::addColumn<double>("textScale");
        for (const char* language : {"en", "si-LK"}) {
            for (const char* key : {"NvString.HouseChart.Title", "NvString.Sripati.BhavaChartTitle"})
                QTest::addRow("%s %s", language, key)
                    << QString::fromLatin1(language) << QString::fromLatin1(key) << 1.0;
            // Larger bodies crowd their houses more.
            QTest::addRow("%s at 130 %%", language)
                << QString::fromLatin1(language) << QStringLiteral("NvString.HouseChart.Title") << 1.3;
        }
    }
    void textsReadWholeAtTheReadableSide() {
        // Drawn at the side it asks for, the chart sets no text below the smallest text size, no name over
        // another or under a line, and every text inside the chart's circle, where the device shows it.
        QFETCH(QString, language);
        QFETCH(QString, titleKey);
        QFETCH(double, textScale);
        LocalizationService::apply(language);
        // Keeps the theme in use and changes the text scale alone.
        const QString theme = UiThemeManager::current().id;
        UiThemeManager::apply(qApp, theme, textScale);
        // A failed QVERIFY returns from the function at once, so the restoring sits in a guard and
        // not at the end. The theme name is captured by value.
        const auto restore = qScopeGuard([theme] {
            LocalizationService::apply(QStringLiteral("en"));
            UiThemeManager::apply(qApp, theme, 1.0);
        });
        HouseChartControl control;
        // Has to come before drawing() and readableSide(), whose results are checked against the
        // theme's smallest text size.
        bindHouseChartTheme(control);
        control.setCenterTitleKey(titleKey);
        control.setHouseCusps(equalHouses(79.5786));
        control.setPlanets(crowdedBodies());
        // Saturn sits in the crowded house and is drawn as the selected body, so the emphasis is
        // included in the overlap check.
        control.setSelectedPlanetName(QStringLiteral("Sa"));
        const HouseChartDrawing d = control.drawing();
        QVERIFY(d.minTextSize >= 16);
        const int side = control.readableSide();
        QVERIFY2(side >= 400 && side <= 1000, qPrintable(QString::number(side)));
        control.resize(side, side);
        // The same radius that the metrics use: half the side less 4.
        const double R = side * 0.5 - 4;
        const QPointF centre(side / 2.0, side / 2.0);
        // Must exist before grab() paints, since it collects the texts and lines placed during
        // that paint.
        PlacedTextLog log;
        control.grab();
        const QList<PlacedTextLog::Text> texts = log.texts();
        // 27 nakshatra names, 12 signs, 12 house numbers and 12 bodies make 63. The count has to
        // be higher because curved names are logged in clusters; a lower one would mean that part
        // of the chart was not drawn.
        QVERIFY(texts.size() > 27 + 12 + 12 + 12);
        QVERIFY(!log.lines().isEmpty());
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const PlacedTextLog::Text& a = texts[i];
            // The hundredth allows for rounding of the font size.
            QVERIFY2(a.pixelSize >= d.minTextSize - 0.01,
                     qPrintable(QStringLiteral("%1 at %2 px").arg(a.text).arg(a.pixelSize)));
            const QPolygonF ink = inked(a.outline);
            for (const QPointF& p : ink)
                QVERIFY2(QLineF(centre, p).length() <= R + 1, qPrintable(a.text + QStringLiteral(" leaves")));
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                if (texts[j].text == a.text)
                    continue; // the clusters of one curved name
                // The overlap counts when it is more than half a pixel both wide and high, so
                // outlines that meet along an edge pass.
                const QRectF both = ink.intersected(inked(texts[j].outline)).boundingRect();
                QVERIFY2(both.width() <= 0.5 || both.height() <= 0.5,
                         qPrintable(QStringLiteral("%1 overlaps %2").arg(a.text, texts[j].text)));
            }
            for (const QLineF& line : log.lines())
                QVERIFY2(!crossesOutline(line, ink), qPrintable(a.text + QStringLiteral(" under a line")));
        }
    }

    void picturesKeepTheSizesOfTheirRadius() {
        // Paper cannot scroll: a printed chart keeps the sizes its radius makes.
        HouseChartControl control;
        // An explicit 0 overrides the theme's smallest size, while an empty optional further down
        // returns to it. The two must not be treated alike.
        control.setSmallestTextSize(0.0);
        QCOMPARE(control.drawing().minTextSize, 0.0);
        control.setSmallestTextSize(std::nullopt);
        QVERIFY(control.drawing().minTextSize >= 16);
        const HouseChartMetrics screen = HouseChartPainter::metrics(QRectF(0, 0, 300, 200), 1.0, 16);
        // A radius of 96 would make 7.2384 here; the smallest size of 16 raises it, and likewise
        // the sizes below.
        QCOMPARE(screen.nakshatraNameSize, 16.0);
        QCOMPARE(screen.bodySize, 16.0);
        QCOMPARE(screen.centerTitleSize, 16.0);
        // Half the hit square follows the body text once that passes 10.
        QCOMPARE(screen.hitHalf, 16.0);
    }

    void areaHoldsTheChartAtItsReadableSide() {
        // Short of room the area scrolls; a language with other names asks for its own side at once.
        auto* chart = new HouseChartControl;
        bindHouseChartTheme(*chart);
        chart->setHouseCusps(equalHouses(0));
        // The area owns the chart once it is set as its widget, so the plain pointer is valid for
        // as long as this unique_ptr holds the area.
        const std::unique_ptr<QScrollArea> area(readableChartArea(chart));
        area->resize(300, 300);
        area->show();
        // Layout and scroll ranges settle in the event loop; reading them before this would give
        // values from before the resize.
        QApplication::processEvents();
        const int english = chart->readableSide();
        QCOMPARE(chart->minimumSize(), QSize(english, english));
        QVERIFY(chart->width() >= english);
        // The view is 300 high and the chart at least as tall as its readable side, so there must
        // be something to scroll.
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        // The middle of the chart in view, the first house at the top.
        QCOMPARE(area->horizontalScrollBar()->value(), area->horizontalScrollBar()->maximum() / 2);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        // Scrolled to the right edge, a narrower view keeps the user at that edge, not back in the middle.
        QScrollBar* across = area->horizontalScrollBar();
        across->setValue(across->maximum());
        area->resize(260, 300);
        QApplication::processEvents();
        QVERIFY(across->maximum() > 0);
        // The narrower view raises the maximum. A value left at the old number would no longer be
        // at the edge, so it has to move along.
        QCOMPARE(across->value(), across->maximum());
        LocalizationService::apply(QStringLiteral("si-LK"));
        const auto back = qScopeGuard([] { LocalizationService::apply(QStringLiteral("en")); });
        const int sinhala = chart->readableSide();
        // Read without running the event loop in between: the new minimum must be there as soon as
        // the language has changed.
        QCOMPARE(chart->minimumSize(), QSize(sinhala, sinhala));
        area->resize(2000, 1800);
        QApplication::processEvents();
        // With more room than it asks for, the chart fills the viewport instead of staying at its
        // minimum.
        QCOMPARE(chart->size(), area->viewport()->size());
    }

    void hitRegionsCarryNamesInDrawingOrder() {
        QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
        const QList<BodyHitRegion> hits =
            paintInto(image, drawingOf(equalHouses(0), {body("Sa", 40, true), body("Su", 3)}));
        QCOMPARE(hits.size(), 2);
        // The Sun at 3 is in house 1 and Saturn at 40 in house 2, so the drawing order turns the
        // list order round.
        QCOMPARE(hits[0].name, QStringLiteral("Su"));
        // The name stays plain, although a retrograde body's label has parentheses; it is the name
        // that selection and command receive.
        QCOMPARE(hits[1].name, QStringLiteral("Sa"));
        QCOMPARE(hits[1].rect.size(), QSizeF(20, 20));
    }

    void pressSelectsTheFirstHitAndRunsTheCommand() {
        HouseChartControl control;
        control.resize(300, 200);
        // Alone in neighbouring houses, a degree apart: their squares overlap, house 1's body is drawn first.
        control.setHouseCusps(equalHouses(0));
        // Alone in their houses, both sit at 48 pixels from the centre, where one degree is about
        // 0.84 pixels. Their squares of 20 therefore cover almost the same place.
        control.setPlanets(QList<PlanetPositionDto>{body("Ma", 30.5), body("Ju", 29.5, true)});
        QStringList ran;
        Command command([&](const QVariant& p) { ran << p.toString(); });
        control.setPlanetClickedCommand(&command);
        // Hit regions come from painting, so a press before the first paint would find none.
        control.grab();
        QCOMPARE(control.hitRegions().size(), 2);
        const QRectF jupiter = control.hitRegions()[0].rect;
        const QRectF mars = control.hitRegions()[1].rect;
        QVERIFY(jupiter.intersects(mars));

        // The midpoint lies in both squares, so the order of the regions decides, and Jupiter
        // wins.
        press(control, (jupiter.center() + mars.center()) / 2);
        QCOMPARE(ran, QStringList{"Ju"});
        QCOMPARE(control.selectedPlanetName(), std::optional<QString>("Ju"));
        // The far edge of Mars's square still counts; just beyond it nothing happens.
        const QPointF edge(mars.right(), mars.center().y());
        // Mars is slightly further right than Jupiter, so its right edge is outside Jupiter's
        // square and the press can reach Mars alone.
        press(control, edge);
        QCOMPARE(ran, (QStringList{"Ju", "Ma"}));
        // A hundredth of a pixel further is outside both squares, so the command must not run
        // again.
        press(control, edge + QPointF(0.01, 0));
        QCOMPARE(ran.size(), 2);
    }

    void pressHonoursCanExecute() {
        HouseChartControl control;
        control.resize(300, 200);
        control.setHouseCusps(equalHouses(0));
        control.setPlanets(QList<PlanetPositionDto>{body("Ma", 45)});
        int runs = 0;
        Command command([&](const QVariant&) { ++runs; }, [](const QVariant&) { return false; });
        control.setPlanetClickedCommand(&command);
        control.grab();
        press(control, control.hitRegions().first().rect.center());
        // A refusing command is not run, but the press still selects the body: selection does not
        // depend on the command.
        QCOMPARE(runs, 0);
        QCOMPARE(control.selectedPlanetName(), std::optional<QString>("Ma"));
    }

    void noCuspsDrawsOneCircleAndIgnoresPresses() {
        HouseChartControl control;
        control.resize(300, 200);
        control.setHouseCusps(Cusps{});
        control.setPlanets(QList<PlanetPositionDto>{body("Ma", 45)});
        int runs = 0;
        Command command([&](const QVariant&) { ++runs; });
        control.setPlanetClickedCommand(&command);
        const QImage image = control.grab().toImage();
        QVERIFY(control.hitRegions().isEmpty());
        // Presses the centre and then the spot where Mars would be drawn if longitude 0 were at
        // the top: 270 + 45 = 315 degrees, 48 pixels out.
        press(control, {150, 100});
        press(control, {150 + 48 * std::cos(315 * M_PI / 180), 100 + 48 * std::sin(315 * M_PI / 180)});
        QCOMPARE(runs, 0);
        QVERIFY(!control.selectedPlanetName());
        // The circle's top and nothing inside it.
        QVERIFY(qGray(image.pixel(150, 4)) < 200 || qGray(image.pixel(150, 5)) < 200);
        // A point 40 pixels above the centre has the same colour as the centre, so no ring or
        // title was drawn there.
        QCOMPARE(image.pixel(150, 60), image.pixel(150, 100));
    }

    void clustersKeepSinhalaConjunctsWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("clusters");
        QTest::newRow("latin letters stand alone") << "Leo" << QStringList{"L", "e", "o"};
        // The accent is a code point of its own; set apart from its letter it would be turned and
        // placed as a separate glyph on the curve.
        QTest::newRow("combining mark stays with its letter") << "e\u0301a" << QStringList{"e\u0301", "a"};
        // ta + al-lakuna + zero-width joiner + ra: one conjunct.
        QTest::newRow("joiner after al-lakuna joins the next letter")
            << QString::fromUtf8("උත්‍රසල")
            << QStringList{QString::fromUtf8("උ"), QString::fromUtf8("ත්‍ර"), QString::fromUtf8("ස"),
                           QString::fromUtf8("ල")};
        QTest::newRow("al-lakuna alone joins the next letter")
            << QString::fromUtf8("ක්ෂ") << QStringList{QString::fromUtf8("ක්ෂ")};
        QTest::newRow("vowel signs stay with their letter")
            << QString::fromUtf8("රෝහිණී")
            << QStringList{QString::fromUtf8("රෝ"), QString::fromUtf8("හි"), QString::fromUtf8("ණී")};
    }
    void clustersKeepSinhalaConjunctsWhole() {
        QFETCH(QString, text);
        QFETCH(QStringList, clusters);
        QCOMPARE(HouseChartPainter::clusters(text), clusters);
    }

    void curvedConjunctMatchesStraightText() {
        // At the top of the circle a one-cluster label is drawn upright, so it must look exactly like the
        // same text drawn straight; drawn in two runs, the conjunct falls apart into two letters.
        const QString conjunct = QString::fromUtf8("ත්‍ර");
        // The comparison holds for one cluster alone: several would be spread along the arc and
        // each turned a little.
        QCOMPARE(HouseChartPainter::clusters(conjunct).size(), 1);
        QImage curved(120, 120, QImage::Format_RGB32);
        QImage straight = curved;
        QImage split = curved;
        // The top of this circle is at (60, 100 - 50) = (60, 50), the point on which the straight
        // text is centred too.
        const QPointF centre(60, 100);
        const double radius = 50;
        const auto drawWith = [&](QImage& image, const std::function<void(QPainter&, const QFont&)>& f) {
            image.fill(Qt::white);
            QPainter p(&image);
            const QFont font = ChartText::sized(AppFonts::font(AppFonts::uiFamily), 40, 400, &image);
            f(p, font);
        };
        drawWith(curved, [&](QPainter& p, const QFont& font) {
            HouseChartPainter::drawCurvedLabel(p, conjunct, font, Qt::black, centre, radius, 270);
        });
        drawWith(straight, [&](QPainter& p, const QFont& font) {
            const ChartText::Extent e = ChartText::measure(font, conjunct, &straight);
            QPainterPath path;
            ChartText::addTo(path, font, {60 - e.width / 2, 50 - e.height / 2}, conjunct, e);
            p.fillPath(path, Qt::black);
        });
        drawWith(split, [&](QPainter& p, const QFont& font) {
            // The text has four code units. The cut after the joiner leaves the second letter in a
            // run of its own, where it cannot join.
            const QString first = conjunct.left(3);
            const QString second = conjunct.mid(3);
            const ChartText::Extent a = ChartText::measure(font, first, &split);
            const ChartText::Extent b = ChartText::measure(font, second, &split);
            const double left = 60 - (a.width + b.width) / 2;
            QPainterPath path;
            ChartText::addTo(path, font, {left, 50 - a.height / 2}, first, a);
            ChartText::addTo(path, font, {left + a.width, 50 - b.height / 2}, second, b);
            p.fillPath(path, Qt::black);
        });
        // Edges may fall a pixel apart, as a turn of a full circle is not exactly none; a broken conjunct
        // differs in whole strokes.
        QImage paper(straight.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        // The number of dark pixels in the straight text; the limits below are fractions of it, so
        // they do not depend on the font's weight.
        const int ink = differing(straight, paper);
        const int broken = differing(straight, split);
        const int turned = differing(straight, curved);
        // Shows that the measure works: a conjunct really broken differs by more than a quarter of
        // the ink, while the curved one must stay under a twentieth.
        QVERIFY(broken > ink / 4);
        QVERIFY(turned < ink / 20);
    }

    void aRepaintShowsWhatChanged_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("language") << "language";
        QTest::newRow("ring colour") << "colour";
        QTest::newRow("cusps") << "cusps";
        QTest::newRow("centre title") << "title";
        QTest::newRow("centre colour") << "centre";
        QTest::newRow("painter moved by a fraction of a pixel") << "offset";
    }
    void aRepaintShowsWhatChanged() {
        // A chart drawn again reuses what the first draw kept; whatever changed since must show as it
        // would in a first draw.
        QFETCH(QString, change);
        const auto cleanup = qScopeGuard([] { LocalizationService::apply(QStringLiteral("en")); });
        HouseChartDrawing d = drawingOf(equalHouses(100), {body("Sun", 110), body("Moon", 250)});
        QPointF offset;
        // Captures the drawing and the offset by reference, so a later call paints whatever has
        // been changed in between.
        const auto draw = [&] {
            QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(offset);
            HouseChartPainter::paint(painter, QRectF(0, 0, 280, 280), d);
            return image;
        };
        LocalizationService::apply(QStringLiteral("en"));
        // Fills whatever the painter keeps between draws; without it the second draw would have
        // nothing old to reuse.
        const QImage before = draw();
        if (change == "language")
            LocalizationService::apply(QStringLiteral("si-LK"));
        else if (change == "colour")
            d.nakshatraRing = QColor(0x80, 0x20, 0x20);
        else if (change == "cusps")
            d.houseCusps = equalHouses(130);
        else if (change == "title")
            d.centerTitleKey = QStringLiteral("Varga");
        else if (change == "centre")
            d.centerFill = QColor(0x20, 0x60, 0x20);
        else
            offset = QPointF(0.5, 0.25);
        const QImage repainted = draw();
        // Dropping the kept shapes makes the next draw a first one, which serves as the reference.
        ChartText::forgetShapes();
        const QImage first = draw();
        QCOMPARE(repainted, first);
        // If the change made no difference to the picture, a stale drawing would pass the
        // comparison above.
        QVERIFY(repainted != before);
    }

    void faceDrawnInBandsMatchesOneDrawnWhole_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("side");
        QTest::newRow("english, 600 px") << "en" << 600;
        // An odd side cannot be divided into equal bands of whole rows, so a row lost or drawn
        // twice between bands would show.
        QTest::newRow("sinhala, 401 px: bands of uneven height") << "si-LK" << 401;
    }
    void faceDrawnInBandsMatchesOneDrawnWhole() {
        // On an image the face is drawn in bands of rows at once; a recorded picture draws it whole. Thin
        // lines crossing a band edge may come out a few levels apart, no more.
        QFETCH(QString, language);
        QFETCH(int, side);
        const auto cleanup = qScopeGuard([] { LocalizationService::apply(QStringLiteral("en")); });
        LocalizationService::apply(language);
        const HouseChartDrawing d =
            drawingOf(equalHouses(77.5), {body("Sun", 80), body("Moon", 200, true), body("Mars", 330)});
        // The fractional origin puts lines between pixels, where a band placed a little
        // differently would give other shades.
        const QRectF bounds(0.5, 0.25, side - 1, side - 1);
        const auto canvas = [&] {
            QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            return image;
        };
        // Starts without kept shapes, so the banded face is really drawn here and not taken from
        // an earlier test.
        ChartText::forgetShapes();
        QImage banded = canvas();
        {
            QPainter painter(&banded);
            painter.setRenderHint(QPainter::Antialiasing);
            HouseChartPainter::paint(painter, bounds, d);
        }
        // A recorded picture draws the face whole.
        QPicture picture;
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            HouseChartPainter::paint(painter, bounds, d);
        }
        QImage whole = canvas();
        {
            QPainter painter(&whole);
            picture.play(&painter);
        }
        int apart = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QRgb a = banded.pixel(x, y);
                const QRgb b = whole.pixel(x, y);
                // The largest difference over the three colour channels, so a shift in one of them
                // is not averaged away.
                const int most = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                           std::abs(qBlue(a) - qBlue(b))});
                apart += most > 4 ? 1 : 0;
            }
        // The picture replays the house numbers and body labels as text laid out anew, whose edges may
        // differ; a band's lost rows or names would differ in thousands of pixels.
        QVERIFY2(apart < side * side / 200, qPrintable(QString::number(apart)));
    }

    void controlResolvesFallbackColours() {
        HouseChartControl control;
        QCOMPARE(control.drawing().foreground, QBrush(Qt::black));
        QCOMPARE(control.drawing().nakshatraRing, QBrush(QColor(0x2A, 0x15, 0x50)));
        control.setForeground(std::nullopt);
        // A brush without a style counts as not set, so the default colour comes back instead of
        // an invisible ring.
        control.setNakshatraRingBrush(QBrush(Qt::NoBrush));
        control.setSelectedPlanetBrush(QBrush(Qt::red));
        const HouseChartDrawing d = control.drawing();
        // Without a foreground the chart falls back to grey, not to the black that a new control
        // starts with.
        QCOMPARE(d.foreground, QBrush(QColor(0x80, 0x80, 0x80)));
        QCOMPARE(d.nakshatraRing, QBrush(QColor(0x2A, 0x15, 0x50)));
        QCOMPARE(d.selectedPlanet, QBrush(Qt::red));
        // There is no fallback for the border: it stays empty until one is set.
        QVERIFY(!d.ringBorder);
        QCOMPARE(d.centerTitleKey, QStringLiteral("NvString.HouseChart.Title"));
    }
};

NV_TEST_CLASS(HouseChartControlTest)
#include "HouseChartControlTest.moc"
