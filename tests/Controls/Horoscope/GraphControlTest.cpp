/*
 * Checks the graph's geometry and its repainting. GraphPainter turns series into runs of points,
 * and a helper turns the runs into strokes, so tests can count and compare lines without reading
 * pixels. The area is 500 by 360, which makes one degree one pixel high: longitude 10 lies at y =
 * 350. The last test drives a GraphControl through its GraphSeriesList and counts the paints that
 * follow.
 */
#include "NvTest.h"
#include "PaintCounter.h"

#include "Controls/Horoscope/GraphControl.h"
#include "ViewModels/Graphs/GraphSeriesList.h"

#include <QImage>
#include <QPainter>

using namespace nv;
using namespace nv::ui;

namespace {

GraphSeries series(QList<GraphPoint> points) {
    return {QStringLiteral("Sun"), std::move(points), QBrush(Qt::red)};
}

// The strokes a series draws: every pair of neighbours within a run.
QList<QLineF> strokes(const GraphSeries& s, const GraphPainter::TimeRange& range) {
    QList<QLineF> lines;
    for (const QPolygonF& run : GraphPainter::runs(s, QRectF(0, 0, 500, 360), range))
        for (qsizetype i = 1; i < run.size(); ++i)
            lines.append(QLineF(run[i - 1], run[i]));
    return lines;
}

} // namespace

class GraphControlTest : public QObject {
    Q_OBJECT
private slots:
    void gridLines_data() {
        QTest::addColumn<int>("xSegments");
        QTest::addColumn<int>("ySegments");
        QTest::addColumn<int>("vertical");
        QTest::addColumn<int>("horizontal");
        // n segments have n - 1 lines between them: 50 give 49 and 36 give 35.
        QTest::newRow("the defaults: every 10 units") << 50 << 36 << 49 << 35;
        QTest::newRow("one segment has no inner line") << 1 << 36 << 0 << 35;
        QTest::newRow("no segments draw no line") << 0 << 0 << 0 << 0;
        QTest::newRow("negative counts draw no line") << -3 << 2 << 0 << 1;
    }
    void gridLines() {
        QFETCH(int, xSegments);
        QFETCH(int, ySegments);
        QFETCH(int, vertical);
        QFETCH(int, horizontal);
        const QList<QLineF> lines = GraphPainter::gridLines(QRectF(0, 0, 500, 360), xSegments, ySegments);
        int v = 0;
        int h = 0;
        for (const QLineF& line : lines) {
            // A line with equal x at both ends is vertical; the others are taken as horizontal.
            if (line.x1() == line.x2()) {
                ++v;
                // Strict comparisons: a line on the border of the area would fail.
                QVERIFY(line.x1() > 0 && line.x1() < 500);
                QCOMPARE(line.length(), 360.0);
            } else {
                ++h;
                QVERIFY(line.y1() > 0 && line.y1() < 360);
            }
        }
        QCOMPARE(v, vertical);
        QCOMPARE(h, horizontal);
        if (xSegments == 50)
            QCOMPARE(lines.first().x1(), 10.0);
    }

    void wrapsAreNotStroked_data() {
        QTest::addColumn<QList<double>>("longitudes");
        QTest::addColumn<int>("strokes");
        QTest::newRow("355 then 5 wraps") << QList<double>{355, 5} << 0;
        // 290 / 360 = 0.8056 counts as a wrap, while 190 / 360 = 0.5278 below is still a stroke.
        QTest::newRow("300 then 10: 0.8056 of the height") << QList<double>{300, 10} << 0;
        QTest::newRow("10 then 300 backwards") << QList<double>{10, 300} << 0;
        QTest::newRow("200 then 10: 0.5278 of the height") << QList<double>{200, 10} << 1;
        // One stroke from 340 to 350, none from 350 to 5, then two more up to 25.
        QTest::newRow("the line goes on after a wrap") << QList<double>{340, 350, 5, 15, 25} << 3;
        // The 5 stands between two wraps and forms a run of its own; 355 to 350 is the single
        // stroke.
        QTest::newRow("a lone point between wraps") << QList<double>{350, 5, 355, 350} << 1;
    }
    void wrapsAreNotStroked() {
        QFETCH(QList<double>, longitudes);
        GraphSeries s = series({});
        // The dates 0, 1, 2 and on lie 500 pixels apart over a span of 1, so thinning out close
        // points cannot change the count.
        for (double l : longitudes)
            s.points.append({static_cast<double>(s.points.size()), l});
        QTEST(static_cast<int>(strokes(s, {0, 1}).size()), "strokes");
    }

