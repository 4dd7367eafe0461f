/*
 * Checks the drawing helpers in three ways: by direct return values for text and fonts, by text
 * and word boxes read back from an exported PDF, and by pixels of a painted image. Text widths
 * come from measureText instead of fixed numbers, so expectations follow the installed metrics.
 * Typefaces and language are set up once first, since the data functions already build fonts.
 * Raster checks read pixels only after painting has ended.
 */
#include "NvTest.h"
#include "PrintFixture.h"

#include "Services/Localization/LocalizationService.h"

#include <QPainter>

// The drawing kit: degree marks a face lacks, wrapping, truncation and fitting, Sinhala as large as the
// Latin beside it on a rendered page, the header and footer defaults, and the generic table's bottom.

using namespace nv;
using namespace nv::test;

namespace {

// Rows of `image` inside `area` that hold ink (any pixel darker than almost white).
int inkRows(const QImage& image, const QRect& area) {
    // Minus one means no ink yet, as row 0 could hold some.
    int top = -1;
    int bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 200) {
                // The first inked row fixes top, and later ones only move bottom. One dark pixel
                // settles a row, hence the break.
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    // This is the span from first to last inked row, blank rows between them included: rows 210
    // and 219 give 10.
    return top < 0 ? 0 : bottom - top + 1;
}

class PrintKitTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before the first data function, so the families and widths used below come
    // from the loaded typefaces.
    void initTestCase() {
        LocalizationService::apply(QStringLiteral("en"));
        HoroscopePrintDocument::ensureTypefaces();
    }

