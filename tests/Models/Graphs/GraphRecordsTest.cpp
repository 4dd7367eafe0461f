/*
 * Checks that graph series compare by content and that points and series print in a fixed text
 * form. Both tests start from the two-point series that sun() builds afresh on each call, so
 * changing one copy cannot affect another.
 */
#include "NvTest.h"

#include "Models/Graphs/GraphSeries.h"

using namespace nv;

namespace {
// The longitudes go from 359.5 to 0.5, so the sample crosses the point where the angle starts
// again at zero.
GraphSeries sun() {
    return {QStringLiteral("Sun"), {{2460000.5, 359.5}, {2460001.5, 0.5}}, QBrush(QColor(0xF9, 0x73, 0x16))};
}
} // namespace

class GraphRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void seriesCompareByValue_data() {
        QTest::addColumn<GraphSeries>("other");
        QTest::addColumn<bool>("equal");
        // Each call to sun() builds its own lists, so this equality cannot come from comparing one
        // object with itself. The later rows change one thing each, so a failing row names the
        // part that equality ignores.
        QTest::newRow("a separately built copy") << sun() << true;
        GraphSeries moved = sun();
        moved.points[1].longitude = 0.25;
        QTest::newRow("one longitude differs") << moved << false;
        GraphSeries shorter = sun();
        shorter.points.removeLast();
        QTest::newRow("one point fewer") << shorter << false;
        GraphSeries grey = sun();
        grey.color = QBrush(QColor(0x80, 0x80, 0x80));
        QTest::newRow("another colour") << grey << false;
        GraphSeries renamed = sun();
        renamed.name = QStringLiteral("Moon");
        QTest::newRow("another name") << renamed << false;
    }
    void seriesCompareByValue() {
        QFETCH(GraphSeries, other);
        QFETCH(bool, equal);
        QCOMPARE(sun() == other, equal);
    }

    void textForm() {
        QCOMPARE(GraphPoint({2460000.5, 0.1}).toString(),
                 QStringLiteral("GraphPoint { JulianDate = 2460000.5, Longitude = 0.1 }"));
        // The colour prints as alpha, red, green, blue: an opaque F9 73 16 becomes #FFF97316.
        QCOMPARE(
            sun().toString(),
            QStringLiteral("GraphSeries { Name = Sun, Points = [GraphPoint { JulianDate = 2460000.5, "
                           "Longitude = 359.5 }, GraphPoint { JulianDate = 2460001.5, Longitude = 0.5 }], "
                           "Color = #FFF97316 }"));
    }
};

NV_TEST_CLASS(GraphRecordsTest)
#include "GraphRecordsTest.moc"
