/*
 * Tests the printed booklet at three levels: the exported PDF, the preview images and the
 * positions reported by the half-page drawing calls. The helpers start from one sample input and
 * choose its sheets, and the tests change a part of it and compare page sizes, pixels or layout
 * values. PDF checks run the external tools pdfinfo and pdftoppm on files in a scratch folder.
 * Layout positions are in page units, while image checks convert them to pixels first.
 */
#include "NvTest.h"
#include "PrintFixture.h"
#include "PrintSamples.h"

#include "Services/Localization/LocalizationService.h"

#include <QPainter>

// The booklet: its sheets by kind in PDF and preview, the half pages' fixed places (dasa blocks, cover
// addresses, narrative size, the Sudarshana half without points) and the dashed fold line.

using namespace nv;
using namespace nv::test;

namespace {

PrintDocumentInput bookWith(QList<int> sheets) {
    PrintDocumentInput input = samplePrintInput(PrintDocumentType::Book);
    input.book->sheets = std::move(sheets);
    return input;
}

// Draws on a throwaway image and keeps just the layout that the drawing call reports. The painter
// is declared after the image, so it is destroyed first, as QPainter requires of its device.
HoroscopePrintDocument::BookHalfLayout half(bool right, int kind, const PrintDocumentInput& input) {
    QImage page = pdfSizedPage();
    QPainter painter(&page);
    return right ? HoroscopePrintDocument::drawBookRightHalf(painter, kind, input)
                 : HoroscopePrintDocument::drawBookLeftHalf(painter, kind, input);
}

// The height of the ink in `region`, in pixels.
int inkHeight(const QImage& image, const QRect& region) {
    // -1 means no ink found yet. Ink in rows 10 to 14 gives 14 - 10 + 1 = 5, and a region without
    // ink gives 0.
    int top = -1;
    int bottom = -1;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                // One dark pixel settles a row, so the rest of it need not be read.
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

class BookletTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { LocalizationService::apply(QStringLiteral("en")); }

    void sheetsInPdfAndPreview() {
        const PrintDocumentInput input = bookWith({1, 2, 3, 4, 5});
        const QString path = scratchPdf(QStringLiteral("book"));
        HoroscopePrintDocument::exportToPdf(path, input, {}, {});
        const QString info = runTool(QStringLiteral("pdfinfo"), {path});
        // The line break after the 5 keeps a count such as 50 from matching.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+5\\n"))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts"))),
                 qPrintable(info));

        // Scale 1 gives 1754 by 1240 pixels for a sheet, and 1.5 multiplies both sides: 1754 * 1.5
        // = 2631 and 1240 * 1.5 = 1860.
        const QList<QImage> sheets = HoroscopePrintDocument::renderPreviewPages(input, {}, {}, 1);
        QCOMPARE(sheets.size(), 5);
        for (const QImage& sheet : sheets)
            QCOMPARE(sheet.size(), QSize(1754, 1240));
        QCOMPARE(HoroscopePrintDocument::renderPreviewPages(bookWith({3}), {}, {}, 1.5).first().size(),
                 QSize(2631, 1860));

        // A book document without its book data gives no pages at all, not blank ones.
        PrintDocumentInput none = input;
        none.book.reset();
        QVERIFY(HoroscopePrintDocument::renderPreviewPages(none, {}, {}, 1).isEmpty());
    }

    void sheetOrderAndKinds_data() {
        QTest::addColumn<QList<int>>("sheets");
        QTest::addColumn<QList<int>>("drawnAs");
        QTest::newRow("2, 1 prints the birth sheet first") << QList<int>{2, 1} << QList<int>{2, 1};
        QTest::newRow("0 and 9 print as 4") << QList<int>{0, 9} << QList<int>{4, 4};
    }
    // Each sheet of the run must match, pixel for pixel, the same kind printed alone, so neither
    // its place in the run nor its neighbours may affect it.
    void sheetOrderAndKinds() {
        QFETCH(QList<int>, sheets);
        QFETCH(QList<int>, drawnAs);
        const QList<QImage> drawn = HoroscopePrintDocument::renderPreviewPages(bookWith(sheets), {}, {}, 0.5);
        QCOMPARE(drawn.size(), drawnAs.size());
        for (qsizetype i = 0; i < drawn.size(); ++i)
            QVERIFY(drawn[i] ==
                    HoroscopePrintDocument::renderPreviewPages(bookWith({drawnAs[i]}), {}, {}, 0.5).first());
        // Guards the comparison above: if all kinds came out alike, for instance blank, the
        // equality checks would pass without proving anything.
        QVERIFY(drawn.first() !=
                HoroscopePrintDocument::renderPreviewPages(bookWith({3}), {}, {}, 0.5).first());
    }

    // With both dasa tables the first must end by 488.36 and the second starts 14 below that end.
    // Without the second, the same nine blocks may run on down to 798. The 1e-9 allows for
    // rounding in the summed heights.
    void dasaHalf() {
        PrintDocumentInput input = bookWith({1});
        input.book->vimsottariBlocks = printsamples::dasaBlocks(9, 30, 1990);
        input.book->yoginiBlocks = printsamples::dasaBlocks(8, 8, 1990);
        const auto both = half(false, 1, input);
        QVERIFY(both.vimsottariEnd && both.yoginiTop);
        QVERIFY(*both.vimsottariEnd <= 488.36 + 1e-9);
        QCOMPARE(*both.yoginiTop, *both.vimsottariEnd + 14);

        input.book->yoginiBlocks.clear();
        const auto alone = half(false, 1, input);
        QVERIFY(*alone.vimsottariEnd > 488.36);
        QVERIFY(*alone.vimsottariEnd <= 798 + 1e-9);
        QVERIFY(!alone.yoginiTop);
    }

