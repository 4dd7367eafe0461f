/*
 * Checks how birth data is written to a text file and read back. Saving writes one fixed layout, a
 * section with key lines, while loading also accepts two plain layouts without a section, one by
 * calendar date and one by Julian day. The table of layouts turns each loaded result into one text
 * line with describe and compares that. Loading ends in a result, in none when the content makes
 * no chart, or in an exception when a sectioned file has a bad number or was cut off.
 */
#include "NvTest.h"

#include "Services/Horoscope/HoroscopeFileManager.h"
#include "Services/Localization/LocalizationService.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

#include <sys/stat.h>

using nv::DateTime;
using nv::HoroscopeFileManager;
using nv::HoroscopeFileMetadata;
using nv::HoroscopeFileResult;
using nv::TathKalaCalculationRequest;

namespace {

// The static counter gives each call a new name, so rows do not overwrite one another. The QFile
// closes on return, which flushes the bytes before the caller loads the path.
QString writeScratch(const QByteArray& bytes) {
    static int n = 0;
    const QString path = nv::test::scratchFolder() + QStringLiteral("/file%1.vrhf").arg(++n);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the scratch file");
    return path;
}

// An unreadable file gives empty bytes, the same as an empty file, so a caller needs another check
// to tell them apart.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

DateTime moment(const char* iso) {
    return *DateTime::parseIso(iso);
}

// Equal to the given number of decimals: no further apart than half the last place.
bool sameTo(double actual, double expected, int decimals) {
    // For 6 decimals the limit is 0.0000005: 6.92707861 is stored as 6.927079, a distance of
    // 0.00000039. The 1e-12 absorbs arithmetic error when the distance is right at the limit.
    return std::fabs(actual - expected) <= 0.5 * std::pow(10.0, -decimals) + 1e-12;
}

// One line per result, so each row of a table states everything the reader produced.
QString describe(const std::optional<HoroscopeFileResult>& result) {
    if (!result)
        return QStringLiteral("none");
    const auto number = [](double v) { return QString::number(v, 'g', 12); };
    const TathKalaCalculationRequest& r = result->request;
    const HoroscopeFileMetadata& m = result->metadata;
    // The numbers are zone, latitude and longitude, in that order. A missing text shows as <null>,
    // so rows that end in five bare bars expect empty strings, not nulls.
    return QStringList{r.targetDateTime.toIsoString(),
                       number(r.timeZoneDifference),
                       number(r.temporaryLatitude),
                       number(r.temporaryLongitude),
                       m.userName.value_or(QStringLiteral("<null>")),
                       m.isMale ? QStringLiteral("male") : QStringLiteral("female"),
                       m.country.value_or(QStringLiteral("<null>")),
                       m.prov.value_or(QStringLiteral("<null>")),
                       m.placeE.value_or(QStringLiteral("<null>")),
                       m.placeS.value_or(QStringLiteral("<null>")),
                       m.info.value_or(QStringLiteral("<null>"))}
        .join(QLatin1Char('|'));
}

// These values have to agree with the colombo.vrhf fixture: one test compares saved bytes with
// that file, another compares what it loads with them.
TathKalaCalculationRequest colomboRequest() {
    TathKalaCalculationRequest request;
    request.targetDateTime = moment("1985-07-14T06:45:30");
    request.timeZoneDifference = 5.5;
    request.temporaryLatitude = 6.927079;
    request.temporaryLongitude = 79.861244;
    return request;
}

// The notes hold a line break and a backslash, the two things the Info line has to escape, and
// placeS has letters outside ASCII.
HoroscopeFileMetadata colomboPerson() {
    HoroscopeFileMetadata person;
    person.userName = QStringLiteral("Nimal Perera");
    person.isMale = true;
    person.country = QStringLiteral("Sri Lanka");
    person.prov = QStringLiteral("Western");
    person.placeE = QStringLiteral("Colombo");
    person.placeS = QStringLiteral("කොළඹ");
    person.info = QStringLiteral("Born at the Castle Street hospital.\nFirst son; notes kept in C:\\Charts.");
    return person;
}

// 1990-01-01 10:30:59 of the local clock.
const QByteArray jd = "2447892.9381828704";
// The keys every written file has besides Date.
const QByteArray place = "GMT=0\nLat=0\nLon=0\n";

} // namespace

class HoroscopeFileManagerTest : public QObject {
    Q_OBJECT
private slots:
    // The language is global and some rows switch it, so English is restored after each test.
    void cleanup() { nv::LocalizationService::apply(QStringLiteral("en")); }

