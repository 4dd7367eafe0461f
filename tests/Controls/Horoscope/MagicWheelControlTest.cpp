/*
 * Checks the wheel at three levels: the geometry derived from a rectangle, the painter run on a
 * bare drawing, and the control driven by setters and mouse events. In the control tests a point
 * goes in as a press, move or hover and comes out as a degree and a progress along the ring, read
 * from the getters and from the signals caught by Spies. The drawing tests pass a
 * MagicWheelDrawing, filled by hand or taken from a control, through render() and compare whole
 * images. Each test builds its own control or drawing, so none depends on another having run.
 */
#include "NvTest.h"
#include "PaintCounter.h"

#include "Controls/Horoscope/MagicWheelControl.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

using namespace nv;
using namespace nv::ui;

namespace {

QImage render(const MagicWheelDrawing& drawing, QSize size = {400, 400}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; without this fill two renders of the same drawing
    // could compare unequal.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    MagicWheelPainter::paint(painter, QRectF(image.rect()), drawing);
    return image;
}

MagicWheelTrack track(int bodyIndex) {
    MagicWheelTrack t;
    t.bodyIndex = bodyIndex;
    // The samples are fixed, so two tracks differ only in bodyIndex, and a difference between
    // their images comes from the brush.
    t.points = QList<MagicWheelSample>{{0.3, 15}, {0.35, 17}, {0.4, 19}};
    return t;
}

// A spy records from its construction on, so tests create this after their setup calls to keep
// those out of the counts.
struct Spies {
    explicit Spies(MagicWheelControl& c)
        : pointer(&c, &MagicWheelControl::pointerDegreeChanged)
        , time(&c, &MagicWheelControl::timeProgressChanged)
        , hoverDegree(&c, &MagicWheelControl::hoverDegreeChanged)
        , hoverProgress(&c, &MagicWheelControl::hoverProgressChanged) {}
    QSignalSpy pointer;
    QSignalSpy time;
    QSignalSpy hoverDegree;
    QSignalSpy hoverProgress;
};

// The pointer moving without a button (QTest moves the cursor instead, which an offscreen control never
// sees).
void hover(QWidget& control, QPoint point) {
    QMouseEvent event(QEvent::MouseMove, point, control.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    // sendEvent delivers before it returns, so callers can check the hover values on the next
    // line.
    QApplication::sendEvent(&control, &event);
}

// 400 by 400: centre (200, 200), R 187, r0 about 25.07.
QPoint at(int dx, int dy) {
    // Offsets are in widget pixels with y growing downwards: at(0, 100) lies below the centre.
    // They hold only for a 400 by 400 control; tests at other sizes pass plain points.
    return {200 + dx, 200 + dy};
}

} // namespace

class MagicWheelControlTest : public QObject {
    Q_OBJECT
private slots:
    void geometry_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("tickBand");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("innerRadius");
        QTest::addColumn<double>("glyphSize");
        QTest::addColumn<double>("glyphRadius");
        // The rows fit R = half the smaller side - tick band - 4, with a band of 0.0225 of that
        // side: 400 gives 9 and 200 - 9 - 4 = 187. The inner radius is R * 50 / 373, the glyph
        // size R / 6.5 and the glyph radius R * 2 / 3.
        QTest::newRow("400 x 400") << QSizeF(400, 400) << 9.0 << 187.0 << 25.067024128686327
                                   << 28.76923076923077 << 124.66666666666667;
        QTest::newRow("600 x 300 follows the smaller side")
            << QSizeF(600, 300) << 6.75 << 139.25 << 139.25 * 50 / 373 << 21.423076923076923
            << 139.25 * 2 / 3;
        // Both floors at once: 0.0225 * 10 = 0.225 is raised to 5, then 5 - 5 - 4 = -4 becomes 0.
        // The glyph size stops at 14.
        QTest::newRow("the tick band is at least 5 and R never negative")
            << QSizeF(10, 10) << 5.0 << 0.0 << 0.0 << 14.0 << 0.0;
    }
    void geometry() {
        QFETCH(QSizeF, size);
        const MagicWheelGeometry g = MagicWheelGeometry::of(QRectF(QPointF(0, 0), size));
        QTEST(g.tickBand, "tickBand");
        QTEST(g.radius, "radius");
        QTEST(g.innerRadius, "innerRadius");
        QTEST(g.glyphSize(), "glyphSize");
        QTEST(g.glyphRadius(), "glyphRadius");
        QCOMPARE(g.centre, QPointF(size.width() / 2, size.height() / 2));
    }

