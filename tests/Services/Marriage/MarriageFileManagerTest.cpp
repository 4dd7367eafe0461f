/*
 * Checks the text file that stores a girl and a boy together, in both directions. Tests either
 * save the pair from ashaAndRavi or write bytes by hand through section and writeScratch, then
 * compare bytes, a one-line description or an error message. Loading has three outcomes: a pair,
 * none when the file is missing or holds no pair, and std::runtime_error when it is unreadable or
 * damaged. Saving throws as well, and a save that fails must leave the earlier file as it was.
 */
#include "FileSizeLimit.h"
#include "MarriageFileResultMetaType.h"
#include "NvTest.h"

#include "Services/Marriage/MarriageFileManager.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>
#include <stdexcept>


using namespace nv;
using nv::test::FileSizeLimit;

// Lets a request be a test data column.
Q_DECLARE_METATYPE(TathKalaCalculationRequest)

namespace {

QString scratchPath(const QString& name) {
    // The counter is shared by the whole run, so each call gives a new name such as "1-pair.vrhm"
    // and one test can use several files. The path is only named here, not created.
    static int n = 0;
    return test::scratchFolder() + QStringLiteral("/%1-%2").arg(++n).arg(name);
}

QString writeScratch(const QByteArray& bytes) {
    const QString path = scratchPath(QStringLiteral("pair.vrhm"));
    QFile file(path);
    // QVERIFY returns without a value and so cannot be used in a function that returns a path;
    // qFatal stops the run instead. A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the scratch file");
    return path;
}

// A file that cannot be opened reads as empty bytes.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TathKalaCalculationRequest request(int y, int mo, int d, int h, int mi, int s, double lat, double lon,
                                   double zone) {
    TathKalaCalculationRequest r;
    // The result is dereferenced without a check, so the parts must form a real date and time.
    r.targetDateTime = *DateTime::fromParts(y, mo, d, h, mi, s);
    r.temporaryLatitude = lat;
    r.temporaryLongitude = lon;
    r.timeZoneDifference = zone;
    // The reader marks both requests as natal, so the built ones match what a load gives.
    r.isNatal = true;
    return r;
}

HoroscopeFileMetadata person(const QString& name, bool isMale, const QString& prov, const QString& placeE,
                             const QString& placeS, const QString& info) {
    HoroscopeFileMetadata m;
    m.userName = name;
    m.isMale = isMale;
    m.country = QStringLiteral("Sri Lanka");
    m.prov = prov;
    m.placeE = placeE;
    m.placeS = placeS;
    m.info = info;
    return m;
}

// Holds the same data as asha-ravi.vrhm, so a change here needs the same change in that file and
// in ashaGirl and raviBoy. The pair covers Sinhala text, notes with a line break, a time with
// seconds and empty notes.
MarriageFileResult ashaAndRavi() {
    return {request(1995, 3, 14, 8, 25, 0, 7.2906, 80.6337, 5.5),
            person(QStringLiteral("Asha"), false, QStringLiteral("Central"), QStringLiteral("Kandy"),
                   QStringLiteral("මහනුවර"), QStringLiteral("Born at home\nFirst child")),
            request(1992, 11, 2, 21, 40, 30, 6.0535, 80.2210, 5.5),
            person(QStringLiteral("Ravi"), true, QStringLiteral("Southern"), QStringLiteral("Galle"),
                   QStringLiteral("ගාල්ල"), QString())};
}

// Saves under a new name each time and returns the path for reading back; an exception from the
// save goes on to the caller.
QString save(const MarriageFileResult& pair) {
    const QString path = scratchPath(QStringLiteral("saved.vrhm"));
    MarriageFileManager::save(path, pair.girlRequest, pair.girlMetadata, pair.boyRequest, pair.boyMetadata);
    return path;
}

// One section of a hand-written file; `keys` follow the "[name]" line.
QByteArray section(const char* name, const QByteArray& keys) {
    return QByteArray("[") + name + "]\n" + keys;
}

const QByteArray girlDate = "Date=2449790.8506944445\n";
// The place keys a file written by the program always has, with Colombo's values.
const QByteArray colombo = "GMT=5.5\nLat=6.9271\nLon=79.8612\n";
// The fraction .403125 counts from noon: 9 h 40 min 30 s later is 21:40:30 on 2 November 1992.
const QByteArray boyDate = "Date=2448929.4031250002\n";

