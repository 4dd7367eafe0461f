/*
 * Prints sample documents that have been changed to reach one layout rule at a time, and checks
 * the outcome in two ways. Some tests export a PDF and read back its text or its word boxes;
 * others draw the page on an image and check the geometry that the drawing call returns. Where
 * both are used, the results can be compared because the two share a page of 595 by 842 units. The
 * language is state shared by the whole program, so it is put back to English after each test
 * function.
 */
#include "NvTest.h"
#include "PrintFixture.h"
#include "PrintSamples.h"

#include "Services/Localization/LocalizationService.h"

#include <QPainter>

// The single-topic pages: the ashtakavarga grids and sums, the Sripati tables' divisional columns and room,
// the divisional charts grid, and the dasa blocks' layout and dates.

using namespace nv;
using namespace nv::test;

namespace {

// The last two arguments of the export stay empty, so the pages depend on `input` and on the
// language in force at the time of the call. Set the language before calling this, not after.
QString exported(const PrintDocumentInput& input, const QString& name = QStringLiteral("table")) {
    const QString path = scratchPdf(name);
    HoroscopePrintDocument::exportToPdf(path, input, {}, {});
    return path;
}

// With `-layout`, pdftotext keeps the cells of a table row on one text line in their printed
// order, and `-` sends the text to standard output. The row patterns in the tests need that
// arrangement.
QString textOf(const PrintDocumentInput& input) {
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), exported(input), QStringLiteral("-")});
}

class TablePagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { LocalizationService::apply(QStringLiteral("en")); }
    // Runs after a failed test function too, so a Sinhala test cannot leave its language behind
    // for the next one.
    void cleanup() { LocalizationService::apply(QStringLiteral("en")); }

    void ashtakaVargaRowSumsItsValues() {
        PrintDocumentInput input = samplePrintInput(PrintDocumentType::AshtakaVarga);
        // The label is followed by twelve values and their sum: twelve fours give 48, while 5 + 5
        // and ten filled-in zeros give 10.
        input.ashtakaVargaRows = QList<AshtakaVargaPrintRow>{{QStringLiteral("Fours"), QList<int>(12, 4)},
                                                             {QStringLiteral("Short"), QList<int>{5, 5}}};
        const QString text = textOf(input);
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Fours(\\s+4){12}\\s+48\\n"))),
                 qPrintable(text));
        // A row of fewer than twelve values prints the rest as 0.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Short\\s+5\\s+5(\\s+0){10}\\s+10\\n"))),
                 qPrintable(text));
    }

    // With neither the points nor the rows given, the grid still prints 8 rows of 12 zeros, 96 in
    // all. The exact count also rules out a zero anywhere else on the page, such as in a sum, and
    // the sign heads must be absent.
    void ashtakaVargaWithoutPointsDrawsZeros() {
        PrintDocumentInput input = samplePrintInput(PrintDocumentType::AshtakaVarga);
        input.ashtakaVarga.reset();
        input.ashtakaVargaRows.reset();
        const QList<PdfWord> words = pdfWordsOf(exported(input));
        const auto zeros =
            std::count_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "0"; });
        QCOMPARE(zeros, 8 * 12);
        QVERIFY(!findWord(words, QStringLiteral("Ar")));
    }

    // The sign heads are the page's language's short names, as on the screen.
    void ashtakaVargaSignHeadsFollowTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("latinHeads");
        QTest::newRow("English") << QStringLiteral("en") << true;
        QTest::newRow("Sinhala") << QStringLiteral("si-LK") << false;
    }
    void ashtakaVargaSignHeadsFollowTheLanguage() {
        QFETCH(QString, language);
        QFETCH(bool, latinHeads);
        // Must come before the export, since the heads are taken from the language in force while
        // the page is drawn.
        LocalizationService::apply(language);
        const QList<PdfWord> words =
            pdfWordsOf(exported(samplePrintInput(PrintDocumentType::AshtakaVarga), QStringLiteral("heads")));
        // The first, eighth and last signs stand for the whole head row. In Sinhala the same Latin
        // words must be missing, which shows that the heads were replaced and not just added to.
        for (const char* head : {"Ar", "Sc", "Pi"})
            QCOMPARE(findWord(words, QString::fromLatin1(head)).has_value(), latinHeads);
    }

    void sripatiLordsFillTheirColumns() {
        PrintDocumentInput input = samplePrintInput(PrintDocumentType::Sripati);
        // Taking out the graha rows keeps their planet names from being mistaken for the lords of
        // the bhava row searched for below.
        input.sripatiGrahaRows.reset();
        SripatiBhavaRowDto row{
            1,
            QStringLiteral("Cancer"),
            QStringLiteral("4\u00B0"),
            QList<QString>{QStringLiteral("Sun"), QStringLiteral("Moon"), QStringLiteral("Mars")},
            QStringLiteral("Saturn"),
            QStringLiteral("Ketu")};
        // Only three divisional lords are given, so the third, Mars, belongs under D-9 and the
        // D-12 column stays empty in this row.
        input.sripatiBhavaRows = QList<SripatiBhavaRowDto>{row};
        const QList<PdfWord> words = pdfWordsOf(exported(input));
        const auto d9 = findWord(words, QStringLiteral("D-9"));
        const auto d12 = findWord(words, QStringLiteral("D-12"));
        const auto mars = findWord(words, QStringLiteral("Mars"));
        const auto saturn = findWord(words, QStringLiteral("Saturn"));
        // A failed QVERIFY leaves the function, so the optionals below are dereferenced only once
        // all of them are known to hold a word.
        QVERIFY(d9 && d12 && mars && saturn && findWord(words, QStringLiteral("#")));
        // Compares left edges, with less than one unit of play for how the PDF reader measures
        // glyphs.
        QVERIFY(qAbs(mars->box.left() - d9->box.left()) < 1);
        // Nothing printed between the D-12 heading and the cusp lord's column.
        for (const PdfWord& w : words)
            if (w.box.top() > d12->box.bottom())
                QVERIFY2(w.box.left() < d12->box.left() - 1 || w.box.left() >= saturn->box.left() - 1,
                         qPrintable(w.text));
    }

    // Qt Test pairs this slot with the one of the same name without `_data` and runs that one once
    // for each row added here.
    void sripatiGrahaSummaryNeedsRoom_data() {
        QTest::addColumn<int>("bhavaRows");
        QTest::addColumn<bool>("graha");
        QTest::newRow("twelve houses") << 12 << true;
        QTest::newRow("a bhava table down to the limit") << 60 << false;
    }
    void sripatiGrahaSummaryNeedsRoom() {
        QFETCH(int, bhavaRows);
        QFETCH(bool, graha);
        PrintDocumentInput input = samplePrintInput(PrintDocumentType::Sripati);
        // Repeats the first sample row, so the number of rows is the only thing that changes the
        // height of the table.
        input.sripatiBhavaRows = QList<SripatiBhavaRowDto>(bhavaRows, input.sripatiBhavaRows->first());
        QImage page = pdfSizedPage();
        QPainter painter(&page);
        const auto layout = HoroscopePrintDocument::drawSripatiPage(painter, input, {}, 595, 842, 40);
        painter.end();
        QVERIFY(layout.bhavaEnd);
        // The lower limit is 842 - 2.4 * 40 = 746. Even with sixty rows the bhava table has to end
        // at or above it.
        QVERIFY(*layout.bhavaEnd <= 842 - 2.4 * 40);
        QCOMPARE(layout.grahaDrawn, graha);
        // The summary needs a gap of 16 and four lines of 9 under the bhava table, 52 units in
        // all. It is therefore drawn exactly when the table ends above 746 - 52 = 694.
        QCOMPARE(*layout.bhavaEnd + 0.4 * 40 + 4 * 9 < 842 - 2.4 * 40, graha);
        // The exported page has to take the same decision as the direct drawing above.
        const QString text = textOf(input);
        QCOMPARE(text.contains(QStringLiteral("Graha")), graha);
    }

    void vargaPageDrawsTwelveWithCaptionsWhereGiven() {
        PrintDocumentInput input = samplePrintInput(PrintDocumentType::Varga);
        // Lengthens the sample's picture list by two copies of its first picture, while only two
        // captions are given; the pictures past the second have none.
        input.chartPictures = *input.chartPictures +
                              QList<PrintArt>{input.chartPictures->first(), input.chartPictures->first()};
        input.chartCaptions = QList<QString>{QStringLiteral("Rasi"), QStringLiteral("Hora")};
        QImage page = pdfSizedPage();
        QPainter painter(&page);
        const QList<QRectF> squares = HoroscopePrintDocument::drawVargaPage(painter, input, 595, 842, 40);
        painter.end();
        QCOMPARE(squares.size(), 12);
        // The last square has to stay above the same lower limit of 746 that the Sripati page
        // keeps.
        QVERIFY(squares.last().bottom() <= 842 - 2.4 * 40);
        const QList<PdfWord> words = pdfWordsOf(exported(input));
        const auto hora = findWord(words, QStringLiteral("Hora"));
        // Caption and picture are matched by position: "Hora" is the second caption, so it is
        // compared with `squares[1]`. The caption comes from the exported PDF and the square from
        // the separate drawing.
        QVERIFY(hora);
        // The caption stands over its own picture.
        QVERIFY(qAbs(hora->box.center().x() - squares[1].center().x()) < 1);
        QVERIFY(hora->box.bottom() <= squares[1].top() + 1);
    }

    void yoginiBlocksFitTheirRows() {
        PrintDocumentInput input = samplePrintInput(PrintDocumentType::YoginiDasa);
        input.dasaColumns = 4;
        input.dasaBlocks = printsamples::dasaBlocks(10, 30, 2000);
        QImage page = pdfSizedPage();
        QPainter painter(&page);
        const auto layout = HoroscopePrintDocument::drawDasaBlocksPage(painter, input, 595, 842, 40);
        painter.end();
        // Ten blocks in four columns fill three rows: 4 + 4 + 2.
        QCOMPARE(layout.blockRows, 3);
        QVERIFY(layout.lineHeight <= 11);
        // However tall the blocks are, the layout ends at 842 - 2.2 * 40 = 754. The tiny tolerance
        // allows only for floating-point rounding.
        QVERIFY(qAbs(layout.bottom - (842 - 2.2 * 40)) < 1e-9);

        // With far shorter blocks there is room to spare, yet the line height stops at its cap of
        // 11 instead of stretching to fill the page.
        input.dasaBlocks = printsamples::dasaBlocks(10, 3, 2000);
        QImage small = pdfSizedPage();
        QPainter smallPainter(&small);
        QCOMPARE(HoroscopePrintDocument::drawDasaBlocksPage(smallPainter, input, 595, 842, 40).lineHeight,
                 11.0);
    }

    void dasaDatesUseSlashesInEveryCulture() {
        LocalizationService::apply(QStringLiteral("si-LK"));
        PrintDocumentInput input = samplePrintInput(PrintDocumentType::VimsottariDasa);
        DasaPrintBlock block;
        block.maha = QStringLiteral("Sun");
        // A month below ten shows the padding as well: April has to print as 04, between slashes,
        // under a culture other than English.
        block.lines = QList<DasaPrintLine>{
            {QStringLiteral("Sun"), QStringLiteral("Moon"), DateTime::fromParts(2031, 4, 17).value()}};
        input.dasaBlocks = QList<DasaPrintBlock>{block};
        const QString text = textOf(input);
        QVERIFY2(text.contains(QStringLiteral("2031/04/17")), qPrintable(text));
    }
};

} // namespace

// The class carries Q_OBJECT inside a .cpp file, so its moc output has to be included here, after
// the class definition, or the meta-object code would be missing at link time.
NV_TEST_CLASS(TablePagesTest)
#include "TablePagesTest.moc"