    void pressSetsPointerAndTime_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<double>("degree");
        QTest::addColumn<double>("progress");
        const double r0 = 187.0 * 50 / 373;
        // Progress runs from 0 at the inner radius to 1 at R, so 100 pixels out gives (100 -
        // 25.07) / (187 - 25.07), about 0.463.
        const double inRing = (100 - r0) / (187 - r0);
        QTest::newRow("left of the centre is 0") << at(-100, 0) << 0.0 << inRing;
        QTest::newRow("below the centre is 90") << at(0, 100) << 90.0 << inRing;
        QTest::newRow("right of the centre is 180") << at(100, 0) << 180.0 << inRing;
        QTest::newRow("above the centre is 270") << at(0, -100) << 270.0 << inRing;
        // 195 pixels out would give about 1.05; a press limits the time to 1, while the hover does
        // not.
        QTest::newRow("beyond the rim is the end of the span") << at(-195, 0) << 0.0 << 1.0;
        QTest::newRow("on the disc's edge is its start") << at(0, 26) << 90.0 << (26 - r0) / (187 - r0);
    }
    void pressSetsPointerAndTime() {
        QFETCH(QPoint, point);
        QFETCH(double, degree);
        QFETCH(double, progress);
        MagicWheelControl control;
        control.resize(400, 400);
        // No row ends at 33, so every press changes the degree and must signal exactly once. The
        // time starts at 0 and every row ends above it.
        control.setPointerDegree(33);
        Spies spies(control);

        QTest::mousePress(&control, Qt::LeftButton, {}, point);
        QCOMPARE(control.pointerDegree(), degree);
        QCOMPARE(control.timeProgress(), progress);
        QCOMPARE(spies.pointer.size(), 1);
        QCOMPARE(spies.pointer.first().first().toDouble(), degree);
        QCOMPARE(spies.time.size(), 1);
        QVERIFY(control.hasPointerCapture());
        QTest::mouseRelease(&control, Qt::LeftButton, {}, point);
        QVERIFY(!control.hasPointerCapture());
    }

    void pressInsideTheDiscChangesAndTakesNothing() {
        MagicWheelControl control;
        control.resize(400, 400);
        control.setPointerDegree(33);
        control.setTimeProgress(0.5);
        Spies spies(control);
        // 20 pixels from the centre is inside the inner radius of about 25.07.
        QTest::mousePress(&control, Qt::LeftButton, {}, at(-20, 0));
        QCOMPARE(control.pointerDegree(), 33.0);
        QCOMPARE(control.timeProgress(), 0.5);
        QCOMPARE(spies.pointer.size(), 0);
        QCOMPARE(spies.time.size(), 0);
        QVERIFY(!control.hasPointerCapture());
        QTest::mouseRelease(&control, Qt::LeftButton, {}, at(-20, 0));

        // Passed on unaccepted, so Qt grabs nothing for it; a press on the ring is taken.
        QMouseEvent inside(QEvent::MouseButtonPress, QPointF(at(-20, 0)),
                           control.mapToGlobal(QPointF(at(-20, 0))), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(&control, &inside);
        // Qt creates events accepted, so false here means the press was turned down while being
        // handled.
        QVERIFY(!inside.isAccepted());
        QMouseEvent ring(QEvent::MouseButtonPress, QPointF(at(-50, 0)),
                         control.mapToGlobal(QPointF(at(-50, 0))), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&control, &ring);
        QVERIFY(ring.isAccepted());
    }

    void dragFollowsThePointerOutsideTheDisc() {
        MagicWheelControl control;
        control.resize(400, 400);
        Spies spies(control);
        QTest::mousePress(&control, Qt::LeftButton, {}, at(-100, 0));
        QTest::mouseMove(&control, at(0, 150));
        QCOMPARE(control.pointerDegree(), 90.0);
        QCOMPARE(control.hoverDegree(), 90.0);
        // Into the disc: the hover follows, the wheel keeps its last values.
        QTest::mouseMove(&control, at(0, -10));
        // The degree would have become 270 had this move written to the wheel.
        QCOMPARE(control.pointerDegree(), 90.0);
        QCOMPARE(control.hoverDegree(), 270.0);
        // 10 pixels out would give (10 - 25.07) / 161.93, about -0.09, so the hover is held at 0
        // at its lower end.
        QCOMPARE(control.hoverProgress(), 0.0);
        // And out again.
        QTest::mouseMove(&control, at(0, -150));
        QCOMPARE(control.pointerDegree(), 270.0);
        QTest::mouseRelease(&control, Qt::LeftButton, {}, at(0, -150));
        QVERIFY(!control.hasPointerCapture());
        // Without a button a move only reports the hover.
        const int writes = static_cast<int>(spies.pointer.size());
        hover(control, at(150, 0));
        QCOMPARE(spies.pointer.size(), writes);
        QCOMPARE(control.hoverDegree(), 180.0);
    }

    void hoverBeyondTheRimExceedsOneAndLeavingClearsIt() {
        MagicWheelControl control;
        control.resize(400, 400);
        Spies spies(control);
        hover(control, at(-195, 0));
        QCOMPARE(control.hoverDegree(), 0.0);
        // The optional is tested before it is dereferenced, since reading an empty one is
        // undefined. The value is about 1.05.
        QVERIFY(control.hoverProgress() && *control.hoverProgress() > 1);
        QCOMPARE(control.timeProgress(), 0.0);

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&control, &leave);
        QCOMPARE(control.hoverDegree(), std::nullopt);
        QCOMPARE(control.hoverProgress(), std::nullopt);
        // One signal for the value appearing and one for it being cleared.
        QCOMPARE(spies.hoverDegree.size(), 2);
        QCOMPARE(spies.hoverProgress.size(), 2);
        QCOMPARE(spies.hoverDegree.last().first().value<std::optional<double>>(), std::nullopt);
    }

    void hoverReportsDoNotRedraw() {
        MagicWheelControl control;
        test::PaintCounter counter;
        control.resize(300, 300);
        QVERIFY(counter.watch(control));

        hover(control, QPoint(30, 150));
        control.setHoverProgress(0.25);
        // Runs the event loop so that a repaint already scheduled would arrive; without the wait a
        // count of 0 would prove nothing.
        QTest::qWait(50);
        QCOMPARE(counter.paints, 0);
        control.setPointerDegree(45);
        // Shows that the counter does see paints, so the 0 above is meaningful.
        QTRY_COMPARE(counter.paints, 1);
    }

    void aTinyWheelDrawsNothingYetTakesPresses() {
        MagicWheelControl control;
        control.resize(96, 96); // R 39
        control.setTracks(QList<MagicWheelTrack>{track(0)});
        // Renders the drawing rather than grabbing the widget, so no widget background gets into
        // the comparison with the blank image.
        const QImage image = render(control.drawing(), control.size());
        QImage blank(image.size(), image.format());
        blank.fill(Qt::transparent);
        QCOMPARE(image, blank);

        // 20 pixels left of the centre (48, 48), between the inner radius of 39 * 50 / 373, about
        // 5.2, and R 39: the progress is about 0.44 and the degree 0.
        QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(28, 48));
        QVERIFY(control.hasPointerCapture());
        QVERIFY(control.timeProgress() > 0);
        QCOMPARE(control.pointerDegree(), 0.0);
    }

    void timeBeyondTheSpanIsDrawnAtTheRimAndKept() {
        MagicWheelControl control;
        control.resize(400, 400);
        control.setAccentBrush(QBrush(Qt::green));
        control.setTimeProgress(1.4);
        QCOMPARE(control.timeProgress(), 1.4);
        const QImage beyond = render(control.drawing());
        control.setTimeProgress(1.0);
        QCOMPARE(beyond, render(control.drawing()));
        control.setTimeProgress(0.5);
        // Guards the equality above: a painter that ignored the time would pass that check too.
        QVERIFY(beyond != render(control.drawing()));
    }

    void aTrackWithoutItsBrushIsDrawnInTheInk() {
        MagicWheelDrawing ink;
        ink.ink = QBrush(Qt::red);
        ink.tracks = QList<MagicWheelTrack>{track(1)};
        MagicWheelDrawing brushed = ink;
        // One brush covers index 0 only, so the track with bodyIndex 1 has none and falls back to
        // the ink.
        brushed.trackBrushes = QList<QBrush>{QBrush(Qt::blue)};
        QCOMPARE(render(brushed), render(ink));

        MagicWheelDrawing negative = brushed;
        // A negative index must take the same fallback and not reach into the list.
        negative.tracks = QList<MagicWheelTrack>{track(-1)};
        QCOMPARE(render(negative), render(ink));

        MagicWheelDrawing own = brushed;
        own.tracks = QList<MagicWheelTrack>{track(0)};
        // Shows that the track is visible in its brush, so the equal images above do not come from
        // tracks that are never drawn.
        QVERIFY(render(own) != render(ink));
        QCOMPARE(MagicWheelPainter::trackBrush(own, 0), QBrush(Qt::blue));
    }

    void aspectRays_data() {
        QTest::addColumn<double>("pointer");
        QTest::addColumn<bool>("trines");
        QTest::addColumn<bool>("squares");
        QTest::addColumn<bool>("sextiles");
        QTest::addColumn<QList<double>>("rays");
        // Squares add 90, 180 and 270, modulo 360: 350 + 90 = 440 becomes 80, then 170 and 260.
        QTest::newRow("squares from 350 wrap round")
            << 350.0 << false << true << false << QList<double>{80, 170, 260};
        // The lists are compared in order: trines (+120, +240), then squares, then sextiles (+60,
        // +300).
        QTest::newRow("all three in order")
            << 10.0 << true << true << true << QList<double>{130, 250, 100, 190, 280, 70, 310};
        QTest::newRow("none") << 10.0 << false << false << false << QList<double>{};
    }
    void aspectRays() {
        QFETCH(double, pointer);
        MagicWheelDrawing d;
        d.pointerDegree = pointer;
        QFETCH(bool, trines);
        QFETCH(bool, squares);
        QFETCH(bool, sextiles);
        d.showTrines = trines;
        d.showSquares = squares;
        d.showSextiles = sextiles;
        QTEST(MagicWheelPainter::rayLongitudes(d), "rays");
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output has to be included after the class
// definition, as below.
NV_TEST_CLASS(MagicWheelControlTest)
#include "MagicWheelControlTest.moc"
