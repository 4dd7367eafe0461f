/*
 * Saves almanac and muhurtha rows as CSV through LithaCsv and compares the bytes read back with
 * text spelled out by hand. The row builders at the top fill cells with numbered texts, so a cell
 * that lands in the wrong column shows up in the comparison. LithaCsv::almanac or
 * LithaCsv::muhurtha turns rows into one text, save writes it and hands back an error text on
 * failure, and SettingsFolder reads the file again. The last test starts from an existing file,
 * makes the write fail and checks that the old content is still there.
 */
#include "FileSizeLimit.h"
#include "NvTest.h"
#include "SettingsFolder.h"

#include "Services/Litha/LithaCsv.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

using namespace nv;
using nv::test::SettingsFolder;

namespace {

// The UTF-8 byte order mark. The expected files begin with it, ahead of the header line, even when
// there are no rows.
const QByteArray bom("\xEF\xBB\xBF");
const QByteArray
    muhurthaHeader("StartDate,StartTime,EndDate,EndTime,Duration,Weekday,Nakshatra,DinaSrudhi,Paksha,"
                   "Thithi,ThithiSrudhi,Karana,Yoga,Dagda,Hora,Special\n");

/// What the export writes for `text`, as bytes on disk.
QByteArray saved(const QString& text) {
    const QString path = test::scratchFolder() + QStringLiteral("/out.csv");
    // A failed save ends the whole test program here. QVERIFY is no use in this helper, because on
    // failure it does a bare return and this function has to return a value.
    const auto error = LithaCsv::save(path, text);
    if (error)
        qFatal("save failed: %s", qPrintable(*error));
    return SettingsFolder::read(path);
}

// Fills the first `filled` columns with the prefix and a number counted from 1, and leaves the
// rest absent. almanacRow("b", 6) gives b1 to b6 and no col7.
LithaAlmanacRowDto almanacRow(const QString& prefix, int filled) {
    LithaAlmanacRowDto row;
    std::optional<QString>* columns[] = {&row.col1, &row.col2, &row.col3, &row.col4,
                                         &row.col5, &row.col6, &row.col7};
    for (int i = 0; i < 7; ++i)
        *columns[i] = i < filled ? std::optional<QString>(prefix + QString::number(i + 1)) : std::nullopt;
    return row;
}

MuhurthaResultRowDto muhurthaRow() {
    MuhurthaResultRowDto row;
    // The order matches the columns of muhurthaHeader, so the number in a cell is its column: m9
    // belongs under Paksha and m16 under Special. Keep the two in step when a column is added,
    // together with the loop bound below.
    std::optional<QString>* texts[] = {
        &row.startDateText,    &row.startTimeText,  &row.endDateText,      &row.endTimeText,
        &row.durationText,     &row.weekdayText,    &row.nakshatraText,    &row.dinaSrudhiText,
        &row.thithiPakshaText, &row.thithiNameText, &row.thithiSrudhiText, &row.karanaText,
        &row.yogaText,         &row.dagdaText,      &row.horaText,         &row.specialStatusText};
    for (int i = 0; i < 16; ++i)
        *texts[i] = QStringLiteral("m%1").arg(i + 1);
    return row;
}

} // namespace

// The two Litha CSV files as the export leaves them on disk, byte for byte.
class LithaCsvTest : public QObject {
    Q_OBJECT

private slots:
    // An absent column is still written, as an empty quoted field, so row b keeps seven fields
    // like the header.
    void almanacRowsWithAMissingLastColumn() {
        const QByteArray expected = bom + "Col1,Col2,Col3,Col4,Col5,Col6,Col7\n"
                                          "\"a1\",\"a2\",\"a3\",\"a4\",\"a5\",\"a6\",\"a7\"\n"
                                          "\"b1\",\"b2\",\"b3\",\"b4\",\"b5\",\"b6\",\"\"\n";
        QCOMPARE(saved(LithaCsv::almanac(
                     {almanacRow(QStringLiteral("a"), 7), almanacRow(QStringLiteral("b"), 6)})),
                 expected);
    }

    void muhurthaFieldsKeepCommasQuotesAndSinhala() {
        // Three cases in one row: the comma in column 7 stays inside its quotes, the absent column
        // 14 becomes an empty field, and each quote inside column 16 is doubled, so Suba "Kshipra"
        // ends in three quotes, two for the text and one that closes the field.
        MuhurthaResultRowDto row = muhurthaRow();
        row.nakshatraText = QStringLiteral("අස්විද, පුර");
        row.specialStatusText = QStringLiteral("Suba \"Kshipra\"");
        row.dagdaText = std::nullopt;
        const QByteArray line =
            QStringLiteral("\"m1\",\"m2\",\"m3\",\"m4\",\"m5\",\"m6\",\"අස්විද, පුර\",\"m8\",\"m9\","
                           "\"m10\",\"m11\",\"m12\",\"m13\",\"\",\"m15\",\"Suba \"\"Kshipra\"\"\"\n")
                .toUtf8();
        QCOMPARE(saved(LithaCsv::muhurtha({row})), bom + muhurthaHeader + line);
    }

