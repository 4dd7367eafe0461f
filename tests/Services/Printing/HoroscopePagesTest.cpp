/*
 * Tests the horoscope's pages at three levels: the layout returned by the page drawer, the pixels
 * it leaves on an image, and the words found in an exported PDF. Layout numbers are for a 595 by
 * 842 page with a margin of 40. A test usually takes the Colombo sample, changes the one field it
 * is about, and sends it through a helper that draws or exports it. Chart callbacks are optional
 * in both helpers, and leaving them out gives placeholder slots.
 */
#include "NvTest.h"
#include "PrintFixture.h"

#include "Services/Localization/LocalizationService.h"

#include <QPainter>

// The two horoscope pages: page 1's columns and chart slots on the PDF page, the navamsa left out when the
// birth block runs long, the dasa table's room and dates, and page 2's grid with the bala columns.

using namespace nv;
using namespace nv::test;

namespace {

// Only the layout is returned and the image is thrown away. The painter is declared after the
// image, so it is destroyed first and does not outlive what it paints on.
HoroscopePrintDocument::Page1Layout layoutOf(const PrintDocumentInput& input,
                                             const RenderChartBitmapFunc& rasi = {},
                                             const RenderChartBitmapFunc& navamsa = {}) {
    QImage page = pdfSizedPage();
    QPainter painter(&page);
    return HoroscopePrintDocument::drawPage1(painter, input, rasi, navamsa, 595, 842, 40);
}

QString pdfTextOfPages(const PrintDocumentInput& input, const RenderChartBitmapFunc& rasi = {},
                       const RenderChartBitmapFunc& navamsa = {}) {
    const QString path = scratchPdf(QStringLiteral("pages"));
    HoroscopePrintDocument::exportToPdf(path, input, rasi, navamsa);
    // The -layout option keeps text that shares a line on the page together, which the check on a
    // dasa row with its two dates relies on.
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// The image has exactly the requested size and one pale colour that differs from the white page,
// so a single pixel tells whether it was drawn.
std::optional<QImage> solidChart(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(250, 240, 200));
    return image;
}

class HoroscopePagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { LocalizationService::apply(QStringLiteral("en")); }

    void page1ColumnsOnThePdfPage() {
        const auto layout = layoutOf(sampleInput());
        QCOMPARE(layout.birthColumn.left(), 40.0);
        // The 515 units between the margins hold two equal columns and a gap of 16: (515 - 16) / 2
        // = 249.5, and the second column starts at 40 + 249.5 + 16 = 305.5.
        QCOMPARE(layout.birthColumn.width(), 249.5);
        QCOMPARE(layout.rasiSlot.left(), 305.5);
        QCOMPARE(layout.rasiSlot.width(), 249.5);
        QCOMPARE(layout.rasiSlot.right(), 595.0 - 40);
        QVERIFY(layout.navamsaSlot);
        // The navamsa is smaller than the rasi chart, 0.82 × 249.5 = 204.59 wide, and is centred
        // under it.
        QCOMPARE(layout.navamsaSlot->width(), 0.82 * 249.5);
        QCOMPARE(layout.navamsaSlot->center().x(), layout.rasiSlot.center().x());
        QCOMPARE(layout.dasaTop, layout.navamsaSlot->bottom() + 12);
    }

