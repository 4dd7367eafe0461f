/*
 * Checks how grid lengths are read from text and written back. A table sends each text through
 * parse, compares unit and value, then writes the length and parses that text again. Two further
 * tests cover doubles that need many digits and comma-separated lists.
 */
#include "NvTest.h"

#include "Converters/GridLength.h"

using namespace nv::ui;

class GridLengthTest : public QObject {
    Q_OBJECT
private slots:
    void readAndWrite_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read"); // the length read, as unit:value, or "none"
        QTest::addColumn<QString>("written");
        // clang-format off
        QTest::newRow("Auto") << "Auto" << "auto" << "Auto";
        QTest::newRow("auto, any case") << "auto" << "auto" << "Auto";
        QTest::newRow("AUTO with spaces") << " AUTO " << "auto" << "Auto";
        QTest::newRow("whole pixels") << "30" << "px:30" << "30";
        QTest::newRow("fractional pixels") << "87.5" << "px:87.5" << "87.5";
        QTest::newRow("star share") << "0.8*" << "star:0.8" << "0.8*";
        QTest::newRow("bare star is one") << "*" << "star:1" << "1*";
        QTest::newRow("star of two") << "2*" << "star:2" << "2*";
        QTest::newRow("shortest form") << "1.50*" << "star:1.5" << "1.5*";
        QTest::newRow("letters") << "abc" << "none" << "";
        QTest::newRow("negative") << "-5" << "none" << "";
        QTest::newRow("two stars") << "1**" << "none" << "";
        // The comma separates the entries in parseList, so a decimal comma is refused here, not
        // read as 87 or 87.5.
        QTest::newRow("comma decimal") << "87,5" << "none" << "";
        QTest::newRow("exponent") << "1e3" << "none" << "";
        QTest::newRow("empty") << "" << "none" << "";
        // clang-format on
    }

    void readAndWrite() {
        QFETCH(QString, text);
        QFETCH(QString, read);
        QFETCH(QString, written);
        const auto length = GridLength::parse(text);
        if (read == "none") {
            QVERIFY(!length);
            return;
        }
        QVERIFY(length);
        // QString::number keeps six significant digits by default, so values in the read column
        // must fit in six. For Auto the value is not compared.
        const QString unit = length->unit == GridLength::Unit::Auto ? "auto"
                             : length->unit == GridLength::Unit::Star
                                 ? "star:" + QString::number(length->value)
                                 : "px:" + QString::number(length->value);
        QCOMPARE(unit, read);
        QCOMPARE(length->toString(), written);
        QCOMPARE(GridLength::parse(written), length);
    }

    void writtenNumbersReadBackExactly() {
        // 0.1 + 0.2 needs 17 digits to read back. 1e-7 has to be written without an exponent,
        // because parse refuses exponents.
        for (const double value : {0.1 + 0.2, 1.0 / 3.0, 123456.789, 1e-7}) {
            const GridLength star = GridLength::star(value);
            QCOMPARE(GridLength::parse(star.toString()), star);
        }
    }

    void lists() {
        QCOMPARE(GridLength::parseList(u"30,100,*"),
                 QList<GridLength>({GridLength::pixels(30), GridLength::pixels(100), GridLength::star()}));
        // One empty or unreadable entry fails the whole list; it is not skipped.
        QVERIFY(!GridLength::parseList(u"30,,*"));
        QVERIFY(!GridLength::parseList(u"30,abc"));
    }
};

NV_TEST_CLASS(GridLengthTest)
#include "GridLengthTest.moc"