    // A spreadsheet runs a cell that begins with =, +, -, @, a tab or a carriage return as a formula,
    // quoted or not: such a server text is written with a leading apostrophe. A plain number stays one.
    void cellsASpreadsheetWouldRunAreWrittenAsText_data() {
        // `cell` is the raw text given to the export; `field` is what the file must hold, with the
        // enclosing quotes included.
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("field");
        QTest::newRow("a formula") << "=HYPERLINK(\"http://x.test\")" << "\"'=HYPERLINK(\"\"http://x.test\"\")\"";
        QTest::newRow("a plus") << "+Suba" << "\"'+Suba\"";
        QTest::newRow("a minus before text") << "-2 ghati" << "\"'-2 ghati\"";
        QTest::newRow("an at sign") << "@SUM(A1)" << "\"'@SUM(A1)\"";
        QTest::newRow("a tab") << "\tSuba" << "\"'\tSuba\"";
        QTest::newRow("a carriage return") << "\rSuba" << "\"'\rSuba\"";
        // The leading sign alone does not decide: -12.5 reads as a number as a whole and is kept,
        // while "-2 ghati" above has text after the number and gets the apostrophe.
        QTest::newRow("a negative number stays a number") << "-12.5" << "\"-12.5\"";
        QTest::newRow("a signed exponent stays a number") << "+1.5e3" << "\"+1.5e3\"";
        QTest::newRow("a sign later in the text is harmless") << "Suba = good" << "\"Suba = good\"";
    }
    void cellsASpreadsheetWouldRunAreWrittenAsText() {
        QFETCH(QString, cell);
        QFETCH(QString, field);
        // The cell under test sits in the middle, so the unchanged neighbours a3 and a5 show that
        // the separators around it are intact.
        LithaAlmanacRowDto row = almanacRow(QStringLiteral("a"), 7);
        row.col4 = cell;
        const QByteArray expected = bom + "Col1,Col2,Col3,Col4,Col5,Col6,Col7\n\"a1\",\"a2\",\"a3\"," +
                                    field.toUtf8() + ",\"a5\",\"a6\",\"a7\"\n";
        QCOMPARE(saved(LithaCsv::almanac({row})), expected);
    }

    void emptyListsGiveTheHeaderAlone() {
        QCOMPARE(saved(LithaCsv::muhurtha({})), bom + muhurthaHeader);
        QCOMPARE(saved(LithaCsv::almanac({})), bom + QByteArray("Col1,Col2,Col3,Col4,Col5,Col6,Col7\n"));
    }

    // The file the user chose to replace stays as it was when the new one cannot be written whole.
    void aFailedWriteKeepsTheFileItWouldReplace_data() {
        QTest::addColumn<bool>("sizeLimited");
        QTest::newRow("full disk") << true;
        // Permissions do not stop root.
        if (geteuid() != 0)
            QTest::newRow("folder without write permission") << false;
    }
    void aFailedWriteKeepsTheFileItWouldReplace() {
        QFETCH(bool, sizeLimited);
        const QString folder = test::scratchFolder();
        const QString path = folder + QStringLiteral("/Muhurtha_Intervals.csv");
        const QByteArray before = bom + muhurthaHeader + "\"old\"\n";
        QVERIFY(SettingsFolder::write(path, before));
        // Far more than fits: the limit below is the size of the old file, which leaves 6 bytes
        // after the mark and the header, while 200 rows of 87 bytes need 17,400.
        QList<MuhurthaResultRowDto> rows(200, muhurthaRow());
        std::optional<QString> error;
        if (sizeLimited) {
            // The limit object goes out of scope at the end of this block, before the file is read
            // back.
            test::FileSizeLimit limit(before.size());
            error = LithaCsv::save(path, LithaCsv::muhurtha(rows));
        } else {
            // Without write permission no file can be created or renamed in the folder. It is
            // given back before the first check, because a failing QVERIFY leaves the function at
            // once and would skip it.
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            error = LithaCsv::save(path, LithaCsv::muhurtha(rows));
            QFile::setPermissions(folder,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QVERIFY(error);
        QVERIFY2(error->contains(path), qPrintable(*error));
        QCOMPARE(SettingsFolder::read(path), before);
        // The old file must also be the sole one listed, so a partly written file left beside it
        // under another visible name fails the test.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Muhurtha_Intervals.csv")});
    }
};

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// after it.
NV_TEST_CLASS(LithaCsvTest)
#include "LithaCsvTest.moc"