// One line per loaded pair, so each row states everything the reader produced.
QString describe(const std::optional<MarriageFileResult>& result) {
    // None gets its own word, so a table row can expect it like any other result.
    if (!result)
        return QStringLiteral("none");
    const auto one = [](const TathKalaCalculationRequest& r, const HoroscopeFileMetadata& m) {
        // Twelve significant digits drop trailing zeros, so 80.221000 in the file reads "80.221"
        // here.
        const auto number = [](double v) { return QString::number(v, 'g', 12); };
        // A null text prints as "<null>" and an empty one as nothing, so the rows tell the two
        // apart.
        return QStringList{r.targetDateTime.toIsoString(), number(r.timeZoneDifference),
                           number(r.temporaryLatitude), number(r.temporaryLongitude),
                           m.userName.value_or(QStringLiteral("<null>")),
                           m.isMale ? QStringLiteral("male") : QStringLiteral("female"),
                           m.placeE.value_or(QStringLiteral("<null>")), m.info.value_or(QStringLiteral("<null>"))}
            .join(QLatin1Char('|'));
    };
    return one(result->girlRequest, result->girlMetadata) + QStringLiteral(" / ") +
           one(result->boyRequest, result->boyMetadata);
}

// Ends in the separator with the notes left open, so a row can append the girl's notes. In raviBoy
// the same ending means empty notes.
const QString ashaGirl = QStringLiteral("1995-03-14T08:25:00|5.5|7.2906|80.6337|Asha|female|Kandy|");
const QString raviBoy = QStringLiteral("1992-11-02T21:40:30|5.5|6.0535|80.221|Ravi|male|Galle|");

} // namespace

class MarriageFileManagerTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheDocumentedFileByteForByte() {
        // Reading back with load would not notice a changed key order or number format, so the
        // bytes are compared with the stored file.
        QCOMPARE(readBytes(save(ashaAndRavi())), readBytes(test::dataPath(QStringLiteral("marriage/asha-ravi.vrhm"))));
    }

    void writesNumbersInTheirFixedForms_data() {
        QTest::addColumn<TathKalaCalculationRequest>("girl");
        QTest::addColumn<QString>("expectedLine");
        // Noon falls on a whole Julian day, so the ten decimals are all zero.
        QTest::newRow("noon of 1 January 2000") << request(2000, 1, 1, 12, 0, 0, 6.9, 79.8, 5.5)
                                                << QStringLiteral("Date=2451545.0000000000");
        QTest::newRow("negative zone") << request(2000, 1, 1, 12, 0, 0, 6.9, 79.8, -3.5)
                                       << QStringLiteral("GMT=-3.50");
        QTest::newRow("southern latitude") << request(2000, 1, 1, 12, 0, 0, -33.8688, 151.2, 10)
                                           << QStringLiteral("Lat=-33.868800");
        TathKalaCalculationRequest withMilliseconds = request(2000, 1, 1, 12, 0, 0, 6.9, 79.8, 5.5);
        // Ten decimals of a day resolve about nine microseconds, so a part below the second would
        // show in the digits if the writer kept it.
        withMilliseconds.targetDateTime = *DateTime::fromParts(2000, 1, 1, 12, 0, 0, 7'000'000);
        QTest::newRow("milliseconds dropped") << withMilliseconds << QStringLiteral("Date=2451545.0000000000");
    }
    void writesNumbersInTheirFixedForms() {
        QFETCH(TathKalaCalculationRequest, girl);
        QFETCH(QString, expectedLine);
        MarriageFileResult pair = ashaAndRavi();
        pair.girlRequest = girl;
        const QString text = QString::fromUtf8(readBytes(save(pair)));
        // The text is split first so that the expected line has to match a whole line and not just
        // the start of a longer one.
        QVERIFY2(text.split(QLatin1Char('\n')).contains(expectedLine), qPrintable(text));
    }

    void singleLineFieldsStaySingleLineAndSexFollowsTheSection() {
        MarriageFileResult pair = ashaAndRavi();
        // If the line breaks were written as they are, this name would open a second boy's section
        // and replace the boy's name.
        pair.girlMetadata.userName = QStringLiteral("Asha\n[Boy]\r\nUser=Mallory");
        // Both flags are set against their sections on purpose; the loaded pair must still have a
        // female girl and a male boy.
        pair.girlMetadata.isMale = true;
        pair.boyMetadata.isMale = false;
        const QString path = save(pair);
        const QString text = QString::fromUtf8(readBytes(path));
        // The CR and LF characters are removed and the rest of the name is kept, joined on one
        // line.
        QVERIFY(text.contains(QStringLiteral("\nUser=Asha[Boy]User=Mallory\n")));
        // The "[Boy]" inside the name is followed by "User" and not by a line end, so only the
        // real section line is counted.
        QCOMPARE(text.count(QStringLiteral("[Boy]\n")), 1);
        const auto loaded = MarriageFileManager::load(path);
        QVERIFY(loaded);
        QCOMPARE(loaded->girlMetadata.isMale, false);
        QCOMPARE(loaded->boyMetadata.isMale, true);
        QCOMPARE(loaded->boyMetadata.userName, QStringLiteral("Ravi"));
    }

    void wholeSecondPairsRoundTrip_data() {
        QTest::addColumn<MarriageFileResult>("pair");
        QTest::newRow("Asha and Ravi") << ashaAndRavi();
        MarriageFileResult far = ashaAndRavi();
        // One second after the calendar starts, with zone -12, and one second before it ends, with
        // zone 14. Shifting either date by its zone could push it out of the years 1 to 9999. The
        // latitude uses all six decimals of the file.
        far.girlRequest = request(1, 1, 1, 0, 0, 1, -89.999999, -179.5, -12);
        far.boyRequest = request(9999, 12, 31, 23, 59, 59, 89.5, 179.999999, 14);
        // In memory this is a backslash, b, a backslash and the letter n, not a line break. The
        // writer has to escape the backslashes, or the reader would turn the last pair into a line
        // break.
        far.girlMetadata.info = QStringLiteral("a\\b\\nc");
        QTest::newRow("first and last seconds of the calendar") << far;
    }
    void wholeSecondPairsRoundTrip() {
        QFETCH(MarriageFileResult, pair);
        const auto loaded = MarriageFileManager::load(save(pair));
        QVERIFY(loaded);
        QCOMPARE(loaded->girlRequest.targetDateTime, pair.girlRequest.targetDateTime);
        QCOMPARE(loaded->boyRequest.targetDateTime, pair.boyRequest.targetDateTime);
        QCOMPARE(loaded->girlMetadata, pair.girlMetadata);
        QCOMPARE(loaded->boyMetadata, pair.boyMetadata);
        // QCOMPARE allows doubles a tiny relative difference, so these checks are about the
        // written decimals and not the last bit.
        QCOMPARE(double(loaded->girlRequest.temporaryLatitude), double(pair.girlRequest.temporaryLatitude));
        QCOMPARE(double(loaded->boyRequest.temporaryLongitude), double(pair.boyRequest.temporaryLongitude));
        QCOMPARE(double(loaded->girlRequest.timeZoneDifference), double(pair.girlRequest.timeZoneDifference));
        // The file is not asked for this flag here: the reader has to set it on both requests.
        QVERIFY(loaded->girlRequest.isNatal && loaded->boyRequest.isNatal);
    }

    void reads_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        const QByteArray boy = section("Boy", boyDate + "User=Ravi\nPlaceE=Galle\nGMT=5.5\nLat=6.0535\nLon=80.221\n");
        const QByteArray girl =
            section("Girl", girlDate + "User=Asha\nPlaceE=Kandy\nGMT=5.5\nLat=7.2906\nLon=80.6337\n");
        const QString ravi = QStringLiteral("1992-11-02T21:40:30|5.5|6.0535|80.221|Ravi|male|Galle|");
        QTest::newRow("the documented file") << readBytes(test::dataPath(QStringLiteral("marriage/asha-ravi.vrhm")))
                                             << ashaGirl + QStringLiteral("Born at home\nFirst child / ") + raviBoy;
        // Section names match in any letter case. Without a User key the names become Bride and
        // Groom, and a missing PlaceE gives an empty text, not null.
        QTest::newRow("sections girl and BOY") << section("girl", girlDate + colombo) + section("BOY", boyDate + colombo)
                                               << QStringLiteral("1995-03-14T08:25:00|5.5|6.9271|79.8612|Bride|female||"
                                                                 " / 1992-11-02T21:40:30|5.5|6.9271|79.8612|Groom|male||");
        // Without a section it knows, the reader answers none and does not raise an error,
        // although the keys inside are valid.
        QTest::newRow("Bride and Groom are not sections of ours")
            << section("Bride", girlDate + colombo) + section("Groom", boyDate + colombo) << QStringLiteral("none");
        QTest::newRow("a horoscope file") << section("Default", girlDate + "GMT=5.50\nLat=6.9\nLon=79.8\n")
                                          << QStringLiteral("none");
        // A girl's section that is complete and ends in a line end is taken as a file without a
        // pair. The same section cut off in the middle of a line is refused as damaged.
        QTest::newRow("a girl without a boy") << girl << QStringLiteral("none");
        // The second section adds to the first: PlaceE is replaced and Info is new, while the
        // name, date and place numbers from the first stay.
        QTest::newRow("a second girl section merges, its later key wins")
            << girl + boy + section("Girl", "PlaceE=Peradeniya\nInfo=second\n")
            << QStringLiteral("1995-03-14T08:25:00|5.5|7.2906|80.6337|Asha|female|Peradeniya|second / ") + ravi;
        // A Sex key overrides what the section implies. TRUE in any letter case means male, while
        // 1 is not read as true, so the boy comes out female.
        QTest::newRow("Sex TRUE in the girl's section, 1 in the boy's")
            << section("Girl", girlDate + colombo + "Sex=TRUE\n") + section("Boy", boyDate + colombo + "Sex=1\n")
            << QStringLiteral("1995-03-14T08:25:00|5.5|6.9271|79.8612|Bride|male||"
                              " / 1992-11-02T21:40:30|5.5|6.9271|79.8612|Groom|female||");
        QTest::newRow("blank User")
            << section("Girl", girlDate + colombo + "User=   \n") + section("Boy", boyDate + colombo + "User=\n")
            << QStringLiteral("1995-03-14T08:25:00|5.5|6.9271|79.8612|Bride|female||"
                              " / 1992-11-02T21:40:30|5.5|6.9271|79.8612|Groom|male||");
        // The C++ escapes halve first, so the file holds a\\b\nc\t. The reader turns the double
        // backslash into one and \n into a line break, and leaves \t as two characters.
        QTest::newRow("escaped notes, unknown escapes kept")
            << section("Girl", girlDate + colombo + "Info=a\\\\b\\nc\\t\n") + boy
            << QStringLiteral("1995-03-14T08:25:00|5.5|6.9271|79.8612|Bride|female||a\\b\nc\\t / ") + ravi;
        // " x=y " is split at the first = only, and the spaces around key and value are trimmed,
        // which leaves x=y.
        QTest::newRow("only the first = splits")
            << section("Girl", girlDate + colombo + "Info = x=y \n") + boy
            << QStringLiteral("1995-03-14T08:25:00|5.5|6.9271|79.8612|Bride|female||x=y / ") + ravi;
        // The User line comes before any section, so the girl still gets the name Bride.
        QTest::newRow("keys before the first section and lines without = are ignored")
            << "User=Nobody\n" + section("Girl", girlDate + colombo + "no equals here\n") + boy
            << QStringLiteral("1995-03-14T08:25:00|5.5|6.9271|79.8612|Bride|female|| / ") + ravi;
        QTest::newRow("the ranges' ends are inside")
            << section("Girl", girlDate + "GMT=-14\nLat=90\nLon=-180\n") + boy
            << QStringLiteral("1995-03-14T08:25:00|-14|90|-180|Bride|female|| / ") + ravi;
        // 2451544.9999999 is 23:59:59.991 on 1 January 2000.
        QTest::newRow("under half a second before midnight carries into the next day")
            << section("Girl", "Date=2451545.4999999\n" + colombo) + boy
            << QStringLiteral("2000-01-02T00:00:00|5.5|6.9271|79.8612|Bride|female|| / ") + ravi;
        // This is under a hundredth of a second before the year 10000. Rounding up as in the row
        // above would leave the calendar, so the time stays at 23:59:59.
        QTest::newRow("the last midnight of the calendar stays in it")
            << section("Girl", "Date=5373484.4999999\n" + colombo) + boy
            << QStringLiteral("9999-12-31T23:59:59|5.5|6.9271|79.8612|Bride|female|| / ") + ravi;
        // The first three bytes are the UTF-8 byte-order mark, which this row leaves out.
        QByteArray crlf = readBytes(test::dataPath(QStringLiteral("marriage/asha-ravi.vrhm"))).mid(3);
        crlf.replace("\n", "\r\n");
        QTest::newRow("CR LF without a byte-order mark")
            << crlf << ashaGirl + QStringLiteral("Born at home\nFirst child / ") + raviBoy;
        QByteArray utf16;
        QString text = QString::fromUtf8(crlf);
        // Starts from the CR LF copy, so each pair becomes a single CR and the text has no LF
        // left.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
        utf16.append("\xFF\xFE", 2);
        // utf16 gives the units in the machine's own byte order, which fits the FF FE mark on a
        // little-endian machine. The size counts units of two bytes each.
        utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        QTest::newRow("UTF-16 with lone CR")
            << utf16 << ashaGirl + QStringLiteral("Born at home\nFirst child / ") + raviBoy;
        // The boy's Info is the last line of the file. Losing only its line end costs no data, so
        // the file still loads.
        QByteArray lastLineOpen = readBytes(test::dataPath(QStringLiteral("marriage/asha-ravi.vrhm")));
        lastLineOpen.chop(1);
        QTest::newRow("a last line without its line end that is the Info line")
            << lastLineOpen << ashaGirl + QStringLiteral("Born at home\nFirst child / ") + raviBoy;
        // Together with the row above this gives the rule: a file counts as complete when its last
        // line has its line end, or when that last line is the Info line.
        QTest::newRow("a file written by hand that ends in a line end but has no Info") << girl + boy
            << QStringLiteral("1995-03-14T08:25:00|5.5|7.2906|80.6337|Asha|female|Kandy| / ") + ravi;
    }
    void reads() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        // The bytes go through a real file, so the detection of encoding and line ends is part of
        // what is tested.
        QCOMPARE(describe(MarriageFileManager::load(writeScratch(bytes))), expected);
    }

    // A cut or damaged file never loads as a pair with made-up data: it is refused with what is wrong,
    // which the callers show in the status line.
    void refusesADamagedFileSayingWhy_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray written = readBytes(test::dataPath(QStringLiteral("marriage/asha-ravi.vrhm")));
        const QByteArray boy = section("Boy", boyDate + colombo + "Info=\n");
        // Builds a girl's section from the keys given, so that each row shows just the key that is
        // wrong or absent; the boy's section beside it is valid.
        const auto girlWith = [](const QByteArray& keys) { return section("Girl", keys); };
        // Keeps "Lat=6.0", which still parses as a latitude of 6. The reader has to report the cut
        // and not accept the wrong number or complain about the absent Lon.
        QTest::newRow("cut inside the boy's place")
            << written.left(written.indexOf("Lat=6.05") + 7) << "%1 was cut off: it ends part-way through its last section.";
        // The latitude is whole here and only its line end and the lines after it are gone. The
        // longitude in the search text is the boy's, so the girl's Lon line is not the one found.
        QTest::newRow("cut after the boy's latitude line, before its line end")
            << written.left(written.indexOf("\nLon=80.221000")) << "%1 was cut off: it ends part-way through its last section.";
        // Ends at "User=A" with no boy's section yet. It must count as cut off and not as a file
        // that holds no pair, which would give none without a reason.
        QTest::newRow("cut inside the girl's name, before the boy's section")
            << written.left(written.indexOf("User=Asha") + 6) << "%1 was cut off: it ends part-way through its last section.";
        QTest::newRow("no Date") << girlWith(colombo + "User=Asha\n") + boy << "The girl's section has no \"Date\".";
        QTest::newRow("no zone") << girlWith(girlDate + "Lat=6.9\nLon=79.8\n") + boy
                                 << "The girl's section has no \"GMT\".";
        // The only row among the absent keys that damages the boy's section, to show that the
        // message names the right person.
        QTest::newRow("no latitude") << section("Girl", girlDate + colombo) + section("Boy", boyDate + "GMT=5.5\nLon=80\n")
                                     << "The boy's section has no \"Lat\".";
        QTest::newRow("no longitude") << girlWith(girlDate + "GMT=5.5\nLat=6.9\n") + boy
                                      << "The girl's section has no \"Lon\".";
        QTest::newRow("Date abc") << girlWith("Date=abc\n" + colombo) + boy
                                  << "The girl's \"Date\" value \"abc\" is not a number.";
        // Group separators are refused and not skipped, and the message quotes the value as it
        // stands in the file.
        QTest::newRow("Date with digit groups") << girlWith("Date=2,449,790.5\n" + colombo) + boy
                                                << "The girl's \"Date\" value \"2,449,790.5\" is not a number.";
        QTest::newRow("zone five in letters") << girlWith(girlDate + "GMT=five\nLat=6.9\nLon=79.8\n") + boy
                                              << "The girl's \"GMT\" value \"five\" is not a number.";
        // NaN and infinity are recognised as numbers and refused by a check of their own, so the
        // message says "finite".
        QTest::newRow("Date NaN") << girlWith("Date=NaN\n" + colombo) + boy
                                  << "The girl's \"Date\" value \"NaN\" is not a finite number.";
        QTest::newRow("latitude Infinity") << girlWith(girlDate + "GMT=5.5\nLat=-infinity\nLon=79.8\n") + boy
                                           << "The girl's \"Lat\" value \"-infinity\" is not a finite number.";
        // 1e999 is too large for a double and is reported in the same way as infinity.
        QTest::newRow("longitude beyond a double") << girlWith(girlDate + "GMT=5.5\nLat=6.9\nLon=1e999\n") + boy
                                                   << "The girl's \"Lon\" value \"1e999\" is not a finite number.";
        // The value itself is finite here, so the range check answers, and its message gives the
        // number and both limits.
        QTest::newRow("latitude past the pole") << girlWith(girlDate + "GMT=5.5\nLat=90.5\nLon=79.8\n") + boy
                                                << "The girl's latitude 90.5 is outside -90 to 90.";
        QTest::newRow("longitude past 180") << girlWith(girlDate + "GMT=5.5\nLat=6.9\nLon=-181\n") + boy
                                            << "The girl's longitude -181 is outside -180 to 180.";
        QTest::newRow("a zone of a hundred hours") << section("Girl", girlDate + colombo) +
                                                           section("Boy", boyDate + "GMT=100\nLat=6.9\nLon=79.8\n")
                                                    << "The boy's time zone 100 is outside -14 to 14.";
        // Julian day 1000 lies thousands of years before the year 1.
        QTest::newRow("a date before the year 1") << girlWith("Date=1000\n" + colombo) + boy
                                                   << "The girl's birth date lies outside the years 1 to 9999.";
        // 5373484.5 is the midnight that starts the year 10000, so this value is noon of its first
        // day.
        QTest::newRow("a date after the year 9999") << girlWith("Date=5373485\n" + colombo) + boy
                                                     << "The girl's birth date lies outside the years 1 to 9999.";
        // The sign is not read as infinity, so the message says "not a number" without the word
        // "finite".
        QTest::newRow("a zone the old writer wrote as infinity")
            << girlWith(girlDate + QByteArray("GMT=∞\nLat=6.9\nLon=79.8\n")) + boy
            << QString::fromUtf8("The girl's \"GMT\" value \"∞\" is not a number.");
    }
    void refusesADamagedFileSayingWhy() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString path = writeScratch(bytes);
        try {
            const auto loaded = MarriageFileManager::load(path);
            // Reached only when nothing was thrown; the description shows what the reader made of
            // the damaged file.
            QFAIL(qPrintable(QStringLiteral("loaded: ") + describe(loaded)));
        } catch (const std::runtime_error& error) {
            // The scratch name carries the run's counter and is known only now, so %1 in the
            // message is replaced here.
            QCOMPARE(QString::fromUtf8(error.what()), message.replace(QStringLiteral("%1"), QFileInfo(path).fileName()));
        }
    }

    void noFileGivesNone() {
        // A missing file is an ordinary case and gives none, not an exception.
        QVERIFY(!MarriageFileManager::load(scratchPath(QStringLiteral("missing.vrhm"))));
    }

    void unreadableFileRaises() {
        // A folder exists but cannot be read as a file, so unlike a missing path it has to raise.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, (void)MarriageFileManager::load(test::scratchFolder()));
    }

    void failedSaveLeavesTheOldFileAsItWas_data() {
        QTest::addColumn<bool>("intoMissingFolder");
        QTest::newRow("write stops part-way") << false;
        QTest::newRow("folder missing") << true;
    }
    void failedSaveLeavesTheOldFileAsItWas() {
        QFETCH(bool, intoMissingFolder);
        // At 27 bytes the old content lies below the limit of 100 set later, while the new pair
        // needs more, so the save fails after it has started to write.
        const QByteArray before = "[Girl]\nDate=1\n[Boy]\nDate=2\n";
        // scratchPath names the folder "gone" without creating it, so the save has nowhere to put
        // its file.
        const QString path = intoMissingFolder ? scratchPath(QStringLiteral("gone")) + QStringLiteral("/pair.vrhm")
                                               : writeScratch(before);
        const MarriageFileResult pair = ashaAndRavi();
        {
            // The limit holds until the end of this block, so the checks after it run without it.
            FileSizeLimit limit(100);
            QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                     MarriageFileManager::save(path, pair.girlRequest, pair.girlMetadata,
                                                               pair.boyRequest, pair.boyMetadata));
        }
        // Without an old file to keep, the failed save must not leave a new one behind.
        if (intoMissingFolder)
            QVERIFY(!QFile::exists(path));
        else
            QCOMPARE(readBytes(path), before);
    }

    // Save refuses what load would refuse, so a file it writes always opens again.
    void refusedSaveKeepsTheOldFile_data() {
        QTest::addColumn<bool>("boy");
        QTest::addColumn<double>("zone");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("message");
        const double inf = std::numeric_limits<double>::infinity();
        // The bad value sits in one request only, and the message has to name that person and that
        // field.
        QTest::newRow("an infinite zone, once written as ∞")
            << false << inf << 6.9 << 79.8 << "The girl's time zone is not a number and cannot be saved.";
        QTest::newRow("a latitude that is no number")
            << true << 5.5 << std::nan("") << 79.8 << "The boy's latitude is not a number and cannot be saved.";
        // The number is finite but out of range, so the message gives the value and the limits
        // instead of "not a number".
        QTest::newRow("a longitude past 180")
            << true << 5.5 << 6.9 << 180.5 << "The boy's longitude 180.5 is outside -180 to 180 and cannot be saved.";
        QTest::newRow("a zone of 15 hours")
            << false << 15.0 << 6.9 << 79.8 << "The girl's time zone 15 is outside -14 to 14 and cannot be saved.";
    }
    void refusedSaveKeepsTheOldFile() {
        QFETCH(bool, boy);
        QFETCH(double, zone);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, message);
        // The old file is a complete valid pair, so any partial write would show in the byte
        // comparison at the end.
        const QByteArray before = readBytes(test::dataPath(QStringLiteral("marriage/asha-ravi.vrhm")));
        const QString path = writeScratch(before);
        MarriageFileResult pair = ashaAndRavi();
        // The reference makes the assignments below change the pair itself. Its name hides the
        // helper function request inside this test.
        TathKalaCalculationRequest& request = boy ? pair.boyRequest : pair.girlRequest;
        request.timeZoneDifference = zone;
        request.temporaryLatitude = latitude;
        request.temporaryLongitude = longitude;
        try {
            MarriageFileManager::save(path, pair.girlRequest, pair.girlMetadata, pair.boyRequest, pair.boyMetadata);
            // QFAIL returns from the test, so an accepted save is reported here and the bytes are
            // not compared.
            QFAIL("save did not refuse");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
        // The refusal has to come before the old file is touched, so its bytes are still the same.
        QCOMPARE(readBytes(path), before);
    }
};

NV_TEST_CLASS(MarriageFileManagerTest)
#include "MarriageFileManagerTest.moc"
