/*
 * Checks the KP page from its layout and from the text of an exported PDF. The layout gives the
 * size and step of the information lines, where the tables start, and one end position for each
 * table drawn, so the number of ends is the number of tables. Cusp tables of chosen length push
 * the later tables towards the page's lower limit. The text is used for what the layout does not
 * show: the heading, the retrograde mark and missing table titles.
 */
#include "NvTest.h"
#include "PrintFixture.h"
#include "PrintSamples.h"

#include "Services/Localization/LocalizationService.h"

#include <QPainter>

// The KP page: its heading, the information lines' size and step, the retrograde mark, and the three
// tables that stop at the page's limit.

using namespace nv;
using namespace nv::test;

namespace {

// The drawing itself is discarded; the tests use only the positions and sizes that were returned.
HoroscopePrintDocument::KpPageLayout kpLayoutOf(const PrintDocumentInput& input) {
    QImage page = pdfSizedPage();
    QPainter painter(&page);
    return HoroscopePrintDocument::drawKpPage(painter, input, 595, 842, 40);
}

QString kpText(const PrintDocumentInput& input) {
    const QString path = scratchPdf(QStringLiteral("kp"));
    HoroscopePrintDocument::exportToPdf(path, input, {}, {});
    return runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
}

QList<KpBhavaRowDto> bhavaRows(int count) {
    QList<KpBhavaRowDto> rows;
    for (int i = 0; i < count; ++i) {
        // Only the house number is set, from 1 up, since the tests depend on how many rows there
        // are and not on what they hold.
        KpBhavaRowDto row;
        row.house = QString::number(i + 1);
        rows.append(row);
    }
    return rows;
}

class KpPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { LocalizationService::apply(QStringLiteral("en")); }

    void heading_data() {
        // An absent title and an empty one are different cases: the first falls back to "KP", the
        // second leaves just the person's name, without the dot.
        QTest::addColumn<bool>("absent");
        QTest::addColumn<QString>("kpTitle");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("hasDot");
        QTest::newRow("absent title starts with the tab's name")
            << true << QString() << QStringLiteral("KP") << true;
        QTest::newRow("empty title leaves the name alone")
            << false << QString() << QStringLiteral("Kamal Perera") << false;
        QTest::newRow("own title") << false << QStringLiteral("Horary 42") << QStringLiteral("Horary 42")
                                   << true;
    }
    void heading() {
        QFETCH(bool, absent);
        QFETCH(QString, kpTitle);
        QFETCH(QString, expected);
        QFETCH(bool, hasDot);
        PrintDocumentInput input = samplePrintInput(PrintDocumentType::Kp);
        // The document's title and subtitle are cleared so that neither can be mistaken for the
        // heading under test.
        input.title = QString();
        input.subTitle.reset();
        input.kpTitle = absent ? std::nullopt : std::optional<QString>(kpTitle);
        const QString text = kpText(input);
        // The heading is the first line after the page header's birth details.
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A regular expression given to QStringList::indexOf must match the whole line, hence the
        // ".*" on both sides. The result is -1 when no line matches, so it is checked before the
        // next line is read.
        const qsizetype details = lines.indexOf(QRegularExpression(QStringLiteral(".*1990.*")));
        QVERIFY2(details >= 0 && details + 1 < lines.size(), qPrintable(text));
        const QString heading = lines[details + 1].trimmed();
        QVERIFY2(heading.startsWith(expected), qPrintable(text));
        // The name closes the heading in every case, and the middle dot is there only when
        // something stands before it.
        QVERIFY2(heading.endsWith(QStringLiteral("Kamal Perera")), qPrintable(heading));
        QCOMPARE(heading.contains(QStringLiteral("\u00B7")), hasDot);
    }

