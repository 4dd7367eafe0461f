#include "NvTest.h"
#include "PrintFixture.h"
#include "PrintSamples.h"

#include <QPainter>
#include <QPicture>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

// The page sets, the preview rasters and the PDF file: page counts and sizes by kind, the render scale's
// clamp and rounding, independent scales on two threads, rasters drawn in bands, and a failed export that leaves the chosen file
// as it was.

using namespace nv;
using namespace nv::test;

namespace {

// The lowest row with any ink, to within a pixel at scale 1.
int lowestInk(const QImage& page) {
    for (int y = page.height() - 1; y >= 0; --y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 230)
                return y / (page.width() / 1240);
    return -1;
}

int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

class PrintRenderingTest : public QObject {
    Q_OBJECT

private slots:
    void pageSetsByKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("planetRows");
        QTest::addColumn<int>("pages");
        QTest::newRow("horoscope without planet rows is one page") << 0 << 0 << 1;
        QTest::newRow("horoscope with one planet row is two pages") << 0 << 1 << 2;
        QTest::newRow("kp details still numbered 11 draws the horoscope pages") << 11 << 1 << 2;
        QTest::newRow("marriage draws the horoscope pages") << 14 << 0 << 1;
        QTest::newRow("a number without a page set draws the horoscope pages") << 99 << 1 << 2;
        for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13})
            QTest::addRow("kind %d is one page of its own", kind) << kind << 1 << 1;
    }
    void pageSetsByKind() {
        QFETCH(int, kind);
        QFETCH(int, planetRows);
        QFETCH(int, pages);
        PrintDocumentInput input = sampleInput(planetRows);
        input.documentType = static_cast<PrintDocumentType>(kind);

        const QString path = scratchPdf(QStringLiteral("kind"));
        HoroscopePrintDocument::exportToPdf(path, input, {}, {});
        const QString info = runTool(QStringLiteral("pdfinfo"), {path});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
                 qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595 x 842 pts"))),
                 qPrintable(info));

        const QList<QImage> previews = HoroscopePrintDocument::renderPreviewPages(input, {}, {}, 0.5);
        QCOMPARE(previews.size(), pages);
        for (const QImage& page : previews) {
            QCOMPARE(page.size(), QSize(620, 877));
            QCOMPARE(page.format(), QImage::Format_ARGB32_Premultiplied);
        }
    }

    void bookletIsNoPortraitPageSet() {
        PrintDocumentInput input = sampleInput();
        input.documentType = PrintDocumentType::Book;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, (void)HoroscopePrintDocument::pageSet(input, {}, {}));
    }

    void previewScale_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSize>("size");
        QTest::newRow("0.1 renders at 0.25, 438.5 rounds to even") << 0.1 << QSize(310, 438);
        QTest::newRow("10 renders at 4") << 10.0 << QSize(4960, 7016);
        QTest::newRow("1 is the logical page") << 1.0 << QSize(1240, 1754);
        QTest::newRow("1315.5 rounds up to even") << 0.75 << QSize(930, 1316);
    }
    void previewScale() {
        QFETCH(double, scale);
        QFETCH(QSize, size);
        const QList<QImage> pages = HoroscopePrintDocument::renderPreviewPages(sampleInput(), {}, {}, scale);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].size(), size);
        // Cleared to opaque white: the corner holds no drawing.
        QCOMPARE(pages[0].pixel(0, 0), 0xFFFFFFFFu);
    }

    void twoThreadsAtDifferentScalesStayIndependent() {
        const PrintDocumentInput input = sampleInput(3);
        for (int round = 0; round < 3; ++round) {
            auto one = QtConcurrent::run(
                [&] { return HoroscopePrintDocument::renderPreviewPages(input, {}, {}, 1); });
            auto two = QtConcurrent::run(
                [&] { return HoroscopePrintDocument::renderPreviewPages(input, {}, {}, 2); });
            const QList<QImage> pages1 = one.result();
            const QList<QImage> pages2 = two.result();
            QCOMPARE(pages1.size(), 2);
            QCOMPARE(pages2.size(), 2);
            for (int i = 0; i < 2; ++i) {
                QCOMPARE(pages1[i].size(), QSize(1240, 1754));
                QCOMPARE(pages2[i].size(), QSize(2480, 3508));
                // Drawn on the whole logical page: the footer line sits as far down at both scales.
                QVERIFY(std::abs(lowestInk(pages2[i]) - lowestInk(pages1[i])) <= 1);
            }
        }
    }

    // A raster drawn in bands on several threads is the raster one painter draws, pixel for pixel: pages
    // and sheets with text, tables, frames and recorded chart pictures, bands that split glyphs and strokes.
    void bandedRasterIsTheSingleDrawing_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("page");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("bands");
        QTest::newRow("horoscope page 1 at 2 in four bands") << 0 << 0 << 2.0 << 4;
        QTest::newRow("horoscope page 2 at 1.5 in three uneven bands") << 0 << 1 << 1.5 << 3;
        QTest::newRow("kp page at 1 in two bands") << int(PrintDocumentType::Kp) << 0 << 1.0 << 2;
        for (int sheet = 0; sheet < 5; ++sheet)
            QTest::addRow("booklet sheet %d at 1.5 in four bands", sheet + 1)
                << int(PrintDocumentType::Book) << sheet << 1.5 << 4;
        QTest::newRow("booklet sheet 1 at 2 in seven bands") << int(PrintDocumentType::Book) << 0 << 2.0 << 7;
    }
    void bandedRasterIsTheSingleDrawing() {
        QFETCH(int, kind);
        QFETCH(int, page);
        QFETCH(double, scale);
        QFETCH(int, bands);
        PrintDocumentInput input = samplePrintInput(PrintDocumentType(kind));
        const bool book = input.documentType == PrintDocumentType::Book;
        const auto drawers = book ? HoroscopePrintDocument::bookSheetSet(input)
                                  : HoroscopePrintDocument::pageSet(input, {}, {});
        QVERIFY(page < drawers.size());
        const double width = book ? HoroscopePrintDocument::logicalSheetWidth
                                  : HoroscopePrintDocument::logicalPageWidth;
        const double height = book ? HoroscopePrintDocument::logicalSheetHeight
                                   : HoroscopePrintDocument::logicalPageHeight;
        const double margin = book ? 0 : HoroscopePrintDocument::previewMargin;
        // A thread's first drawing of a large glyph can differ by a few levels from its later ones (the font
        // engine's first use, with or without bands), so both sides are compared after one drawing.
        (void)HoroscopePrintDocument::renderRaster(drawers.at(page), scale, width, height, margin, 1);
        const QImage single =
            HoroscopePrintDocument::renderRaster(drawers.at(page), scale, width, height, margin, 1);
        const QImage banded =
            HoroscopePrintDocument::renderRaster(drawers.at(page), scale, width, height, margin, bands);
        QCOMPARE(banded.size(), single.size());
        QCOMPARE(banded.format(), single.format());
        QCOMPARE(differingPixels(banded, single), 0);
    }

    // Pictures fresh from their recording, with no bounds set, drawn first in bands (the booklet preview's
    // first raster of the sample sheets): every band draws each picture and none spoils another's reading
    // of it. Qt reads the bounds of such a picture by parsing it through one read position that all its
    // copies share, and complains of its format when two bands do so at once. They meet there often, not
    // always, so the column is long and drawn a few times.
    void newPicturesDrawInTheirFirstBandedRaster() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QPicture|QIODevice")));
        constexpr int pictures = 32;
        const auto recorded = [](int shade) {
            QPicture picture;
            QPainter painter(&picture);
            for (int i = 0; i < 5000; ++i)
                painter.fillRect(QRectF(i % 100, i / 100, 1, 1), QColor::fromRgb(shade, i % 7 * 30, 90));
            painter.end();
            return PrintArt(picture);
        };
        for (int round = 0; round < 3 && !QTest::currentTestFailed(); ++round) {
            QList<PrintArt> column;
            for (int i = 0; i < pictures; ++i)
                column << recorded(i * 7);
            const auto drawer = [&column](QPainter& painter, double W, double H, double) {
                for (qsizetype i = 0; i < column.size(); ++i)
                    HoroscopePrintDocument::drawArt(painter, column[i], 0, H * i / column.size(), W,
                                                    H * (i + 1) / column.size());
            };
            const QImage banded = HoroscopePrintDocument::renderRaster(drawer, 1, 100, 50 * pictures, 0, 8);
            for (int i = 0; i < pictures; ++i)
                QCOMPARE(banded.pixel(0, 50 * i), qRgb(i * 7, 0, 90));
        }
    }

    // A band that fails fails the raster with its own message, after the other bands have stopped.
    void aFailingBandFailsTheRaster() {
        const auto drawer = [](QPainter& painter, double, double, double) {
            if (painter.transform().dy() < -100)
                throw std::runtime_error("Invalid hexadecimal color string.");
        };
        try {
            (void)HoroscopePrintDocument::renderRaster(drawer, 1, 1240, 1754, 60, 4);
            QFAIL("no error");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Invalid hexadecimal color string."));
        }
    }

    void rasterThatCannotBeMadeFails() {
        bool drawn = false;
        try {
            (void)HoroscopePrintDocument::renderPage([&](QPainter&, double, double, double) { drawn = true; },
                                                     1e6);
            QFAIL("no error");
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Unable to allocate pixels for the bitmap."));
        }
        QVERIFY(!drawn);
    }

    void failedExportKeepsTheChosenFile() {
        const QString folder = scratchFolder();
        const QString path = QDir(folder).filePath(QStringLiteral("chosen.pdf"));
        const QByteArray old = "%PDF-1.4 the user's earlier document\n";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        const QList<HoroscopePrintDocument::PageDrawer> pages = {
            [](QPainter& painter, double W, double H, double M) {
                HoroscopePrintDocument::drawHeader(painter, sampleInput(), W, M, W / 595);
                (void)H;
            },
            [](QPainter&, double, double, double) { throw std::runtime_error("drawing failed"); }};
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, HoroscopePrintDocument::exportPages(path, pages));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("chosen.pdf")});

        // A complete document does replace it.
        HoroscopePrintDocument::exportToPdf(path, sampleInput(), {}, {});
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("chosen.pdf")});
    }

    void unwritableFolderFailsWithoutAFile() {
        const QString path = QDir(scratchFolder()).filePath(QStringLiteral("missing/out.pdf"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 HoroscopePrintDocument::exportToPdf(path, sampleInput(), {}, {}));
        QVERIFY(!QFile::exists(path));
    }

    void pdfCarriesNoMetadataOfOurs() {
        const QString path = scratchPdf(QStringLiteral("meta"));
        HoroscopePrintDocument::exportToPdf(path, sampleInput(), {}, {});
        const QString info = runTool(QStringLiteral("pdfinfo"), {path});
        QVERIFY2(!info.contains(
                     QRegularExpression(QStringLiteral("^(Title|Author|Subject|Keywords|Creator):[ \\t]*\\S"),
                                        QRegularExpression::MultilineOption)),
                 qPrintable(info));
    }
};

} // namespace

NV_TEST_CLASS(PrintRenderingTest)
#include "PrintRenderingTest.moc"
