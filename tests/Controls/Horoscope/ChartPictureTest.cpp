/*
 * Compares the chart as the screen paints it with the pictures ChartImageGenerator makes. Most
 * checks render to SVG and read the text elements back, so they can look at words and baselines
 * instead of pixels; the background and exchange tests replay a QPicture onto an image and read
 * its colours. The screen path goes through RasiChartPainter directly, the picture path through a
 * ChartRenderingModel, and the same houses are given to both where the two are meant to differ.
 */
#include "NvTest.h"

#include "Controls/Horoscope/ChartImageGenerator.h"
#include "Controls/Horoscope/RasiChartPainter.h"
#include "Services/Localization/LocalizationService.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

using namespace nv;
using namespace nv::ui;

namespace {
struct DrawnText {
    QString text;
    double x;
    double y;
};

// The texts an SVG document draws, with the point each starts at.
QList<DrawnText> svgTexts(const QString& svg) {
    // Matches text elements holding plain characters; one with nested markup would not be found.
    // Entities are left as written.
    static const QRegularExpression element(QStringLiteral("<text([^>]*)>([^<]*)</text>"));
    // The leading space keeps the pattern from matching an attribute whose name merely ends in x.
    static const QRegularExpression xAttr(QStringLiteral("\\sx=\"([-0-9.e]+)"));
    static const QRegularExpression yAttr(QStringLiteral("\\sy=\"([-0-9.e]+)"));
    QList<DrawnText> out;
    for (const auto& m : element.globalMatch(svg)) {
        const QString attributes = m.captured(1);
        out.append({m.captured(2).trimmed(), xAttr.match(attributes).captured(1).toDouble(),
                    yAttr.match(attributes).captured(1).toDouble()});
    }
    return out;
}

QString svgOf(const RasiChartDrawing& d, int size = 400) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // The size equals the rectangle painted below, so one chart unit is one SVG unit.
    generator.setSize(QSize(size, size));
    {
        // The painter must end before the buffer is read, because the generator completes the
        // document when painting ends.
        QPainter painter(&generator);
        RasiChartPainter::paint(painter, QRectF(0, 0, size, size), d);
    }
    return QString::fromUtf8(buffer.data());
}

NatalChartHouse pictureHouse(std::optional<int> number, int sign, QStringList bodies = {}) {
    NatalChartHouse h;
    h.houseNumber = number;
    h.signNumber = sign;
    h.bodies = bodies;
    return h;
}

const QStringList fiveBodies = {"Su", "Mo", "Ma", "Me", "Ju"};

// The sizes of the rows (texts sharing one baseline) in which the given bodies are drawn.
QList<int> rowsOf(const QList<DrawnText>& texts, const QStringList& bodies) {
    // QMap sorts by its key, so the counts come out from the top row to the bottom one. Rounding
    // the baseline puts texts that differ by a small fraction into one row.
    QMap<long, int> rows;
    for (const DrawnText& t : texts)
        if (bodies.contains(t.text))
            ++rows[std::lround(t.y)];
    return rows.values();
}

// The style is a plain number here, while the screen drawing takes a NatalChartStyle; the data
// rows cast the same number.
ChartRenderingModel fiveInAries(int style) {
    ChartRenderingModel model;
    model.chartStyle = style;
    model.houses = {pictureHouse(1, 1, fiveBodies)};
    return model;
}
} // namespace

class ChartPictureTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { LocalizationService::apply(QStringLiteral("en")); }

    void fiveBodiesTakeSlotsOnScreenAndAGridInPictures_data() {
        QTest::addColumn<int>("style");
        for (int s = 0; s < 4; ++s)
            QTest::addRow("style %d", s) << s;
    }
    void fiveBodiesTakeSlotsOnScreenAndAGridInPictures() {
        QFETCH(int, style);
        RasiChartDrawing screen;
        screen.style = static_cast<NatalChartStyle>(style);
        screen.houses = {pictureHouse(1, 1, fiveBodies)};
        // The slot table: two bodies over three.
        const QList<DrawnText> onScreen = svgTexts(svgOf(screen));
        // The order counts: two bodies in the upper row, three in the lower. A single row, or
        // three over two, would fail.
        QCOMPARE(rowsOf(onScreen, fiveBodies), (QList<int>{2, 3}));
        // Pictures: three columns, so three over two.
        const QList<DrawnText> inPicture =
            svgTexts(ChartImageGenerator().generateSvg(fiveInAries(style), 400));
        QCOMPARE(rowsOf(inPicture, fiveBodies), (QList<int>{3, 2}));
    }

    void twoHousesOfOneSign() {
        // Unequal houses: houses 1 and 2 both in Cancer.
        const QList<NatalChartHouse> houses = {pictureHouse(1, 4, {"Su"}), pictureHouse(2, 4, {"Mo"}),
                                               pictureHouse(3, 5, {"Ma"})};
        RasiChartDrawing screen;
        screen.style = NatalChartStyle::SunRegular;
        screen.firstSignNumber = 4;
        screen.houses = houses;
        QStringList drawn;
        for (const DrawnText& t : svgTexts(svgOf(screen)))
            drawn.append(t.text);
        QVERIFY(drawn.contains(QStringLiteral("Su")));
        QVERIFY2(!drawn.contains(QStringLiteral("Mo")), "the screen draws the first house of a sign only");

        ChartRenderingModel model;
        model.chartStyle = 1;
        model.firstSignNumber = 4;
        model.houses = houses;
        const QList<DrawnText> merged = svgTexts(ChartImageGenerator().generateSvg(model, 400));
        // A single entry of 2 means that both bodies share one baseline. Two rows, or a dropped
        // second house, would give another list.
        QCOMPARE(rowsOf(merged, {"Su", "Mo"}), QList<int>{2}); // one box, side by side

        // Counting by house, each house number finds its own house in pictures.
        model.chartStyle = 0;
        // The model keeps its houses and its first sign; the style alone changes, so the result
        // shows what counting by house does.
        QStringList byHouse;
        for (const DrawnText& t : svgTexts(ChartImageGenerator().generateSvg(model, 400)))
            byHouse.append(t.text);
        QVERIFY(byHouse.contains(QStringLiteral("Su")));
        QVERIFY(byHouse.contains(QStringLiteral("Mo")));
    }

    void glyphOutlinesLeaveNoTextElements() {
        ChartRenderingModel model = fiveInAries(2);
        // Title and ascendant name add texts besides the bodies, so these have to become outlines
        // too.
        model.title = QStringLiteral("Rasi");
        model.ascendantName = QStringLiteral("Aries");
        model.shapeText = true;
        const QString svg = ChartImageGenerator().generateSvg(model, 400);
        QVERIFY(svg.contains(QStringLiteral("<path")));
        QVERIFY(!svg.contains(QStringLiteral("<text")));
        model.shapeText = false;
        // The same model with shaping off does write text elements, which shows that the check
        // above was not met by a chart without text.
        QVERIFY(ChartImageGenerator().generateSvg(model, 400).contains(QStringLiteral("<text")));
    }

    void pictureWithWhiteBackgroundHasWhiteCorners() {
        ChartRenderingModel model = fiveInAries(3);
        model.backgroundColor = QStringLiteral("#FFFFFF");
        model.ascendantName = QStringLiteral("Aries");
        model.exchanges = QList<ParivartanaPair>{{1, 7}};
        const QPicture picture = ChartImageGenerator().generatePicture(model, 600);
        QImage image(600, 600, QImage::Format_ARGB32);
        // Starts transparent, so white in a corner can come from the picture alone.
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.drawPicture(0, 0, picture);
        }
        // One pixel in from each edge of the 600 pixel image: 1 and 598.
        for (const QPoint corner : {QPoint(1, 1), QPoint(598, 1), QPoint(1, 598), QPoint(598, 598)})
            QCOMPARE(image.pixelColor(corner), QColor(Qt::white));
    }

    void bringuExchangeJoinsThePositionsOfItsSigns() {
        // Signs 1 and 7 with Cancer first sit in positions 10 and 4: a line across the middle.
        ChartRenderingModel model;
        model.chartStyle = 3;
        // With sign 4 first, sign 1 is at (1 - 4 + 12) % 12 + 1 = 10 and sign 7 at 7 - 4 + 1 = 4.
        model.firstSignNumber = 4;
        model.backgroundColor = QStringLiteral("#FFFFFF");
        model.highlightColor = QStringLiteral("#FF0000");
        model.exchanges = QList<ParivartanaPair>{{1, 7}, {0, 13}};
        QImage image(400, 400, QImage::Format_ARGB32);
        {
            QPainter painter(&image);
            painter.drawPicture(0, 0, ChartImageGenerator().generatePicture(model, 400));
        }
        int red = 0;
        for (int x = 0; x < 400; ++x) {
            // Row 200 is the middle of the 400 pixel picture, where the line between the two
            // positions runs.
            const QColor c = image.pixelColor(x, 200);
            // White has full green and is not counted, while the softened edge of a red dash still
            // is.
            if (c.red() > 200 && c.green() < 200)
                ++red;
        }
        // 0.22 to 0.78 of the side, two thirds of it dashes; the pair out of range draws nothing.
        QVERIFY2(red > 100 && red < 224, qPrintable(QString::number(red)));
    }

    void badColourIsAnError() {
        ChartRenderingModel model;
        // G is no hexadecimal digit, though the length is that of a valid colour.
        model.foregroundColor = QStringLiteral("#12345G");
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)ChartImageGenerator().generateSvg(model, 100));
    }

    void emptyModelDrawsLabelsOnly_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("showHouseNumbers");
        QTest::addColumn<QString>("firstLabel");
        QTest::newRow("guru: sign numbers") << 2 << false << "1";
        QTest::newRow("regular: sign numbers") << 1 << false << "1";
        QTest::newRow("irregular: placeholders of sign 0") << 0 << false << "0";
        QTest::newRow("bringu with house numbers") << 3 << true << "1 - 0";
    }
    void emptyModelDrawsLabelsOnly() {
        QFETCH(int, style);
        QFETCH(bool, showHouseNumbers);
        QFETCH(QString, firstLabel);
        ChartRenderingModel model;
        model.chartStyle = style;
        model.showHouseNumbers = showHouseNumbers;
        // A name in the centre would be a thirteenth text and break the count below.
        model.chartTypeName = QString(); // nothing in the centre
        QStringList labels;
        for (const DrawnText& t : svgTexts(ChartImageGenerator().generateSvg(model, 400)))
            labels.append(t.text);
        QCOMPARE(labels.size(), 12);
        // Texts are read in document order, so this is the first label drawn.
        QCOMPARE(labels.first(), firstLabel);
    }
};

NV_TEST_CLASS(ChartPictureTest)
#include "ChartPictureTest.moc"