    void narrativeSize_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("size");
        QTest::newRow("600") << 600 << 11.0;
        QTest::newRow("700") << 700 << 10.0;
        QTest::newRow("900") << 900 << 9.0;
    }
    // "word " has five characters, so 600 / 5 = 120 repeats give exactly 600. The longer the text,
    // the smaller the expected size, and it must still end by 780.
    void narrativeSize() {
        QFETCH(int, length);
        QFETCH(double, size);
        PrintDocumentInput input = bookWith({3});
        input.book->narrative = QStringLiteral("word ").repeated(length / 5);
        QCOMPARE(input.book->narrative.size(), length);
        const auto layout = half(true, 3, input);
        QCOMPARE(layout.narrativeSize, size);
        QVERIFY(layout.end <= 780);
    }

    void coverAddressLinesEndAt782() {
        const auto layout = half(true, 1, bookWith({1}));
        QCOMPARE(layout.addressBaselines, (QList<double>{750, 766, 782}));
    }

    void sudarshanaHalfWithoutPoints() {
        PrintDocumentInput input = bookWith({4});
        // Without the points the half holds just its fixed parts: 44 + 25.2 + 437 + 25.2 = 531.4.
        // With them it must reach beyond 731.4, which shows that the points take up real space.
        input.ashtakaVarga.reset();
        // Two headings of 25.2 and the chakra's 437 between them.
        QCOMPARE(half(true, 4, input).end, 44 + 25.2 + 437 + 25.2);
        QVERIFY(half(true, 4, bookWith({4})).end > 44 + 25.2 + 437 + 25.2 + 200);
    }

    void sinhalaOnASheetIsAsTallAsTheLatinBesideIt() {
        // The birth sheet's one row: a Sinhala label and a Latin value on the same baseline, the half page
        // drawn at 421/595 of its size and the sheet at render scale 2.
        PrintDocumentInput input = bookWith({2});
        input.birthRows = QList<PrintDetailRow>{{QStringLiteral("ක"), QStringLiteral("x")}};
        // Removes the other rows of the sheet, so the single birth row is the one measured.
        input.panchangaRows.reset();
        const QImage sheet = HoroscopePrintDocument::renderPreviewPages(input, {}, {}, 2).first();
        // Pixels per half-page unit: 421 / 595 shrinks the half, 1754 / 842 turns sheet units into
        // pixels and 2 is the render scale, about 2.95 in all. The baseline at 79.96 units thus
        // lies near pixel 235.7.
        const double unit = 421.0 / 595 * 1754 / 842 * 2;
        const double baseline = (44 + 1.6 * (9 * 1.4 + 2) + 9 * 1.4) * unit;
        const auto region = [&](double left) {
            // The box reaches from 14 units above the baseline to 1 below it, wide enough for one
            // letter and clear of the heading.
            return QRect(int(left * unit), int(baseline - 14 * unit), int(60 * unit), int(15 * unit));
        };
        const int ka = inkHeight(sheet, region(44));
        const int x = inkHeight(sheet, region(44 + 0.44 * 507));
        // Without this, an x missed by the region would measure 0 and the next check would pass
        // for any label.
        QVERIFY(x > 0);
        QVERIFY2(ka >= x, qPrintable(QStringLiteral("ක %1 px, x %2 px").arg(ka).arg(x)));
    }

    void foldLineIsDashedAndCentred() {
        PrintDocumentInput input = bookWith({3});
        const QString path = scratchPdf(QStringLiteral("fold"));
        HoroscopePrintDocument::exportToPdf(path, input, {}, {});
        const QString prefix = QDir(scratchFolder()).filePath(QStringLiteral("fold"));
        // With -singlefile the tool writes prefix.png without a page number. At 144 dpi a point is
        // 2 pixels, so 842 by 595 becomes 1684 by 1190.
        runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("144"),
                 QStringLiteral("-singlefile"), path, prefix});
        const QImage sheet(prefix + QStringLiteral(".png"));
        QCOMPARE(sheet.size(), QSize(1684, 1190));
        // Along x = 421 the line alternates ink and paper every 4 units (8 pixels at 144 dpi): 579 units
        // from 8 to 587 are some 72 dashes.
        int changes = 0;
        bool inked = false;
        int inkedRows = 0;
        for (int y = 20; y < 1170; ++y) {
            bool any = false;
            // The line's centre falls at pixel 842; five columns around it and a light threshold
            // still catch a thin or softened line.
            for (int x = 840; x <= 844; ++x)
                any = any || qGray(sheet.pixel(x, y)) < 245;
            inkedRows += any;
            // A change is counted where a dash starts or ends. The 1150 rows scanned hold about
            // 1150 / 8 = 144 of them, and about half the rows, 575, carry ink. A solid line would
            // fail both limits.
            changes += any != inked;
            inked = any;
        }
        QVERIFY2(changes > 130 && changes < 160, qPrintable(QString::number(changes)));
        QVERIFY2(inkedRows > 400 && inkedRows < 750, qPrintable(QString::number(inkedRows)));
    }
};

} // namespace

NV_TEST_CLASS(BookletTest)
#include "BookletTest.moc"