    void longBirthBlockLeavesTheNavamsaOut() {
        PrintDocumentInput input = sampleInput();
        QList<PrintDetailRow> rows;
        // The labels run from 0 to 23, so finding "Label 23" in the text later shows that the
        // block was printed to its last row.
        for (int i = 0; i < 24; ++i)
            rows.append({QStringLiteral("Label %1").arg(i), QStringLiteral("Value %1").arg(i)});
        input.birthRows = rows;
        const auto layout = layoutOf(input);
        QVERIFY(!layout.navamsaSlot);
        // The dasa table moves up to just under the birth block.
        QCOMPARE(layout.dasaTop, layout.birthColumn.bottom() + 12);
        // This ties the omission to the lack of room: a chart 204.59 high starting at dasaTop
        // would reach 842 - 160 = 682 or lower, which means dasaTop is at least 477.41.
        QVERIFY(layout.dasaTop + 0.82 * 249.5 >= 842 - 160);

        const QString text = pdfTextOfPages(input);
        QVERIFY2(!text.contains(QStringLiteral("Navamsa")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Label 23")) &&
                     text.contains(QStringLiteral("Dasa (Vimsottari)")),
                 qPrintable(text));
    }

    void birthDetailsFallBackToTheFourFields() {
        PrintDocumentInput input = sampleInput();
        // The sample sets no birthRows, so the block is built from the name, date, time and place
        // fields, and with the panchanga rows gone its heading must go too.
        input.panchangaRows.reset();
        const QString text = pdfTextOfPages(input);
        for (const char* expected : {"Birth Details", "Name", "Kamal Perera", "Colombo", "10:30:00"})
            QVERIFY2(text.contains(QString::fromLatin1(expected)), expected);
        QVERIFY(!text.contains(QStringLiteral("Panchanga")));
        // The unchanged sample does print a panchanga row, so its absence above comes from the
        // reset.
        QVERIFY(pdfTextOfPages(sampleInput()).contains(QStringLiteral("Shukla Panchami")));
    }

    void aBirthDetailWithoutValueIsLeftOut() {
        PrintDocumentInput input = sampleInput();
        input.place = QString();
        // A value of blanks alone counts as no value, and the label is dropped together with it.
        input.birthRows = QList<PrintDetailRow>{{QStringLiteral("Time zone"), QStringLiteral("5.50")},
                                                {QStringLiteral("Birthplace"), QStringLiteral("  ")}};
        const QString withRows = pdfTextOfPages(input);
        QVERIFY2(withRows.contains(QStringLiteral("Time zone")) && !withRows.contains(QStringLiteral("Birthplace")),
                 qPrintable(withRows));
        // Without rows the single fields are used again, and now the empty place set at the start
        // matters: its label must not appear.
        input.birthRows.reset();
        const QString fields = pdfTextOfPages(input);
        QVERIFY2(fields.contains(QStringLiteral("Kamal Perera")) && !fields.contains(QStringLiteral("Place")),
                 qPrintable(fields));
    }

    void chartSlots_data() {
        QTest::addColumn<bool>("rasi");
        QTest::addColumn<bool>("navamsaGivesNothing");
        QTest::addColumn<int>("placeholders");
        // The last column is how often the placeholder text "(chart)" must occur in the PDF, one
        // for each slot without a picture.
        QTest::newRow("no callbacks: both slots are placeholders") << false << false << 2;
        QTest::newRow("rasi drawn, no navamsa callback") << true << false << 1;
        QTest::newRow("a navamsa callback that returns nothing") << true << true << 1;
    }
    void chartSlots() {
        QFETCH(bool, rasi);
        QFETCH(bool, navamsaGivesNothing);
        QFETCH(int, placeholders);
        QSize asked;
        // The callback writes to a local variable by reference. That works because the export
        // calls it before pdfTextOfPages returns.
        const RenderChartBitmapFunc rasiChart = [&](int w, int h) {
            asked = QSize(w, h);
            return solidChart(w, h);
        };
        // This callback exists but yields no image, and the slot must then look the same as with
        // no callback at all.
        const RenderChartBitmapFunc nothing = [](int, int) { return std::optional<QImage>(); };
        const QString text = pdfTextOfPages(sampleInput(), rasi ? rasiChart : RenderChartBitmapFunc(),
                                            navamsaGivesNothing ? nothing : RenderChartBitmapFunc());
        QCOMPARE(text.count(QStringLiteral("(chart)")), placeholders);
        QVERIFY(text.contains(QStringLiteral("Rashi (Birth Chart)")) &&
                text.contains(QStringLiteral("Navamsa (D9)")));
        // The height asked for is less than the width because 1.4 × 7.5 = 10.5 is taken off: 249.5
        // - 10.5 = 239, while the width 249.5 is cut to 249.
        if (rasi)
            QCOMPARE(asked, QSize(249, int(249.5 - 1.4 * 7.5)));
    }

    void chartBitmapFillsItsSlot() {
        const auto chart = [](int w, int h) { return solidChart(w, h); };
        QImage page = pdfSizedPage();
        HoroscopePrintDocument::Page1Layout layout;
        {
            // The inner block ends the painter before the image's pixels are read.
            QPainter painter(&page);
            layout = HoroscopePrintDocument::drawPage1(painter, sampleInput(), chart, {}, 595, 842, 40);
        }
        const QPoint inside = layout.rasiSlot.center().toPoint();
        QCOMPARE(page.pixel(inside), QColor(250, 240, 200).rgb());
        QVERIFY(layout.navamsaSlot);
        // The navamsa gets no callback here, so a point 20 pixels below its centre must still be
        // opaque white.
        QCOMPARE(page.pixel(layout.navamsaSlot->center().toPoint() + QPoint(0, 20)), 0xFFFFFFFFu);
    }

    void dasaTableRoom_data() {
        QTest::addColumn<double>("rowsOfRoom");
        QTest::addColumn<bool>("tableDrawn");
        // The two rows sit on either side of the limit: 2.9 row heights are too few and exactly
        // 3.0 are enough.
        QTest::newRow("under three row heights prints the title alone") << 2.9 << false;
        QTest::newRow("three row heights draw the table") << 3.0 << true;
    }
    void dasaTableRoom() {
        QFETCH(double, rowsOfRoom);
        QFETCH(bool, tableDrawn);
        const PrintDocumentInput input = sampleInput();
        // With size 8 a row is 1.6 × 8 = 12.8 high and the title ends at 100 + 1.5 × 9.5 = 114.25.
        // Three rows of room therefore put the lower limit at 152.65, and 2.9 rows put it at
        // 151.37.
        const double d = 8;
        const double titleBottom = 100 + 1.5 * (d + 1.5);
        double end = 0;
        const QString text = pdfTextOf([&](QPainter& painter, double, double, double) {
            end = HoroscopePrintDocument::drawDasaTable(painter, input, 40, 100, 515,
                                                        titleBottom + rowsOfRoom * 1.6 * d, 1);
        });
        QVERIFY2(text.contains(QStringLiteral("Dasa (Vimsottari)")), qPrintable(text));
        QCOMPARE(text.contains(QStringLiteral("Period")), tableDrawn);
        QCOMPARE(text.contains(QStringLiteral("1990-03-01")), tableDrawn);
        // The sample has four periods, yet the table ends after three row heights, so it stops at
        // the limit instead of running past it. Without a table the result is the title's lower
        // edge.
        QCOMPARE(end, tableDrawn ? titleBottom + 3 * 1.6 * d : titleBottom);
    }

    void dasaRowsShowDatesAndTheMode() {
        PrintDocumentInput input = sampleInput();
        input.dasaModeName = QStringLiteral("Yogini");
        const QString text = pdfTextOfPages(input);
        QVERIFY2(text.contains(QStringLiteral("Dasa (Yogini)")), qPrintable(text));
        // Jupiter is the fourth sample period, 1990 + 3 × 10 = 2020 to 2030. The pattern allows
        // any amount of space between the columns.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("Jupiter\\s+2020-03-01\\s+2030-03-01"))));
    }

    void planetGridColumns_data() {
        QTest::addColumn<bool>("bala");
        QTest::newRow("10 columns") << false;
        QTest::newRow("12 columns with the bala columns") << true;
    }
    void planetGridColumns() {
        QFETCH(bool, bala);
        // The sample rows carry a status and a bhava bala in both cases, so without the flag the
        // page has to drop values that are there.
        PrintDocumentInput input = sampleInput(2);
        input.showBalaColumns = bala;
        const QString path = scratchPdf(QStringLiteral("grid"));
        HoroscopePrintDocument::exportToPdf(path, input, {}, {});
        const QList<PdfWord> words = pdfWordsOf(path);
        const auto rasiBala = findWord(words, QStringLiteral("Rasi"));
        const auto bhavaBala = findWord(words, QStringLiteral("Bhava"));
        const auto status = findWord(words, QStringLiteral("Exalted"));
        const auto strong = findWord(words, QStringLiteral("Strong"));
        // Headings and values must appear or vanish together. The later position checks read the
        // boxes, so they run only when the words are expected.
        QCOMPARE(bool(rasiBala), bala);
        QCOMPARE(bool(bhavaBala), bala);
        QCOMPARE(bool(status), bala);
        QCOMPARE(bool(strong), bala);
        if (bala) {
            // Left edges within one unit show that each value stands under its own heading and not
            // in a neighbouring column.
            QVERIFY(std::abs(status->box.left() - rasiBala->box.left()) < 1);
            QVERIFY(std::abs(strong->box.left() - bhavaBala->box.left()) < 1);
            // Box coordinates grow downwards, so a larger top means lower on the page.
            QVERIFY(status->box.top() > rasiBala->box.bottom());
        }
        // The print face lacks the primes; they are drawn from the interface face, never turned into colons.
        QVERIFY(findWord(words, QStringLiteral("31\u2032")));
        QVERIFY(findWord(words, QStringLiteral("12\u2033")));
    }
};

} // namespace

NV_TEST_CLASS(HoroscopePagesTest)
#include "HoroscopePagesTest.moc"
