/*
 * Draws the two chakra pages and checks them in two ways: directly on a white page image, whose
 * pixels are then read, or through a PDF export, whose text or existence on disk is checked. Both
 * ways start from a sample input that a test narrows to the cells or picture source it is about.
 * Drawing calls return the rectangle they used, and the pixel checks are placed relative to it
 * instead of at fixed coordinates. The painter has to be ended before the image is read.
 */
#include "NvTest.h"
#include "PrintFixture.h"
#include "PrintSamples.h"

#include "Services/Localization/LocalizationService.h"

#include <QPainter>

#include <stdexcept>

// The Sarvatobhadra and Sudarshana pages: the colour text each cell must carry, the grid's size and cells,
// and an empty chakra area without a picture.

using namespace nv;
using namespace nv::test;

namespace {

// A channel must be above 250, so 251 still counts as white and 250 does not. Alpha is not looked
// at.
bool isWhite(QRgb pixel) {
    return qRed(pixel) > 250 && qGreen(pixel) > 250 && qBlue(pixel) > 250;
}

// Whether every pixel inside `rect` (shrunk by `inset`) is white.
bool blankInside(const QImage& page, const QRectF& rect, double inset) {
    // Bounds are truncated to whole pixels and the far edge is excluded: a span from 268.89 to
    // 326.11 with inset 2 is read from x = 270 to 323. A rectangle narrower or lower than twice
    // the inset can leave nothing to read, and then the result is true.
    for (int y = int(rect.top() + inset); y < int(rect.bottom() - inset); ++y)
        for (int x = int(rect.left() + inset); x < int(rect.right() - inset); ++x)
            if (!isWhite(page.pixel(x, y)))
                return false;
    return true;
}

// Everything but the cell list comes from the shared sample, so a test's result depends on the
// cells it passes in.
PrintDocumentInput cells(const QList<SarvatobhadraCellDto>& list) {
    PrintDocumentInput input = samplePrintInput(PrintDocumentType::Sarvatobhadra);
    input.sarvatobhadraCells = list;
    return input;
}

class ChakraPagesTest : public QObject {
    Q_OBJECT

private slots:
    // The tests look for English words in the extracted text, so the language is set once before
    // the first of them runs.
    void initTestCase() { LocalizationService::apply(QStringLiteral("en")); }

