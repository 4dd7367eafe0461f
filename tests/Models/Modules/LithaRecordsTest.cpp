/*
 * Checks the JSON form of the almanac and muhurtha records and of the search options. Fixture
 * files must come back byte for byte after a read and a write, while inline texts cover absent
 * members, explicit nulls, rejected values and members that are computed and not read. fixture
 * trims the whitespace around the file's text, so a final newline does not count in those
 * comparisons.
 */
#include "NvTest.h"

#include "Models/Litha/LithaAlmanacRowDto.h"
#include "Models/Litha/MuhurthaResultRowDto.h"
#include "Models/Litha/MuhurthaSearchOptions.h"
#include "ModuleWire.h"

using namespace nv;
using namespace modtest;

class LithaRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void goldenFixturesRoundTrip_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("almanac rows") << QStringLiteral("litha-almanac-rows.json");
        QTest::newRow("muhurtha rows") << QStringLiteral("litha-muhurtha-rows.json");
    }
    void goldenFixturesRoundTrip() {
        QFETCH(QString, file);
        const QByteArray text = fixture(file);
        // The row type is chosen by file name: a name without "almanac" is read as muhurtha rows,
        // so a fixture of a third kind needs a branch of its own.
        const QByteArray again = file.contains(u"almanac") ? roundTrip<QList<LithaAlmanacRowDto>>(text)
                                                           : roundTrip<QList<MuhurthaResultRowDto>>(text);
        QCOMPARE(again, text);
    }

    void almanacFixtureReadsItsMembers() {
        const auto rows =
            CalcWire::decode<QList<LithaAlmanacRowDto>>(fixture(QStringLiteral("litha-almanac-rows.json")));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].momentLocal, *DateTime::fromParts(2024, 3, 5, 6, 21));
        QCOMPARE(rows[0].col3, QString::fromUtf16(u"\u0DC3\u0DCA\u0DC0\u0DCF\u0DAD\u0DD2"));
        // An empty column is present and empty, which differs from an unset one: an unset optional
        // would not equal an empty QString.
        QCOMPARE(rows[1].col7, QString());
    }

    // Absent columns do not share one default: 2 to 4 stay unset and are written as null, while 5
    // to 7 become empty strings and are written as "". A date without a time reads as midnight.
    void almanacRowAbsentColumns() {
        const auto row = CalcWire::decode<LithaAlmanacRowDto>(R"({"momentLocal":"2024-03-05","col1":"a"})");
        QCOMPARE(row.col1, QStringLiteral("a"));
        QVERIFY(!row.col2 && !row.col3 && !row.col4);
        QVERIFY(row.col5 && row.col5->isEmpty() && row.col6 && row.col7);
        QCOMPARE(wire(row), QStringLiteral(R"({"momentLocal":"2024-03-05T00:00:00","col1":"a","col2":null,)"
                                           R"("col3":null,"col4":null,"col5":"","col6":"","col7":""})"));

        // The default applies only when the member is missing. An explicit null overrides it, even
        // for a column whose default is an empty string.
        const auto nulled = CalcWire::decode<LithaAlmanacRowDto>(R"({"col6":null})");
        QVERIFY2(!nulled.col6, "an explicit null is not replaced by the default");
        QVERIFY(!nulled.col1);
    }

    void searchOptionsDefaults() {
        const auto options = CalcWire::decode<MuhurthaSearchOptions>(
            R"({"startLocalDateTime":"2024-03-05T00:00:00","endLocalDateTime":"2024-03-12T00:00:00",)"
            R"("latitude":6.9,"longitude":79.85,"timeZoneHours":5.5})");
        QCOMPARE(options.dinaThithiMethod, 1);
        QVERIFY(options.filterBySrudhi);
        QVERIFY(!options.selectedSrudhiCodes);
        QVERIFY(options.removeVishaKarana && options.removeVishaYoga && options.removeDagdaThithi);
        QVERIFY(!options.showHora);
        QCOMPARE(options.specialPurpose, SpecialNakathType::None);
        // The right side sets only the five members present in the text, so equality shows that
        // reading fills in the same defaults as constructing the record.
        QCOMPARE(options, (MuhurthaSearchOptions{*DateTime::fromParts(2024, 3, 5),
                                                 *DateTime::fromParts(2024, 3, 12), 6.9, 79.85, 5.5}));
        QVERIFY(wire(options).contains(QStringLiteral(R"("selectedSrudhiCodes":null,)")));
    }

    // An empty error means the text must read and give the listed codes. "*" means the read must
    // fail with whatever message, and other text must match the message exactly.
    void srudhiCodesAndSpecialPurpose_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("repeated code counts once")
            << QByteArray(R"({"selectedSrudhiCodes":[1,2,3,3]})") << QString() << QList<int>{1, 2, 3};
        QTest::newRow("codes as a string")
            << QByteArray(R"({"selectedSrudhiCodes":"1,2,3"})")
            << QStringLiteral("Expected an array of integers.") << QList<int>{};
        QTest::newRow("fractional code")
            << QByteArray(R"({"selectedSrudhiCodes":[1.5]})") << QStringLiteral("*") << QList<int>{};
        QTest::newRow("purpose by name")
            << QByteArray(R"({"specialPurpose":"Marriage"})") << QStringLiteral("*") << QList<int>{};
    }
    void srudhiCodesAndSpecialPurpose() {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        QFETCH(QList<int>, codes);
        const auto failure = readError<MuhurthaSearchOptions>(text);
        if (error.isEmpty()) {
            // Checked first so that a failed read ends the test here, before the decode below
            // could throw out of the slot.
            QVERIFY(!failure);
            const auto options = CalcWire::decode<MuhurthaSearchOptions>(text);
            // The codes are copied to a list and sorted because the test does not rely on the
            // order in which the container yields them. [1,2,3,3] must come out as 1, 2, 3.
            QList<int> read(options.selectedSrudhiCodes->begin(), options.selectedSrudhiCodes->end());
            std::sort(read.begin(), read.end());
            QCOMPARE(read, codes);
        } else {
            QVERIFY(failure);
            if (error != u"*")
                QCOMPARE(*failure, error);
        }
    }

    void specialPurposeAsNumber() {
        // The same purpose is rejected when given by name, so the enum travels as its number: 6 is
        // Marriage.
        QCOMPARE(CalcWire::decode<MuhurthaSearchOptions>(R"({"specialPurpose":6})").specialPurpose,
                 SpecialNakathType::Marriage);
    }

    void durationHoursIsComputed_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<double>("hours");
        // Julian dates count days, so the difference is multiplied by 24: (10.5 - 10.25) * 24 = 6.
        // With the ends swapped the result is -6; it is neither clamped to zero nor made positive.
        QTest::newRow("a quarter day") << 10.25 << 10.5 << 6.0;
        QTest::newRow("end before start") << 10.5 << 10.25 << -6.0;
    }
    void durationHoursIsComputed() {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(double, hours);
        // The text claims 99 hours, a value that fits neither row. The result must come from the
        // start and end alone, so the stored duration is ignored on reading.
        const QByteArray text = QStringLiteral(R"({"startJdUt":%1,"endJdUt":%2,"durationHours":99})")
                                    .arg(start)
                                    .arg(end)
                                    .toUtf8();
        const auto interval = CalcWire::decode<MuhurthaInterval>(text);
        QCOMPARE(interval.durationHours(), hours);
        QCOMPARE(interval.dayIndex + interval.dagdaFlag + interval.horaPlanet, 0);
        // On writing, the computed duration is added as the last member, replacing the 99 that was
        // read.
        QVERIFY(wire(interval).endsWith(QStringLiteral(R"("dagdaFlag":0,"durationHours":%1})").arg(hours)));
    }

    void resultRowWithoutInterval() {
        const auto row = CalcWire::decode<MuhurthaResultRowDto>(R"({"startDateText":"x"})");
        QVERIFY(!row.rawInterval);
        // A missing interval is written as an explicit null, so the member is present in the text
        // either way.
        QVERIFY(wire(row).endsWith(QStringLiteral(R"("rawInterval":null})")));
    }

    void rowsDifferingInOneIntervalCodeDiffer() {
        MuhurthaResultRowDto a;
        // Only the first two members are given; the rest take their defaults. Copying the row
        // copies the interval, so the change to b below leaves a as it was.
        a.rawInterval = MuhurthaInterval{1, 2};
        MuhurthaResultRowDto b = a;
        QCOMPARE(a, b);
        b.rawInterval->yoga = 3;
        QVERIFY(a != b);
    }
};

NV_TEST_CLASS(LithaRecordsTest)
#include "LithaRecordsTest.moc"