    // One planet with the mark and one without show that it is not simply added to every name.
    void retrogradePlanetCarriesTheMark() {
        const QString text = kpText(samplePrintInput(PrintDocumentType::Kp));
        QVERIFY2(text.contains(QStringLiteral("Saturn R")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Jupiter R")), qPrintable(text));
    }

    void informationLines_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("step");
        // h = 0.8 × 0.52 × 515 = 214.24 on the PDF page.
        QTest::newRow("30 lines shrink") << 30 << 214.24 / 30 / 1.35 << 214.24 / 30;
        // Ten lines at a step of 12 take 120 of the 214.24 available, so they keep the full size.
        // Thirty would take 360, so the step drops to 214.24 / 30 = 7.14 and the size to 7.14 /
        // 1.35 = 5.29.
        QTest::newRow("10 lines keep 7.5") << 10 << 7.5 << 12.0;
        // With no lines the full size and step are returned, as for a short list, and nothing is
        // divided by the count.
        QTest::newRow("no lines") << 0 << 7.5 << 12.0;
    }
    void informationLines() {
        QFETCH(int, lines);
        QFETCH(double, size);
        QFETCH(double, step);
        PrintDocumentInput input = samplePrintInput(PrintDocumentType::Kp);
        input.kpInfoLines = QList<QString>(lines, QStringLiteral("Ruling planet"));
        const auto layout = kpLayoutOf(input);
        QVERIFY2(qAbs(layout.infoSize - size) < 1e-9, qPrintable(QString::number(layout.infoSize)));
        QVERIFY2(qAbs(layout.infoStep - step) < 1e-9, qPrintable(QString::number(layout.infoStep)));
        if (lines == 30)
            QCOMPARE(qRound(layout.infoSize * 100), 529);
    }

    void absentChartStillStartsTheTablesBelowItsArea() {
        PrintDocumentInput input = samplePrintInput(PrintDocumentType::Kp);
        // The sample with its chart gives the reference position, so the test does not depend on a
        // fixed number.
        const double withChart = kpLayoutOf(input).tablesTop;
        input.kpChart.reset();
        input.kpInfoLines.reset();
        const auto layout = kpLayoutOf(input);
        QCOMPARE(layout.tablesTop, withChart);
        QCOMPARE(layout.tableEnds.size(), 3);
    }

    void nextTableNeedsRoomForThreeRows() {
        // Over cusp tables of growing length, the planet table follows exactly while three of its rows
        // still fit above the limit.
        const double limit = 842 - 1.6 * 40;
        const double row = 1.45 * 6.8;
        bool sawBoth = false;
        bool sawAlone = false;
        for (int cusps = 20; cusps <= 50; ++cusps) {
            PrintDocumentInput input = samplePrintInput(PrintDocumentType::Kp);
            input.kpBhavaRows = bhavaRows(cusps);
            const auto ends = kpLayoutOf(input).tableEnds;
            // At least the cusp table must have been drawn before its end is read.
            QVERIFY(!ends.isEmpty());
            const bool room = ends.first() + 3 * row <= limit;
            QCOMPARE(ends.size() > 1, room);
            sawBoth = sawBoth || room;
            sawAlone = sawAlone || !room;
        }
        // The range of 20 to 50 cusps has to cross the threshold; otherwise the loop would have
        // tested only one side of the rule.
        QVERIFY(sawBoth && sawAlone);
    }

    void tablesStopAtTheLimit_data() {
        QTest::addColumn<int>("cusps");
        QTest::addColumn<int>("tables");
        QTest::newRow("twelve cusps leave room for all three") << 12 << 3;
        QTest::newRow("a long cusp table leaves the others out") << 60 << 1;
    }
    void tablesStopAtTheLimit() {
        QFETCH(int, cusps);
        QFETCH(int, tables);
        PrintDocumentInput input = samplePrintInput(PrintDocumentType::Kp);
        input.kpBhavaRows = bhavaRows(cusps);
        const auto layout = kpLayoutOf(input);
        // The count is compared first, and a mismatch leaves the test, so a last element exists
        // when it is read below.
        QCOMPARE(layout.tableEnds.size(), tables);
        const double limit = 842 - 1.6 * 40;
        const double row = 1.45 * 6.8;
        // The last row drawn stays within the limit; the line under it is 8 higher than the result.
        QVERIFY(layout.tableEnds.last() - 8 <= limit);
        if (cusps == 60) {
            // The long table must also not stop early: its last row ends less than one row height
            // above the limit, below 778 - 9.86 = 768.14, so one more would not fit.
            QVERIFY(layout.tableEnds.first() - 8 > limit - row);
            const QString text = kpText(input);
            QVERIFY2(!text.contains(QStringLiteral("Significators")), qPrintable(text));
        }
    }
};

} // namespace

NV_TEST_CLASS(KpPageTest)
#include "KpPageTest.moc"
