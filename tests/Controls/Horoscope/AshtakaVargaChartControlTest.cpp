/*
 * Paints the chart into an image and checks it by its pixels and by the layout the painter
 * returns. Number positions are found by comparing two renderings that differ in one value, so no
 * expected picture is needed. Frame, title and missing points are checked by whether whole images
 * match. The last test builds the control itself and looks at the brush it chooses as ink.
 */
#include "NvTest.h"

#include "Controls/Horoscope/AshtakaVargaChartControl.h"
#include "Controls/Horoscope/AshtakaVargaChartPainter.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Ui/UiThemeManager.h"

#include <QImage>
#include <QPainter>

using namespace nv;
using namespace nv::ui;

namespace {

using Points = std::optional<QList<int>>;
using Title = std::optional<QString>;

QImage renderPoints(const Points& points, const Title& title, QSize size = {400, 400},
                    AshtakaVargaChartLayout* layout = nullptr) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The painter works without a control, so points, title and size can be varied freely; a
    // caller that needs the geometry passes `layout` to receive it.
    const AshtakaVargaChartLayout l =
        AshtakaVargaChartPainter::paint(painter, QRectF(QPointF(), size), points, title, Qt::black);
    if (layout)
        *layout = l;
    return image;
}

// The cells (column, row) of a 400 pixel chart where two images differ.
QSet<QPair<int, int>> changedCells(const QImage& a, const QImage& b) {
    // Both images must be 400 by 400. Each of the four columns and rows is then 100 pixels, so a
    // difference at (250, 30) falls in cell (2, 0).
    QSet<QPair<int, int>> cells;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                cells.insert({x / 100, y / 100});
    return cells;
}

} // namespace

class AshtakaVargaChartControlTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, so that the bundled fonts are there when the first number is
    // drawn.
    void initTestCase() { AppFonts::registerBundled(); }

    void numbersSitOnTheBorderTable_data() {
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        // The rows fit a clockwise walk round the border that starts at the top row's second cell:
        // 2 reaches the right corner, 6 is on its way back along the bottom, and 11 ends top left.
        QTest::newRow("element 0 (Aries) in the top row's second cell") << 0 << 1 << 0;
        QTest::newRow("element 2 (Gemini) in the top right corner") << 2 << 3 << 0;
        QTest::newRow("element 3 (Cancer) below it") << 3 << 3 << 1;
        QTest::newRow("element 6 (Libra) in the bottom row's third cell") << 6 << 2 << 3;
        QTest::newRow("element 11 (Pisces) in the top left corner") << 11 << 0 << 0;
    }
    void numbersSitOnTheBorderTable() {
        QFETCH(int, element);
        QFETCH(int, column);
        QFETCH(int, row);
        const QList<int> ones(12, 1);
        QList<int> marked = ones;
        marked[element] = 48;
        const auto cells = changedCells(renderPoints(ones, {}), renderPoints(marked, {}));
        // The set must hold exactly one cell, so a number that spilled into a neighbour would fail
        // as well.
        QCOMPARE(cells, (QSet<QPair<int, int>>{{column, row}}));
    }

    void fewerThanTwelvePointsDrawFrameAndTitleOnly() {
        const QImage frame = renderPoints(std::nullopt, QStringLiteral("Sun"));
        // Eleven points are treated like none at all: no partial ring of numbers is drawn.
        QCOMPARE(renderPoints(QList<int>(11, 5), QStringLiteral("Sun")), frame);
        QVERIFY(renderPoints(QList<int>(12, 5), QStringLiteral("Sun")) != frame);
        // The thirteenth element is ignored.
        QCOMPARE(renderPoints(QList<int>(13, 5), QStringLiteral("Sun")),
                 renderPoints(QList<int>(12, 5), QStringLiteral("Sun")));
    }

    void title_data() {
        QTest::addColumn<Title>("title");
        QTest::addColumn<bool>("drawn");
        // A missing and an empty title both leave the layout without a title rectangle, while
        // spaces count as text and get one.
        QTest::newRow("none") << Title() << false;
        QTest::newRow("empty draws none") << Title(QString()) << false;
        QTest::newRow("spaces are drawn") << Title(QStringLiteral("   ")) << true;
        QTest::newRow("text") << Title(QStringLiteral("Total")) << true;
    }
    void title() {
        QFETCH(Title, title);
        QFETCH(bool, drawn);
        AshtakaVargaChartLayout layout;
        renderPoints(QList<int>(12, 3), title, {400, 400}, &layout);
        QCOMPARE(layout.title.has_value(), drawn);
        if (drawn)
            QVERIFY(qAbs(layout.title->center().x() - 200) < 1e-6 &&
                    qAbs(layout.title->center().y() - 200) < 1e-6);
    }

    void wideControlDrawsACentredSquare() {
        AshtakaVargaChartLayout layout;
        const QImage image = renderPoints(QList<int>(12, 3), {}, {300, 200}, &layout);
        // The square's side is the smaller dimension, 200, and the left over 100 is halved, which
        // puts its left edge at 50.
        QCOMPARE(layout.square, QRectF(50, 0, 200, 200));
        // Left of the square stays blank; its left edge is drawn.
        for (int y = 0; y < 200; ++y)
            QCOMPARE(image.pixel(45, y), qRgb(255, 255, 255));
        // The edge line may land on either side of x = 50, so a dark pixel in one of the two
        // columns is enough.
        QVERIFY(qGray(image.pixel(49, 100)) < 128 || qGray(image.pixel(50, 100)) < 128);
    }

    void controlFallsBackToTheThemeInk() {
        AshtakaVargaChartControl control;
        // A brush without a style counts as no ink set, so the theme's brush is used.
        control.setForeground(QBrush(Qt::NoBrush));
        QCOMPARE(control.ink(), UiThemeManager::defaultChartInkBrush());
        control.setForeground(QBrush(Qt::blue));
        QCOMPARE(control.ink(), QBrush(Qt::blue));
    }
};

NV_TEST_CLASS(AshtakaVargaChartControlTest)
#include "AshtakaVargaChartControlTest.moc"