    void printSafe_data() {
        // The faces a font draws with: the print font's (Abhaya Libre, then Inter for the primes), one face
        // with the degree sign only, one with none of the marks.
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<bool>("facesHaveMarks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        const QStringList print = HoroscopePrintDocument::makeFont(false, 10).families();
        const QStringList degreeOnly{QStringLiteral("Abhaya Libre")};
        const QStringList none{QStringLiteral("Noto Sans Sinhala")};
        QTest::newRow("print font: every mark as written")
            << print << true << QStringLiteral("5\u00B0 0\u2032 12\u2033") << QStringLiteral("5\u00B0 0\u2032 12\u2033");
        QTest::newRow("print font: a decimal degree keeps its mark")
            << print << true << QStringLiteral("6.9000\u00B0") << QStringLiteral("6.9000\u00B0");
        // The degree sign stays, the prime and the space after it become a colon, and the closing
        // double prime is dropped.
        QTest::newRow("degree sign only: the primes alone give way")
            << degreeOnly << false << QStringLiteral("5\u00B0 0\u2032 12\u2033") << QStringLiteral("5\u00B0 0:12");
        // A mark between two numbers turns into a colon, while the last one vanishes, so no colon
        // is left hanging.
        QTest::newRow("no marks: degrees and minutes") << none << false << QStringLiteral("23\u00B015\u2032") << "23:15";
        QTest::newRow("no marks: spaced degrees, minutes and seconds")
            << none << false << QStringLiteral("5\u00B0 0\u2032 12\u2033") << "5:0:12";
        QTest::newRow("no marks: nothing to replace") << none << false << QStringLiteral("23:15 Leo") << "23:15 Leo";
    }
    void printSafe() {
        QFETCH(QStringList, families);
        QFETCH(bool, facesHaveMarks);
        QFETCH(QString, text);
        QFETCH(QString, printed);
        QFont font = HoroscopePrintDocument::makeFont(false, 10);
        // Replaces the family list but keeps the size, so the rows differ only in the faces
        // available.
        font.setFamilies(families);
        // One missing mark is enough for false: the face with only the degree sign counts as
        // lacking them.
        QCOMPARE(HoroscopePrintDocument::hasDegreeGlyphs(font), facesHaveMarks);
        QCOMPARE(HoroscopePrintDocument::printSafe(text, font), printed);
    }

    void wrapText_data() {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("lines");
        // Each CRLF is one break, so two of them give three lines. Treating the two characters as
        // separate breaks would add empty lines.
        QTest::newRow("crlf pairs keep the empty paragraph")
            << std::optional<QString>(QStringLiteral("a\r\n\r\nb")) << 500.0 << QStringList{"a", "", "b"};
        QTest::newRow("absent is one empty line") << std::optional<QString>() << 500.0 << QStringList{""};
        // The long word is neither split nor dropped, and the double space after it leaves no
        // empty line.
        QTest::newRow("a word wider than the width stands alone")
            << std::optional<QString>(QStringLiteral("to Anuradhapura  now")) << 30.0
            << QStringList{"to", "Anuradhapura", "now"};
    }
    void wrapText() {
        QFETCH(std::optional<QString>, text);
        QFETCH(double, width);
        QFETCH(QStringList, lines);
        QCOMPARE(HoroscopePrintDocument::wrapText(text, HoroscopePrintDocument::makeFont(false, 10), width),
                 lines);
    }

    void shortening_data() {
        QTest::addColumn<QString>("text");
        // The width under test is the measured width of this string plus slack, which puts the
        // limit right at the edge of a fit whatever the font's metrics are.
        QTest::addColumn<QString>("widthOf");
        QTest::addColumn<double>("slack");
        QTest::addColumn<QString>("fitted");
        QTest::addColumn<QString>("truncated");
        // Half a unit too narrow for one letter and the ellipsis. Here the two methods part: fit
        // gives an empty string, truncateText the ellipsis alone.
        QTest::newRow("narrower than J… fits nothing")
            << "Jupiter" << QStringLiteral("J\u2026") << -0.5 << "" << QStringLiteral("\u2026");
        // A limit equal to the text's own width still counts as fitting.
        QTest::newRow("wide enough is unchanged") << "Jupiter"
                                                  << "Jupiter" << 0.0 << "Jupiter"
                                                  << "Jupiter";
        // Both keep the same four characters, but truncateText leaves the space in place.
        QTest::newRow("fit trims the space before the ellipsis")
            << "Sun Moon" << QStringLiteral("Sun \u2026") << 0.0 << QStringLiteral("Sun\u2026")
            << QStringLiteral("Sun \u2026");
    }
    void shortening() {
        QFETCH(QString, text);
        QFETCH(QString, widthOf);
        QFETCH(double, slack);
        QFETCH(QString, fitted);
        QFETCH(QString, truncated);
        const QFont font = HoroscopePrintDocument::makeFont(false, 10);
        const double width = HoroscopePrintDocument::measureText(widthOf, font) + slack;
        QCOMPARE(HoroscopePrintDocument::fit(text, font, width), fitted);
        QCOMPARE(HoroscopePrintDocument::truncateText(text, font, width), std::optional<QString>(truncated));
    }

    void shorteningEdges() {
        const QFont font = HoroscopePrintDocument::makeFont(false, 10);
        // A width of zero means no limit to fit, so the text comes back whole.
        QCOMPARE(HoroscopePrintDocument::fit(QStringLiteral("Jupiter"), font, 0), QStringLiteral("Jupiter"));
        // Absent stays absent and empty stays empty, with no ellipsis added even at width 0.
        // Callers can still tell the two apart.
        QCOMPARE(HoroscopePrintDocument::truncateText(std::nullopt, font, 10), std::optional<QString>());
        QCOMPARE(HoroscopePrintDocument::truncateText(QString(), font, 0), std::optional<QString>(QString()));
    }

    void fitFontShrinksInProportion() {
        const QString text = QStringLiteral("Uttara Bhadrapada");
        // The width at the full 20 points, since a limit of a million leaves the size alone.
        const double full =
            HoroscopePrintDocument::measureText(text, HoroscopePrintDocument::fitFont(text, 20, 1e6));
        QCOMPARE(HoroscopePrintDocument::fitFont(text, 20, 1e6).pointSizeF(), 20.0);
        // Half the width gives half the size: 20 × (full / 2) / full = 10.
        const QFont shrunk = HoroscopePrintDocument::fitFont(text, 20, full / 2);
        QCOMPARE(shrunk.pointSizeF(), 10.0);
        // The half unit of tolerance allows for glyph widths that do not scale exactly with the
        // size.
        QVERIFY(HoroscopePrintDocument::measureText(text, shrunk) <= full / 2 + 0.5);
    }

    void sinhalaLetterBodyIsAtLeastTheLatinXHeight_data() {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("size");
        QTest::newRow("regular label size") << false << 9.0;
        QTest::newRow("bold value size") << true << 9.0;
        QTest::newRow("regular title size") << false << 18.0;
    }
    void sinhalaLetterBodyIsAtLeastTheLatinXHeight() {
        QFETCH(bool, bold);
        QFETCH(double, size);
        // A Sinhala label and the Latin text beside it, at the same size, on a page rendered at scale 2.
        const QImage page = HoroscopePrintDocument::renderPage(
            [&](QPainter& painter, double, double, double) {
                // Sizes are given for a page 595 wide and the raster's logical page is 1240 wide,
                // so 9 becomes about 18.8.
                const QFont font = HoroscopePrintDocument::makeFont(bold, size * 1240 / 595);
                HoroscopePrintDocument::drawTextWithShaping(painter, QStringLiteral("ක"), 0, font, Qt::black,
                                                            100, 200);
                HoroscopePrintDocument::drawTextWithShaping(painter, QStringLiteral("x"), 0, font, Qt::black,
                                                            400, 200);
            },
            2);
        // Scale 2 puts the letters at x 200 and 800 and y 400. The windows start 20 pixels to the
        // left and cover rows 200 to 419, columns 180 to 579 and 780 to 1179, so neither letter is
        // counted in the other's window.
        const int ka = inkRows(page, QRect(180, 200, 400, 220));
        const int x = inkRows(page, QRect(780, 200, 400, 220));
        // Without this, a page on which nothing was drawn would pass as 0 >= 0.
        QVERIFY(x > 0);
        QVERIFY2(ka >= x, qPrintable(QStringLiteral("ක %1 px, x %2 px").arg(ka).arg(x)));
    }

    void header_data() {
        QTest::addColumn<std::optional<QString>>("title");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        const QString product = QStringLiteral("Nerivale Cloud");
        // Absent and empty are different inputs: only an absent title falls back to the product
        // name.
        QTest::newRow("absent title prints the product")
            << std::optional<QString>() << std::optional<QString>(QStringLiteral("Kamal"))
            << QStringList{product, "Kamal"} << QStringList{};
        QTest::newRow("empty title prints no title line")
            << std::optional<QString>(QString()) << std::optional<QString>(QStringLiteral("Kamal"))
            << QStringList{"Kamal"} << QStringList{product};
        // The place is expected as well, which shows that hiding the name does not drop the rest
        // of the header.
        QTest::newRow("N/A name is hidden") << std::optional<QString>(QStringLiteral("Horoscope"))
                                            << std::optional<QString>(QStringLiteral("N/A"))
                                            << QStringList{"Horoscope", "Colombo"} << QStringList{"N/A"};
    }
    void header() {
        QFETCH(std::optional<QString>, title);
        QFETCH(std::optional<QString>, name);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        PrintDocumentInput input;
        input.title = title;
        input.name = name;
        input.place = QStringLiteral("Colombo");
        // The last argument scales sizes laid out for a page 595 wide to the width actually drawn
        // on.
        const QString text = pdfTextOf([&](QPainter& painter, double W, double, double M) {
            HoroscopePrintDocument::drawHeader(painter, input, W, M, W / 595);
        });
        for (const QString& s : shown)
            QVERIFY2(text.contains(s), qPrintable(text));
        for (const QString& s : hidden)
            QVERIFY2(!text.contains(s), qPrintable(text));
    }

    void footer_data() {
        QTest::addColumn<std::optional<QString>>("footerText");
        QTest::addColumn<QString>("expected");
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // The same distinction as for the title: absent asks for the default, empty for no line.
        QTest::newRow("absent prints the product and today")
            << std::optional<QString>() << QStringLiteral("Nerivale Cloud  \u2022  ") + today;
        QTest::newRow("empty prints no footer line") << std::optional<QString>(QString()) << QString();
        QTest::newRow("given is printed as it is")
            << std::optional<QString>(QStringLiteral("Printed for Kamal"))
            << QStringLiteral("Printed for Kamal");
    }
    void footer() {
        QFETCH(std::optional<QString>, footerText);
        QFETCH(QString, expected);
        PrintDocumentInput input;
        input.footerText = footerText;
        const QString text = pdfTextOf([&](QPainter& painter, double W, double H, double M) {
            HoroscopePrintDocument::drawFooter(painter, input, W, H, M, W / 595);
        });
        // pdftotext writes a run of spaces as one.
        QCOMPARE(text.simplified(), expected.simplified());
    }

    void footerSentenceEndsAboveTheRule() {
        PrintDocumentInput input;
        // Empty, not absent, so no default footer line mixes its words with the sentence measured
        // below.
        input.footerText = QString();
        input.footerSentence = QStringLiteral("This horoscope belongs to Kamal. ").repeated(12);
        const QString path = scratchPdf(QStringLiteral("sentence"));
        HoroscopePrintDocument::exportPages(path, {[&](QPainter& painter, double W, double H, double M) {
                                                HoroscopePrintDocument::drawFooter(painter, input, W, H, M,
                                                                                   W / 595);
                                            }});
        const QList<PdfWord> words = pdfWordsOf(path);
        QVERIFY(!words.isEmpty());
        double lowest = 0;
        double widest = 0;
        for (const PdfWord& w : words) {
            // Word boxes have y growing downwards, so the largest bottom is the lowest word.
            lowest = std::max(lowest, w.box.bottom());
            widest = std::max(widest, w.box.right());
        }
        // 842 high less the margin of 40 and 18 more gives 784. The last line must end between 776
        // and 784, so the block has to be placed from its end and grow upwards, however many lines
        // it wraps to.
        const double rule = 842 - 40 - 18;
        QVERIFY2(lowest < rule && lowest > rule - 8, qPrintable(QString::number(lowest)));
        // The right margin is at 555, with half a point allowed for rounding.
        QVERIFY(widest <= 595 - 40 + 0.5);
    }

    void bitmapArtIsStretchedOntoItsRectangle() {
        // Left half red, right half blue, recorded at scale 2: bounds of half the pixels.
        QImage bitmap(100, 50, QImage::Format_ARGB32_Premultiplied);
        bitmap.fill(Qt::red);
        // The temporary painter ends with this statement, so the bitmap is finished before it is
        // recorded.
        QPainter(&bitmap).fillRect(50, 0, 50, 50, Qt::blue);
        const PrintArt art = HoroscopePrintDocument::artFromBitmap(bitmap, 2);
        QCOMPARE(art.bounds(), QRectF(0, 0, 50, 25));
        QVERIFY(art.bitmap());

        QImage page = pdfSizedPage();
        {
            // The inner scope ends the painter before any pixel is read.
            QPainter painter(&page);
            // Stretched on each axis on its own: 50 × 25 onto 200 × 300.
            HoroscopePrintDocument::drawArt(painter, art, 100, 100, 300, 400);
            // Art without bounds draws nothing.
            HoroscopePrintDocument::drawArt(painter, PrintArt(QPicture()), 400, 100, 500, 200);
        }
        // Scaling that kept the proportions would make the art 200 × 100 and leave this point near
        // the bottom white. The next point does the same for the top right, and the colours show
        // that left and right are not swapped.
        QCOMPARE(page.pixel(110, 390), QColor(Qt::red).rgb());
        QCOMPARE(page.pixel(290, 110), QColor(Qt::blue).rgb());
        // Five pixels outside the left, right and bottom edges the page is still white.
        QCOMPARE(page.pixel(95, 250), 0xFFFFFFFFu);
        QCOMPARE(page.pixel(305, 250), 0xFFFFFFFFu);
        QCOMPARE(page.pixel(200, 405), 0xFFFFFFFFu);
        QCOMPARE(inkRows(page, QRect(400, 100, 100, 100)), 0);
    }

    void tableWithRoomForItsBandOnly() {
        const double s = 1;
        const double rowHeight = 1.55 * 7.5 * s;
        // The absent cell must not keep the Moon row from being drawn.
        const QList<QList<std::optional<QString>>> rows = {{QStringLiteral("Sun"), QStringLiteral("Leo")},
                                                           {QStringLiteral("Moon"), std::nullopt}};
        double bottom = 0;
        // Returns a drawer that runs later, so limit is captured by value. The table's bottom goes
        // to the shared variable, which holds the result of the latest drawing.
        const auto draw = [&](double limit) {
            return [&, limit](QPainter& painter, double, double, double) {
                bottom = HoroscopePrintDocument::drawSimpleTable(
                    painter, {QStringLiteral("Body"), QStringLiteral("Sign")}, {0.5, 0.5}, rows, 40, 100, 300,
                    limit, s);
            };
        };
        // A row is 11.625 high, so the band ends at 111.625 and the limit is 116.625. The first
        // row would need 123.25 and is left out.
        const QString bandOnly = pdfTextOf(draw(100 + rowHeight + 5));
        QCOMPARE(bottom, 100 + rowHeight);
        QVERIFY2(bandOnly.contains(QStringLiteral("Body")) && !bandOnly.contains(QStringLiteral("Sun")),
                 qPrintable(bandOnly));

        // Extracted text shows neither fill nor lines, so the same table is painted again as
        // pixels.
        QImage page = pdfSizedPage();
        {
            QPainter painter(&page);
            draw(100 + rowHeight + 5)(painter, 595, 842, 40);
        }
        // The band is filled and framed, and the closing line runs under it; nothing is drawn below.
        QCOMPARE(page.pixel(330, 105), QColor::fromRgba(HoroscopePrintDocument::Palette::headerFill).rgb());
        // 111.625 truncates to 111, and the line may land on row 111 or 112, so either is
        // accepted. The table spans x 40 to 340: column 330 is inside it and column 30 outside.
        const int line = int(100 + rowHeight);
        QVERIFY(page.pixel(330, line) != 0xFFFFFFFFu || page.pixel(330, line + 1) != 0xFFFFFFFFu);
        QVERIFY(page.pixel(30, line) == 0xFFFFFFFFu && page.pixel(30, line + 1) == 0xFFFFFFFFu);
        // Starts three rows down to clear the closing line's own thickness.
        for (int y = line + 3; y < line + 40; ++y)
            QCOMPARE(page.pixel(200, y), 0xFFFFFFFFu);

        const QString all = pdfTextOf(draw(800));
        // The band and two rows: 100 + 3 × 11.625 = 134.875.
        QCOMPARE(bottom, 100 + 3 * rowHeight);
        QVERIFY2(all.contains(QStringLiteral("Sun")) && all.contains(QStringLiteral("Moon")),
                 qPrintable(all));
    }
};

} // namespace

NV_TEST_CLASS(PrintKitTest)
#include "PrintKitTest.moc"