    void timeRangeCoversEveryPoint() {
        const GraphSeries two = series({{100, 10}, {110, 20}});
        const GraphSeries one = series({{120, 30}});
        const auto range = GraphPainter::timeRange({two, one, series({})});
        QVERIFY(range);
        QCOMPARE(range->start, 100.0);
        // From 100 to the latest date of the other series, 120; the empty series adds nothing.
        QCOMPARE(range->span, 20.0);
        // Date 110 is halfway through the span, so x is 250.
        QCOMPARE(strokes(two, *range), QList<QLineF>{QLineF(0, 350, 250, 340)});
        QVERIFY(strokes(one, *range).isEmpty());
        QCOMPARE(GraphPainter::timeRange({series({})}), std::nullopt);
    }

    void pointsWithinAPixelAreLeftOutButNotASpike() {
        // Over a span of 1 the first three dates lie within a pixel of one another.
        const GraphSeries spike = series({{0, 10}, {0.001, 100}, {0.002, 10.05}, {1, 20}});
        // 0.001 of the span is half a pixel across, but 90 degrees are 90 pixels up. The spike and
        // the point after it both stay, giving three strokes.
        QCOMPARE(strokes(spike, {0, 1}).size(), 3);
        const GraphSeries close = series({{0, 10}, {0.0005, 10.1}, {0.001, 10.2}, {1, 20}});
        // The middle points are at most half a pixel across and 0.2 up from the first, so one
        // stroke joins the ends.
        QCOMPARE(strokes(close, {0, 1}), (QList<QLineF>{QLineF(0, 350, 500, 340)}));
        const GraphSeries closeAtTheEnd = series({{0, 10}, {0.999, 19.9}, {1, 20}});
        // The last point is half a pixel from its neighbour and is still where the line ends.
        QCOMPARE(strokes(closeAtTheEnd, {0, 1}).last().p2(), QPointF(500, 340));
    }

    void equalDatesStandAtTheLeftEdge() {
        const GraphSeries s = series({{7, 10}, {7, 20}, {7, 30}});
        const auto range = GraphPainter::timeRange({s});
        // A span of 0 would leave nothing to divide the dates by; 1 takes its place.
        QCOMPARE(range->span, 1.0);
        for (const QLineF& line : strokes(s, *range)) {
            QCOMPARE(line.x1(), 0.0);
            QCOMPARE(line.x2(), 0.0);
        }
    }

    void aOnePointSeriesDrawsNothing() {
        GraphDrawing d;
        // Without grid lines, a changed pixel could come from the series alone.
        d.xSegments = 0;
        d.ySegments = 0;
        d.series = {series({{7, 180}})};
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const QImage blank = image;
        {
            QPainter painter(&image);
            GraphPainter::paint(painter, QRectF(image.rect()), d);
        }
        QCOMPARE(image, blank);
    }

    void redrawsWhenTheListChangesNotWhenASeriesDoes() {
        // Both lists are declared before the control, so they outlive it.
        GraphSeriesList list;
        GraphSeriesList other;
        GraphControl control;
        // Replaced at once by the second list; the append to this one further down must no longer
        // cause a paint.
        control.setSeries(&other);
        control.setSeries(&list);
        test::PaintCounter counter;
        control.resize(300, 200);
        QVERIFY(counter.watch(control));

        list.append(series({{1, 10}, {2, 20}}));
        QTRY_COMPARE(counter.paints, 1);
        QCOMPARE(control.drawing().series.size(), 1);

        counter.paints = 0;
        // Changes the points behind the list's back, so the list has nothing to announce.
        list.series(0).points.append({3, 30});
        other.append(series({{1, 10}, {2, 20}}));
        // Paints arrive through the event loop; without running it the count would be 0 in any
        // case.
        QTest::qWait(50);
        QCOMPARE(counter.paints, 0);
    }
};

NV_TEST_CLASS(GraphControlTest)
#include "GraphControlTest.moc"