    void hexColours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QRgb>("rgba");
        QTest::newRow("six digits") << QStringLiteral("#C62828") << true << QRgb(0xFFC62828);
        // The first pair of eight digits is the alpha: 80 is the alpha and FF the red, which
        // matches the order inside QRgb. Six digits get alpha FF.
        QTest::newRow("eight digits are alpha first")
            << QStringLiteral("#80FF0000") << true << QRgb(0x80FF0000);
        // The rows marked invalid carry a zero colour only to fill the column; it is not compared
        // with anything.
        QTest::newRow("not hexadecimal") << QStringLiteral("#GG0000") << false << QRgb(0);
        QTest::newRow("three digits") << QStringLiteral("#FFF") << false << QRgb(0);
        QTest::newRow("a colour name") << QStringLiteral("red") << false << QRgb(0);
        QTest::newRow("empty") << QString() << false << QRgb(0);
    }
    void hexColours() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QRgb, rgba);
        // A valid text is parsed directly. An invalid one goes through a whole export instead,
        // which also shows that the error reaches the caller of exportToPdf.
        if (valid) {
            QCOMPARE(HoroscopePrintDocument::parseHexColour(text).rgba(), rgba);
            return;
        }
        SarvatobhadraCellDto cell;
        cell.background = text;
        const QString path = scratchPdf(QStringLiteral("badcolour"));
        try {
            HoroscopePrintDocument::exportToPdf(path, cells({cell}), {}, {});
            QFAIL("the export went through");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Invalid hexadecimal color string."));
        }
        // A rejected colour must leave no file at the target path.
        QVERIFY(!QFile::exists(path));
    }

    void gridOnThePdfPage() {
        SarvatobhadraCellDto plain;
        // Rows and columns count from zero, so 4 and 4 is the middle of the nine by nine grid and
        // its square starts four cell widths from the grid's corner.
        plain.row = 4;
        plain.column = 4;
        SarvatobhadraCellDto later = plain;
        later.column = 5;
        later.background = QStringLiteral("#FF0000");
        // Red and then blue are given for the same place, row 4 and column 5, so the list order
        // alone decides which one shows.
        SarvatobhadraCellDto over = later;
        over.background = QStringLiteral("#0000FF");
        QImage page = pdfSizedPage();
        QPainter painter(&page);
        const QRectF grid = HoroscopePrintDocument::drawSarvatobhadraReport(
            painter, cells({plain, later, over}), 595, 842, 40);
        painter.end();
        QVERIFY(grid.top() <= 207);
        QCOMPARE(grid.width(), 515.0);
        QCOMPARE(grid.left(), 40.0);
        // The grid takes the page width less both margins, 595 - 2 × 40 = 515, so a cell is 515 /
        // 9 = 57.22 wide. The size 14 then becomes 14 × 57.22 / 64 = 12.52.
        const double q = grid.width() / 9;
        QCOMPARE(qRound(q * 100), 5722);
        // The screen size 14 scaled to the cell, before any fitting.
        QCOMPARE(qRound(14 * q / 64 * 100), 1252);

        // A default cell is a white square outlined in black.
        const QRectF square(grid.left() + 4 * q, grid.top() + 4 * q, q, q);
        QVERIFY(blankInside(page, square, 2));
        // The cell's top edge can fall between pixel rows, so the darkest grey of three
        // neighbouring rows is kept, starting from white.
        int outline = 255;
        for (int y = int(square.top()) - 1; y <= int(square.top()) + 1; ++y)
            outline = std::min(outline, qGray(page.pixel(int(square.center().x()), y)));
        // A black line half a unit wide covers about half of its row of pixels.
        QVERIFY2(outline < 200, qPrintable(QString::number(outline)));
        // The later of two cells in one place is the one shown.
        QCOMPARE(QColor(page.pixel(int(square.center().x() + q), int(square.center().y()))),
                 QColor(Qt::blue));
    }

    void captionAndPlanetsDraw() {
        // Row and column keep their defaults, and the cell is looked for in the grid's top left
        // square.
        SarvatobhadraCellDto cell;
        cell.caption = QStringLiteral("ka");
        cell.planets = QStringLiteral("Su Ma");
        QImage page = pdfSizedPage();
        QPainter painter(&page);
        const QRectF grid =
            HoroscopePrintDocument::drawSarvatobhadraReport(painter, cells({cell}), 595, 842, 40);
        painter.end();
        const double q = grid.width() / 9;
        // Two pixels are cut from each side so that the black outline is not counted as dark text.
        const QImage square = page.copy(QRectF(grid.topLeft(), QSizeF(q, q)).toRect().adjusted(2, 2, -2, -2));
        int red = 0;
        int dark = 0;
        for (int y = 0; y < square.height(); ++y)
            for (int x = 0; x < square.width(); ++x) {
                const QColor c = square.pixelColor(x, y);
                // Each comparison adds 0 or 1. The two counts show that both red and near-black
                // ink are present, not which text has which colour.
                red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
                dark += c.red() < 80 && c.green() < 80 && c.blue() < 80;
            }
        QVERIFY2(red > 20, qPrintable(QString::number(red)));
        QVERIFY2(dark > 20, qPrintable(QString::number(dark)));
    }

    void withoutCellsOnlyTheFurniture() {
        const QString path = scratchPdf(QStringLiteral("nocells"));
        HoroscopePrintDocument::exportToPdf(path, cells({}), {}, {});
        const QString text = runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Sarvatobhadra Chakra")) &&
                     text.contains(QStringLiteral("sample")),
                 qPrintable(text));
        QImage page = pdfSizedPage();
        QPainter painter(&page);
        const QRectF grid = HoroscopePrintDocument::drawSarvatobhadraReport(painter, cells({}), 595, 842, 40);
        painter.end();
        // The lowest 40 units of the grid area are left out of the check; the rest must have no
        // outline and no fill.
        QVERIFY(blankInside(page, grid.adjusted(0, 0, 0, -40), 1));
    }

    void sudarshanaSources_data() {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("callback");
        QTest::addColumn<bool>("blank");
        QTest::newRow("picture") << true << false << false;
        QTest::newRow("callback") << false << true << false;
        QTest::newRow("neither leaves the square empty") << false << false << true;
    }
    void sudarshanaSources() {
        QFETCH(bool, picture);
        QFETCH(bool, callback);
        QFETCH(bool, blank);
        PrintDocumentInput input = samplePrintInput(PrintDocumentType::Sudarshana);
        // The sample's own pictures are removed for the other two rows, so that a drawn square can
        // only come from the callback.
        if (!picture)
            input.chartPictures.reset();
        QSize asked;
        RenderChartBitmapFunc chart;
        if (callback)
            chart = [&asked](int w, int h) -> std::optional<QImage> {
                // The requested size is kept outside the callback so that it can be compared after
                // drawing.
                asked = QSize(w, h);
                QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::darkGreen);
                return image;
            };
        QImage page = pdfSizedPage();
        QPainter painter(&page);
        const QRectF square =
            HoroscopePrintDocument::drawSudarshanaReport(painter, input, chart, 595, 842, 40);
        painter.end();
        // The comparison works both ways: with a source at least one pixel must differ from white,
        // without one none may.
        QCOMPARE(blankInside(page, square, 1), blank);
        // The callback is asked for a square image, with the slot's width cut to whole pixels on
        // both sides.
        if (callback)
            QCOMPARE(asked, QSize(int(square.width()), int(square.width())));
    }
};

} // namespace

NV_TEST_CLASS(ChakraPagesTest)
#include "ChakraPagesTest.moc"