    void writesTheExactForm_data() {
        QTest::addColumn<QString>("culture");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Sinhala writes the same numbers") << QStringLiteral("si-LK");
    }
    // A culture can change how numbers are written, so both languages must produce the same bytes.
    // The byte-order mark check also fails on empty bytes, so an unwritten file and an unreadable
    // fixture cannot pass as equal.
    void writesTheExactForm() {
        QFETCH(QString, culture);
        nv::LocalizationService::apply(culture);
        const QString path = nv::test::scratchFolder() + QStringLiteral("/colombo.vrhf");
        HoroscopeFileManager::save(path, colomboRequest(), colomboPerson());

        const QByteArray bytes = readBytes(path);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.endsWith('\n'));
        QVERIFY(!bytes.contains('\r'));
        QCOMPARE(bytes, readBytes(nv::test::dataPath(QStringLiteral("horoscope/colombo.vrhf"))));
    }

    void readsTheColomboFixture() {
        const auto loaded =
            HoroscopeFileManager::load(nv::test::dataPath(QStringLiteral("horoscope/colombo.vrhf")));
        QVERIFY(loaded);
        QCOMPARE(*loaded, (HoroscopeFileResult{colomboRequest(), colomboPerson()}));
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("when");
        QTest::addColumn<double>("zone");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("notesBack");
        // Seconds are cut, not rounded: 30.4567 comes back as 30. The longitude 79.86124349 is
        // stored as 79.861243, which is 0.00000049 away and just inside the limit.
        QTest::newRow("Colombo, fraction of a second dropped")
            << "1985-07-14T06:45:30.4567" << 5.5 << 6.92707861 << 79.86124349 << ""
            << "";
        QTest::newRow("south and west of Greenwich")
            << "1969-07-20T20:17:40" << -3.75 << -33.4489031 << -70.6692655 << "x"
            << "x";
        // Both coordinates round to 0 at six decimals, which is still within half of the last
        // place.
        QTest::newRow("last second of a leap day")
            << "2000-02-29T23:59:59" << 6.5 << 0.0000004 << -0.0000004 << ""
            << "";
        QTest::newRow("first moment of the calendar") << "0001-01-01T00:00:00" << 0.0 << 90.0 << 180.0 << ""
                                                      << "";
        QTest::newRow("last second of the calendar") << "9999-12-31T23:59:59" << 14.0 << -90.0 << -180.0 << ""
                                                     << "";
        // CR LF becomes one line feed and a lone CR also becomes one, so the notes come back with
        // line feeds alone.
        QTest::newRow("notes lose carriage returns")
            << "2010-06-01T12:00:00" << 5.5 << 7.0 << 80.0 << "one\r\ntwo\rthree\nfour"
            << "one\ntwo\nthree\nfour";
        // The text has a typed backslash followed by n, which must not turn into a line break on
        // reading, and it ends with a single backslash.
        QTest::newRow("notes keep backslashes and escapes as typed")
            << "2010-06-01T12:00:00" << 5.5 << 7.0 << 80.0 << "C:\\new\\n \\\\ end\\"
            << "C:\\new\\n \\\\ end\\";
    }
    void roundTrip() {
        QFETCH(QString, when);
        QFETCH(double, zone);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, notes);
        QFETCH(QString, notesBack);
        TathKalaCalculationRequest request;
        request.targetDateTime = *DateTime::parseIso(when.toStdString());
        request.timeZoneDifference = zone;
        request.temporaryLatitude = latitude;
        request.temporaryLongitude = longitude;
        // Both are set to something other than the values expected after loading, so the checks
        // below show that they were not stored.
        request.sunriseFlags = 3;
        request.isNatal = true;
        HoroscopeFileMetadata person = colomboPerson();
        // A file without a Sex line reads as male, so a lost line would go unnoticed if the person
        // were male.
        person.isMale = false;
        person.info = notes;

        const QString path = nv::test::scratchFolder() + QStringLiteral("/trip.vrhf");
        HoroscopeFileManager::save(path, request, person);
        const auto loaded = HoroscopeFileManager::load(path);
        QVERIFY(loaded);
        // Taking off the fraction's ticks gives the whole second at or before the moment, which is
        // what the file keeps.
        const DateTime wholeSecond(request.targetDateTime.ticks() - request.targetDateTime.fractionTicks(),
                                   DateTime::Kind::Unspecified);
        QCOMPARE(loaded->request.targetDateTime.toIsoString(), wholeSecond.toIsoString());
        QVERIFY(sameTo(loaded->request.timeZoneDifference, zone, 2));
        QVERIFY(sameTo(loaded->request.temporaryLatitude, latitude, 6));
        QVERIFY(sameTo(loaded->request.temporaryLongitude, longitude, 6));
        // A file holds birth data only: the request comes back plain.
        QCOMPARE(loaded->request.sunriseFlags, 0);
        QCOMPARE(loaded->request.isNatal, false);
        person.info = notesBack;
        QCOMPARE(loaded->metadata, person);
    }

    // Line breaks are removed, not replaced, so Nimal, a break and Date=1 become the single value
    // NimalDate=1. Left in, the extra Date line would come after the real one and win.
    void singleLineFieldsCannotInjectKeys() {
        HoroscopeFileMetadata person;
        person.userName = QStringLiteral("Nimal\nDate=1");
        person.country = QStringLiteral("Sri\r\nLanka");
        person.prov = QStringLiteral("West\rern");
        person.placeE = QStringLiteral("Colombo\n[Other]");
        person.placeS = QStringLiteral("කොළඹ\n");
        const QString path = nv::test::scratchFolder() + QStringLiteral("/inject.vrhf");
        HoroscopeFileManager::save(path, colomboRequest(), person);

        // One section line plus 13 key lines, from Date to Info, each with one line feed; a break
        // left in a value would raise the count.
        QCOMPARE(readBytes(path).count('\n'), 14);
        const auto loaded = HoroscopeFileManager::load(path);
        QVERIFY(loaded);
        QCOMPARE(loaded->request.targetDateTime, colomboRequest().targetDateTime);
        QCOMPARE(*loaded->metadata.userName, QStringLiteral("NimalDate=1"));
        QCOMPARE(*loaded->metadata.country, QStringLiteral("SriLanka"));
        QCOMPARE(*loaded->metadata.prov, QStringLiteral("Western"));
        QCOMPARE(*loaded->metadata.placeE, QStringLiteral("Colombo[Other]"));
        QCOMPARE(*loaded->metadata.placeS, QStringLiteral("කොළඹ"));
    }

    void reads_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        const QString when = QStringLiteral("1990-01-01T10:30:59");
        const auto row = [&](const char* name, const QByteArray& content, const QString& expected) {
            QTest::newRow(name) << content << expected;
        };
        // In the file the notes hold backslash n and a doubled backslash; they read back as a line
        // break and a single backslash.
        row("the written form, byte-order mark skipped",
            "\xEF\xBB\xBF[Default]\nDate=" + jd +
                "\nGMT=5.50\nST=0\nLat=6.927079\nLon=79.861244\nAlt=0\nUser=Nimal\nSex=True\nCountry=Sri "
                "Lanka\nProv=Western\nPlaceE=Colombo\nPlaceS=කොළඹ\nInfo=a\\nb\\\\c\n",
            when + "|5.5|6.927079|79.861244|Nimal|male|Sri Lanka|Western|Colombo|කොළඹ|a\nb\\c");
        row("keys ignore case under a section of any name",
            "[Person]\ndate=" + jd + "\ngmt=-3.5\nLAT=-33.5\nlOn=-70.25\nuser=Ana\nsEx=false\n",
            when + "|-3.5|-33.5|-70.25|Ana|female|||||");
        row("keys of several sections go into one map", "[A]\nDate=" + jd + "\n[B]\nUser=Ben\n" + place,
            when + "|0|0|0|Ben|male|||||");
        row("a key line before the first section is ignored",
            "User=Early\nGMT=9\n[Default]\nDate=" + jd + "\n" + place, when + "|0|0|0||male|||||");
        // The section header decides the layout. These 12 lines would be enough for the calendar
        // layout, but the file is read by its keys and has no Date.
        row("a section without Date gives none, even with 11 lines",
            "[Default]\nUser=X\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n", "none");
        row("Sex true in any case is male", "[Default]\n" + place + "Date=" + jd + "\nSex=tRuE\n",
            when + "|0|0|0||male|||||");
        row("Sex 1 is female", "[Default]\n" + place + "Date=" + jd + "\nSex=1\n",
            when + "|0|0|0||female|||||");
        // In a section just the word true, in any case, means male; the calendar layout further
        // down accepts Male as well.
        row("Sex Male is female", "[Default]\n" + place + "Date=" + jd + "\nSex=Male\n",
            when + "|0|0|0||female|||||");
        row("a value keeps everything after the first =",
            "[Default]\n" + place + "Date=" + jd + "\nInfo=a=b\n",
            when + "|0|0|0||male|||||a=b");
        row("the later of two User lines wins",
            "[Default]\n" + place + "User=First\nDate=" + jd + "\nUser=Second\n",
            when + "|0|0|0|Second|male|||||");
        row("blanks around lines, keys and values are dropped",
            "  [Default]  \n\n  Date =  " + jd + "  \n User =  Padded Name \nnot a key line\n" + place,
            when + "|0|0|0|Padded Name|male|||||");
        row("CR and CR LF end lines too", "[Default]\rDate=" + jd + "\r\nUser=Cr\rGMT=0\rLat=0\rLon=0\r",
            when + "|0|0|0|Cr|male|||||");
        // Commas are dropped even where they do not part groups of three, so 1,50.25 reads as
        // 150.25, and 1.5e1 is 15.
        row("numbers with sign, group separators and exponent",
            "[Default]\nDate=" + jd + "\nGMT=+5.5\nLat=1.5e1\nLon=1,50.25\n",
            when + "|5.5|15|150.25||male|||||");
        // The fraction .4999953704 lies 0.0000046296 days before midnight, about 0.4 seconds. That
        // is 23:59:59.6 on 30 April, which rounds up to the start of 1 May.
        row("within half a second of midnight is the next day",
            "[Default]\nDate=2452030.4999953704\n" + place, "2001-05-01T00:00:00|0|0|0||male|||||");
        row("the ranges' ends are inside", "[Default]\nDate=" + jd + "\nGMT=-14\nLat=90\nLon=-180\n",
            when + "|-14|90|-180||male|||||");
        // Saving writes Info last, so an Info line without its line end is accepted. The next row
        // shows that a file without Info passes when its last line is ended; a file with neither
        // throws, as badIniValuesThrow checks.
        row("a last line without its line end that is the Info line",
            "[Default]\nDate=" + jd + "\n" + place + "User=Nimal\nInfo=a\\nb", when + "|0|0|0|Nimal|male|||||a\nb");
        row("a last line with its line end, without Info", "[Default]\nDate=" + jd + "\n" + place + "User=Nimal\n",
            when + "|0|0|0|Nimal|male|||||");

        const QByteArray calendar = "\n1975\n11\n2\n18\n20\n15\n7.290572\n80.633728\n5.5\n";
        row("calendar layout", "Kamala Silva\nFemale" + calendar + "anything after line 11\n",
            "1975-11-02T18:20:15|5.5|7.290572|80.633728|Kamala Silva|female|||||");
        row("calendar layout: name trimmed, Male in any case with blanks", "  Kamal \n  mALE " + calendar,
            "1975-11-02T18:20:15|5.5|7.290572|80.633728|Kamal|male|||||");
        row("calendar layout: True is male", "K\nTrue" + calendar,
            "1975-11-02T18:20:15|5.5|7.290572|80.633728|K|male|||||");
        // Month 13 becomes 12, hour 25 becomes 23, minute 75 becomes 59 and second -3 becomes 0.
        row("calendar layout clamps every part but the year",
            "K\nF\n2000\n13\n 2 \n25\n75\n-3\n0\n0\n0\n", "2000-12-02T23:59:00|0|0|0|K|female|||||");
        // Clamping does not adjust the day to the month: April has 30 days, so no date can be
        // formed and there is no result.
        row("calendar layout: 31 April gives none", "K\nF\n2001\n4\n31\n1\n1\n1\n0\n0\n0\n", "none");
        row("calendar layout: a year of abc gives none", "K\nF\nabc\n4\n3\n1\n1\n1\n0\n0\n0\n", "none");
        // A blank line keeps its place in the count: the empty second line is the sex, and the
        // empty tenth is the longitude, which then has no number.
        row("calendar layout: blank lines count, a blank number gives none",
            "K\n\n2001\n4\n3\n1\n1\n1\n0\n\n0\n", "none");

        // The lines are Julian day, zone, latitude, longitude and one that is skipped; name and
        // sex may follow.
        const QByteArray julian = jd + "\n5.5\n6.9\n79.8\nignored\n";
        // The day fraction stands for 10:30:59 and the result is 10:30:00, so this layout keeps
        // whole minutes where a section keeps the seconds.
        row("Julian-day layout of 5 lines: Unknown, male, seconds dropped", julian,
            "1990-01-01T10:30:00|5.5|6.9|79.8|Unknown|male|||||");
        // Nothing is trimmed here: the name keeps its blanks, and True with a blank before it does
        // not count as true, hence female.
        row("Julian-day layout: name as it stands, sex True only without blanks", julian + " Sunil \n True\n",
            "1990-01-01T10:30:00|5.5|6.9|79.8| Sunil |female|||||");
        row("Julian-day layout: true in any case is male", julian + "Sunil\ntrue\n",
            "1990-01-01T10:30:00|5.5|6.9|79.8|Sunil|male|||||");
        row("Julian-day layout of 6 lines is male", julian + "Sunil\n",
            "1990-01-01T10:30:00|5.5|6.9|79.8|Sunil|male|||||");
        row("Julian-day layout: a bad number gives none", "x\n5.5\n6.9\n79.8\n0\n", "none");
        row("Julian-day layout: a Julian day past the calendar gives none", "1e300\n5.5\n6.9\n79.8\n0\n",
            "none");
        row("4 lines without a section give none", "2447892.9\n5.5\n6.9\n79.8\n", "none");
        row("an empty file gives none", "", "none");
    }
    // The scratch files end in .vrhf whatever their layout, so the content alone has to decide how
    // a file is read.
    void reads() {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        QCOMPARE(describe(HoroscopeFileManager::load(writeScratch(content))), expected);
    }

    void readsTheOlderFixtures() {
        QCOMPARE(describe(HoroscopeFileManager::load(
                     nv::test::dataPath(QStringLiteral("horoscope/older-calendar.txt")))),
                 QStringLiteral("1975-11-02T18:20:15|5.5|7.290572|80.633728|Kamala Silva|female|||||"));
        // The blank after Fernando is expected, because the Julian-day layout keeps the name as it
        // stands.
        QCOMPARE(describe(HoroscopeFileManager::load(
                     nv::test::dataPath(QStringLiteral("horoscope/older-julian.txt")))),
                 QStringLiteral("1962-05-08T03:05:00|5.5|6.053519|80.220978|Sunil Fernando |male|||||"));
    }

    void missingFileGivesNone() {
        QVERIFY(!HoroscopeFileManager::load(nv::test::scratchFolder() + QStringLiteral("/absent.vrhf")));
        QVERIFY(!HoroscopeFileManager::load(nv::test::scratchFolder()));
        // A pipe picked under "All Files" would block the window waiting for a writer.
        const QString pipe = nv::test::scratchFolder() + QStringLiteral("/pipe.vrhf");
        // mkfifo fails when the path already exists, so the scratch folder must not hold an
        // earlier pipe. If load opened this one for reading, the test would hang instead of
        // failing.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(!HoroscopeFileManager::load(pipe));
    }

    // In a section, a number that is present but bad throws with its key and text, whereas the
    // plain layouts give none for the same mistake.
    void badIniValuesThrow_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("Date of abc") << QByteArray("[Default]\nDate=abc\n")
                                     << "The value \"abc\" of \"Date\" is not a number.";
        QTest::newRow("empty GMT") << QByteArray("[Default]\nDate=" + jd + "\nGMT=\n")
                                   << "The value \"\" of \"GMT\" is not a number.";
        QTest::newRow("Lat of NaN") << QByteArray("[Default]\nDate=" + jd + "\nLat=NaN\n")
                                    << "The value \"NaN\" of \"Lat\" is not a number.";
        // A file cut off part-way once loaded what came before the cut, with its numbers cut short.
        const QByteArray whole = "[Default]\nDate=" + jd + "\nGMT=5.50\nST=0\nLat=6.927079\nLon=79.861244\n";
        // Five bytes less leave Lon=79.86, a valid number for the wrong place, so the missing line
        // end is what gives the cut away.
        QTest::newRow("cut inside the longitude") << whole.left(whole.size() - 5)
                                                  << "%1 was cut off: it ends part-way through its last section.";
        // The numbers are complete here, but the last line is neither ended nor an Info line, so
        // the file is still refused.
        QTest::newRow("cut inside a name, after the place") << whole + "User=Nim"
                                                            << "%1 was cut off: it ends part-way through its last section.";
    }
    void badIniValuesThrow() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = writeScratch(content);
        try {
            (void)HoroscopeFileManager::load(path);
            QFAIL("load did not throw");
        } catch (const std::runtime_error& error) {
            // writeScratch numbers its files, so the name can be put into the expected text only
            // now.
            QCOMPARE(QString::fromUtf8(error.what()), message.replace(QStringLiteral("%1"), QFileInfo(path).fileName()));
        }
    }

    void saveToAMissingFolderFails() {
        const QString missingFolder = nv::test::scratchFolder() + QStringLiteral("/no/such/folder/x.vrhf");
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error, HoroscopeFileManager::save(missingFolder, colomboRequest(), colomboPerson()));
        QVERIFY(!QFile::exists(missingFolder));
    }

    // Save refuses what load would refuse, so a file it writes always opens again.
    void refusedSaveKeepsTheOldFile_data() {
        QTest::addColumn<double>("zone");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("message");
        // NaN compares false with either bound, so a plain test for below or above the range would
        // let it through; it has a message of its own.
        QTest::newRow("latitude not a number")
            << 5.5 << std::nan("") << 79.8 << "The latitude is not a number and cannot be saved.";
        QTest::newRow("latitude 1e300")
            << 5.5 << 1e300 << 79.8 << "The latitude 1e+300 is outside -90 to 90 and cannot be saved.";
        // Reading drops commas as group separators, so 6,927079 meant as 6.927079 turns into
        // 6927079, and the range check stops it.
        QTest::newRow("latitude read from 6,927079")
            << 5.5 << 6927079.0 << 79.8 << "The latitude 6927079 is outside -90 to 90 and cannot be saved.";
        QTest::newRow("longitude just past 180")
            << 5.5 << 6.9 << -180.5 << "The longitude -180.5 is outside -180 to 180 and cannot be saved.";
        QTest::newRow("zone 1e10 hours")
            << 1e10 << 6.9 << 79.8 << "The time zone 1e+10 is outside -14 to 14 and cannot be saved.";
    }
    void refusedSaveKeepsTheOldFile() {
        QFETCH(double, zone);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, message);
        // The file has content beforehand to show the order inside save: the values have to be
        // checked before the old content is touched, or a refused save would already have lost it.
        const QString path = writeScratch("good data");
        TathKalaCalculationRequest request = colomboRequest();
        request.timeZoneDifference = zone;
        request.temporaryLatitude = latitude;
        request.temporaryLongitude = longitude;
        try {
            HoroscopeFileManager::save(path, request, colomboPerson());
            QFAIL("save did not refuse");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
        QCOMPARE(readBytes(path), QByteArray("good data"));
    }

    void escapeInfo_data() {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("back");
        QTest::newRow("a single backslash is doubled") << "a\\b"
                                                       << "a\\\\b"
                                                       << "a\\b";
        QTest::newRow("two lines join with backslash n") << "one\ntwo"
                                                         << "one\\ntwo"
                                                         << "one\ntwo";
        // CR LF counts as one break, not two. The text does not return as typed, which is why the
        // expected text after reading has a column of its own.
        QTest::newRow("CR LF and CR are line breaks") << "a\r\nb\rc"
                                                      << "a\\nb\\nc"
                                                      << "a\nb\nc";
        // A typed backslash and n are written as two backslashes and n. A reader that replaced
        // backslash n first would find it in the last two characters and wrongly make a line
        // break.
        QTest::newRow("a typed backslash n stays distinct") << "\\n"
                                                            << "\\\\n"
                                                            << "\\n";
    }
    void escapeInfo() {
        QFETCH(QString, notes);
        QFETCH(QString, line);
        QFETCH(QString, back);
        QCOMPARE(HoroscopeFileManager::escapeInfo(notes), line);
        QCOMPARE(HoroscopeFileManager::unescapeInfo(line), back);
    }

    void unescapeInfoKeepsUnknownEscapes_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("notes");
        QTest::newRow("a backslash at the end stays") << "end\\"
                                                      << "end\\";
        QTest::newRow("backslash t stays two characters") << "a\\tb"
                                                          << "a\\tb";
        // The characters are three backslashes, n and one more backslash. The first pair gives a
        // backslash, the next a line break, and the last has no partner and stays.
        QTest::newRow("pairs are consumed left to right") << "\\\\\\n\\"
                                                          << "\\\n\\";
    }
    void unescapeInfoKeepsUnknownEscapes() {
        QFETCH(QString, line);
        QFETCH(QString, notes);
        QCOMPARE(HoroscopeFileManager::unescapeInfo(line), notes);
        // Missing notes give an empty text, so the Info line can still be written with nothing
        // after its equals sign.
        QCOMPARE(HoroscopeFileManager::escapeInfo(std::nullopt), QString());
    }
};

NV_TEST_CLASS(HoroscopeFileManagerTest)
#include "HoroscopeFileManagerTest.moc"
