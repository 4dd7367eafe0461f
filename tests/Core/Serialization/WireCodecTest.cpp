/*
 * Pins down the compact JSON that the wire codec writes and the texts it accepts, mostly through
 * the Sample record, which has a member of each supported shape. Many tests come in pairs: a _data
 * function lists the rows, and the function of the same name runs once per row. A row expected to
 * succeed is read with readSample and its members compared, while a failing one goes through
 * readError, which hands back the JsonError so that its path, line or message can be checked.
 * Several tests write a value and read it back to show that both directions agree.
 */
#include "NvTest.h"

#include "TestRecords.h"

#include <cmath>

using nv::CalcWire;
using nv::JsonError;
using namespace nvtest;

namespace {

// A failing read throws JsonError out of here, so rows that are expected to fail go through
// readError instead.
Sample readSample(const QByteArray& text) {
    return CalcWire::decode<Sample>(text);
}

// The error a read of `text` into T fails with; fails the test when the read succeeds.
template <class T> std::optional<JsonError> readError(const QByteArray& text) {
    try {
        CalcWire::decode<T>(text);
    } catch (const JsonError& e) {
        return e;
    }
    // A read that succeeds gives none. The caller has to check has_value(), which is what turns
    // the outcome into a test result.
    return std::nullopt;
}

// Puts the openers first and the closers after them: a depth of 2 with square brackets gives [[]].
// A depth of 0 gives empty text.
QByteArray nested(int depth, const char* open, const char* close) {
    return QByteArray(open).repeated(depth) + QByteArray(close).repeated(depth);
}

} // namespace

class WireCodecTest : public QObject {
    Q_OBJECT
private slots:
    // The flag is false by default and each row sends true, so a true result proves that the name
    // was matched. An unknown name leaves the flag alone and does not fail the read.
    void memberNames_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("matched");
        QTest::newRow("camelCase wire name") << QByteArray(R"({"useMidKP":true})") << true;
        QTest::newRow("declared PascalCase") << QByteArray(R"({"UseMidKP":true})") << true;
        QTest::newRow("upper case") << QByteArray(R"({"USEMIDKP":true})") << true;
        QTest::newRow("lower case") << QByteArray(R"({"usemidkp":true})") << true;
        QTest::newRow("escaped name") << QByteArray(R"({"use\u004DidKP":true})") << true;
        QTest::newRow("other name is skipped") << QByteArray(R"({"useMidKP2":true})") << false;
        QTest::newRow("blanks around the colon") << QByteArray("{\"useMidKP\" \n:\ttrue}") << true;
        // The backslash makes the next quote part of the name, which is then useMidKP with a quote
        // at its end. In the row below the backslash itself is escaped, so the quote after it does
        // close the name, and the name ends in a backslash.
        QTest::newRow("escaped quote ends no name") << QByteArray("{\"useMidKP\\\"\":true}") << false;
        QTest::newRow("escaped backslash ends no name") << QByteArray("{\"useMidKP\\\\\":true}") << false;
    }
    void memberNames() {
        QFETCH(QByteArray, text);
        QFETCH(bool, matched);
        QCOMPARE(readSample(text).useMidKP, matched);
    }

    void namesAreWrittenCamelCaseInDeclarationOrder() {
        Point p{QStringLiteral("Su"), 12.5, true};
        QCOMPARE(wire(p), QStringLiteral(R"({"code":"Su","longitude":12.5,"isRetrograde":true})"));
        // A leading run of capitals is lowered up to the one that starts the next word: in
        // KPNumber the K and P change, while N stays because a small letter follows it. Capitals
        // further on are kept, as in useMidKP.
        QCOMPARE(nv::json::detail::camelCase(QStringLiteral("KPNumber")), QStringLiteral("kpNumber"));
        QCOMPARE(nv::json::detail::camelCase(QStringLiteral("D1Longitudes")), QStringLiteral("d1Longitudes"));
        QCOMPARE(nv::json::detail::camelCase(QStringLiteral("JdUt")), QStringLiteral("jdUt"));
    }

    void escaping_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("html-sensitive, quote, backslash, grave, DEL, é, ka, astral")
            << (QStringLiteral("a\"b\\c<&'+>`") + QChar(0x7F) + QChar(0xE9) + QChar(0x0D9A) +
                QString::fromUcs4(U"\U0001F600"))
            << QStringLiteral(
                   R"("a\u0022b\\c\u003C\u0026\u0027\u002B\u003E\u0060\u007F\u00E9\u0D9A\uD83D\uDE00")");
        // Five controls have a short escape; the others take four hex digits, as 0x01 and 0x1F do.
        QTest::newRow("short escapes and other controls")
            << QStringLiteral("\b\f\n\r\t") + QChar(0x01) + QChar(0x1F)
            << QStringLiteral(R"("\b\f\n\r\t\u0001\u001F")");
        QTest::newRow("plain ASCII, slash kept")
            << QStringLiteral("Sun 12/30 (a=b) ~|") << QStringLiteral(R"("Sun 12/30 (a=b) ~|")");
        // QString() is a null string in Qt. It is written as an empty text and not as null, which
        // is kept for an optional without a value.
        QTest::newRow("empty") << QString() << QStringLiteral(R"("")");
        QTest::newRow("one escape at the end of a long text")
            << QStringLiteral("Rahu in the twelfth house, Ketu in the sixth>")
            << QStringLiteral(R"("Rahu in the twelfth house, Ketu in the sixth\u003E")");
    }
    void escaping() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(wire(value), expected);
        // The escaped text has to lead back to the original, so each row checks the reader too.
        QCOMPARE(CalcWire::decode<QString>(expected.toUtf8()), value);
    }

    // The expected texts use the shortest digits that read back to the same double. Magnitudes
    // from 0.0001 up to just below 1E+15 are written plainly and others with an exponent that has
    // a sign and at least two digits. The size decides, not the length of the text.
    void doubles_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("1") << 1.0 << "1";
        QTest::newRow("0.1") << 0.1 << "0.1";
        QTest::newRow("1180.5") << 1180.5 << "1180.5";
        QTest::newRow("-0") << -0.0 << "-0";
        QTest::newRow("1E+21") << 1e21 << "1E+21";
        QTest::newRow("1E-05") << 1e-5 << "1E-05";
        QTest::newRow("0.0001 stays plain") << 0.0001 << "0.0001";
        QTest::newRow("1E+15 switches to exponent") << 1e15 << "1E+15";
        QTest::newRow("below 1E+15 stays plain") << 123456789012345.0 << "123456789012345";
        // The exponent form would take 5 characters instead of 15, but the value is below the
        // limit of 1E+15.
        QTest::newRow("1E+14, shorter with an exponent, stays plain") << 1e14 << "100000000000000";
        // Plain digits would take 18 characters and the exponent form takes 22, yet the exponent
        // wins because the value is above 1E+15.
        QTest::newRow("above 1E+15, shorter in plain digits, takes the exponent")
            << 1234567890123456.8 << "1.2345678901234568E+15";
        QTest::newRow("0.00012 stays plain") << 0.00012 << "0.00012";
        QTest::newRow("-0.00001 takes the exponent") << -0.00001 << "-1E-05";
        QTest::newRow("-123.456 in its own digits") << -123.456 << "-123.456";
        QTest::newRow("1.5E-07") << 1.5e-7 << "1.5E-07";
        QTest::newRow("shortest of 1/3") << 1.0 / 3 << "0.3333333333333333";
        QTest::newRow("largest") << 1.7976931348623157e308 << "1.7976931348623157E+308";
        QTest::newRow("smallest subnormal") << 5e-324 << "5E-324";
        // JSON has no number for these three values, so the wire writes them as quoted names and
        // the reader accepts them back.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << R"("NaN")";
        QTest::newRow("Infinity") << inf << R"("Infinity")";
        QTest::newRow("-Infinity") << -inf << R"("-Infinity")";
    }
    void doubles() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(wire(value), expected);
        const double back = CalcWire::decode<double>(expected.toUtf8());
        // NaN is not equal to itself and needs isnan. Other values are compared by their bytes,
        // because QCOMPARE allows doubles a small difference and would not tell -0 from 0.
        if (std::isnan(value))
            QVERIFY(std::isnan(back));
        else
            QCOMPARE(std::memcmp(&back, &value, sizeof value), 0);
    }

    void numbersRead_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << QByteArray(R"({"count":3})") << true << 3 << 0.0;
        QTest::newRow("int32 max") << QByteArray(R"({"count":2147483647})") << true << 2147483647 << 0.0;
        // The literal carries LL because 2147483648 does not fit in an int before the minus sign
        // is applied; the cast then gives the column its int.
        QTest::newRow("int32 min") << QByteArray(R"({"count":-2147483648})") << true << int(-2147483648LL)
                                   << 0.0;
        // An integer is judged by its spelling, not its value: 3.0 and 3e0 both equal 3 and are
        // still refused.
        QTest::newRow("3.0 is not an integer") << QByteArray(R"({"count":3.0})") << false << 0 << 0.0;
        QTest::newRow("3e0 is not an integer") << QByteArray(R"({"count":3e0})") << false << 0 << 0.0;
        QTest::newRow("quoted integer") << QByteArray(R"({"count":"3"})") << false << 0 << 0.0;
        // One more than the largest 32-bit integer must fail the read, not wrap around to a
        // negative count.
        QTest::newRow("2147483648 out of range")
            << QByteArray(R"({"count":2147483648})") << false << 0 << 0.0;
        QTest::newRow("null integer") << QByteArray(R"({"count":null})") << false << 0 << 0.0;
        // The text names value alone, so count keeps its default of 7. The zeros in failing rows
        // are not fetched.
        QTest::newRow("double from integer text") << QByteArray(R"({"value":12})") << true << 7 << 12.0;
        QTest::newRow("double with exponent") << QByteArray(R"({"value":1.5E-7})") << true << 7 << 1.5e-7;
        QTest::newRow("quoted double") << QByteArray(R"({"value":"12.5"})") << false << 0 << 0.0;
        // The quoted names have to match exactly. Another spelling fails, as does an ordinary
        // number in quotes.
        QTest::newRow("nan spelled otherwise") << QByteArray(R"({"value":"nan"})") << false << 0 << 0.0;
        QTest::newRow("-Infinity") << QByteArray(R"({"value":"-Infinity"})") << true << 7
                                   << -std::numeric_limits<double>::infinity();
        QTest::newRow("null double") << QByteArray(R"({"value":null})") << false << 0 << 0.0;
    }
    void numbersRead() {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        if (!ok) {
            QVERIFY(readError<Sample>(text).has_value());
            return;
        }
        const Sample s = readSample(text);
        QFETCH(int, count);
        QFETCH(double, value);
        QCOMPARE(s.count, count);
        QCOMPARE(s.value, value);
    }

    void int64AndNaNRoundTrip() {
        Sample s;
        // This is 2 to the power of 53 plus 1, the first whole number a double cannot hold. A
        // codec that passed it through a double would return 9007199254740992.
        s.big = 9007199254740993LL;
        s.value = std::numeric_limits<double>::quiet_NaN();
        const Sample back = readSample(CalcWire::encode(s));
        QCOMPARE(back.big, s.big);
        QVERIFY(std::isnan(back.value));
    }

    void nullable_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("nullable double null") << QByteArray(R"({"maybe":null,"maybeInt":null})") << true;
        // The name is a plain string, not an optional, and still takes null; it becomes empty
        // rather than keeping its default text.
        QTest::newRow("text null") << QByteArray(R"({"note":null,"name":null})") << true;
        // For the optional points null means none, while the plain list of values becomes empty.
        QTest::newRow("list null") << QByteArray(R"({"points":null,"values":null})") << true;
        QTest::newRow("record null") << QByteArray(R"({"origin":null})") << true;
        QTest::newRow("set null") << QByteArray(R"({"codes":null})") << true;
        QTest::newRow("date-time null") << QByteArray(R"({"moment":null})") << false;
        QTest::newRow("boolean null") << QByteArray(R"({"useMidKP":null})") << false;
        QTest::newRow("enumeration null") << QByteArray(R"({"mode":null})") << false;
        // The list itself may be null but its records may not, since a Point has no way to stand
        // for a missing value.
        QTest::newRow("null element of a record list") << QByteArray(R"({"points":[null]})") << false;
    }
    void nullable() {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        if (!ok) {
            QVERIFY(readError<Sample>(text).has_value());
            return;
        }
        const Sample s = readSample(text);
        // Holds for each row that succeeds, because the optionals a row leaves out are without a
        // value by default.
        QVERIFY(!s.maybe && !s.maybeInt && !s.note && !s.points && !s.origin && !s.codes);
        QVERIFY(s.values.isEmpty());
        if (text.contains("\"name\""))
            QCOMPARE(s.name, QString());
    }

    void nullsAreWrittenAndEmptyListsStayEmpty() {
        Sample s;
        // A list that is present but empty must come back as such and not as none.
        s.points = QList<Point>{};
        const Sample back = readSample(CalcWire::encode(s));
        QVERIFY(back.points.has_value());
        QVERIFY(back.points->isEmpty());
        // The wire writes null for an optional without a value, where the file codecs leave the
        // member out.
        QVERIFY(wire(s).contains(QStringLiteral(R"("maybe":null,"maybeInt":null)")));
        QVERIFY(wire(s).contains(QStringLiteral(R"("origin":null)")));
    }

    void missingMembersTakeDefaults() {
        QCOMPARE(readSample("{}"), Sample{});
        QCOMPARE(readSample(R"({"count":1})").name, QStringLiteral("default"));
    }

    void enumerations_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("mode");
        QTest::newRow("named value") << QByteArray(R"({"mode":1})") << true << 1;
        // A number without a registered name is kept and not refused, so a value unknown to this
        // enumeration survives being read and written again.
        QTest::newRow("unnamed value kept") << QByteArray(R"({"mode":42})") << true << 42;
        // As a member an enumeration is a number both ways; its names are accepted as dictionary
        // keys, which enumKeys covers.
        QTest::newRow("name as string rejected") << QByteArray(R"({"mode":"BasicBody"})") << false << 0;
        QTest::newRow("fraction rejected") << QByteArray(R"({"mode":1.5})") << false << 0;
    }
    void enumerations() {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        QFETCH(int, mode);
        if (!ok) {
            QVERIFY(readError<Sample>(text).has_value());
            return;
        }
        const Sample s = readSample(text);
        QCOMPARE(int(s.mode), mode);
        QVERIFY(wire(s).contains(QStringLiteral(R"("mode":%1)").arg(mode)));
    }

    void enumKeys_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("mode");
        QTest::newRow("exact name") << QByteArray("AllBody") << 0;
        QTest::newRow("lower case") << QByteArray("allbody") << 0;
        QTest::newRow("integer") << QByteArray("0") << 0;
        QTest::newRow("white space around") << QByteArray(" AllBody ") << 0;
        QTest::newRow("other member ignoring case") << QByteArray("SPECIALLAGNA") << 2;
        QTest::newRow("unnamed integer") << QByteArray("9") << 9;
        // A mode of -1 stands for a key that has to fail the read.
        QTest::newRow("not a member") << QByteArray("Planets") << -1;
        QTest::newRow("empty") << QByteArray("") << -1;
    }
    void enumKeys() {
        QFETCH(QByteArray, key);
        QFETCH(int, mode);
        // For AllBody this builds {"byMode":{"AllBody":[{"code":"Su"}]}}. The key goes in
        // unescaped, so a row must not hold a quote or a backslash.
        const QByteArray text = "{\"byMode\":{\"" + key + "\":[{\"code\":\"Su\"}]}}";
        if (mode < 0) {
            const auto error = readError<Sample>(text);
            QVERIFY(error.has_value());
            // The start of the path is enough to show that the failure came from the dictionary
            // and not from the record around it.
            QVERIFY2(error->path().startsWith(QStringLiteral("$.byMode")), qPrintable(error->path()));
            return;
        }
        const Sample s = readSample(text);
        QCOMPARE(s.byMode.size(), 1);
        QCOMPARE(int(s.byMode.begin()->first), mode);
        QCOMPARE(s.byMode.begin()->second.first().code, QStringLiteral("Su"));
    }

    void dictionariesKeepTheirOrder() {
        Sample s;
        s.byMode.insertOrAssign(GridMode::SpecialLagna, {});
        s.byMode.insertOrAssign(GridMode::AllBody, {Point{QStringLiteral("Mo"), 1, false}});
        // The value 9 has no registered name, so its key is written as the number in quotes, and
        // reading turns it back into the same value.
        s.byMode.insertOrAssign(static_cast<GridMode>(9), {});
        // The keys are out of numeric order on purpose: a map that sorted them would write 1, 9,
        // 12 and fail the text check below.
        s.byNumber = {{12, 3}, {1, 1.5}, {9, 2}};
        s.byName = {{QStringLiteral("Zeta"), QStringLiteral("z")},
                    {QStringLiteral("alpha"), QStringLiteral("a")}};
        const QString text = wire(s);
        QVERIFY(text.contains(QStringLiteral(
            R"("byMode":{"SpecialLagna":[],"AllBody":[{"code":"Mo","longitude":1,"isRetrograde":false}],"9":[]})")));
        QVERIFY(text.contains(QStringLiteral(R"("byNumber":{"12":3,"1":1.5,"9":2})")));
        QVERIFY(text.contains(QStringLiteral(R"("byName":{"Zeta":"z","alpha":"a"})")));
        QCOMPARE(readSample(text.toUtf8()), s);
    }

    void integerAndStringKeys_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("decimal keys") << QByteArray(R"({"byNumber":{"1":1,"-9":2}})") << true;
        QTest::newRow("word key") << QByteArray(R"({"byNumber":{"one":1}})") << false;
        // Integer keys allow no blanks, unlike enumeration keys, where " AllBody " is accepted.
        QTest::newRow("key with blank") << QByteArray(R"({"byNumber":{" 1":1}})") << false;
        QTest::newRow("key beyond 32 bits") << QByteArray(R"({"byNumber":{"2147483648":1}})") << false;
        // Member names match without regard to case, but the keys of a string dictionary are data,
        // so A and a remain two entries.
        QTest::newRow("string keys keep their case") << QByteArray(R"({"byName":{"A":"1","a":"2"}})") << true;
    }
    void integerAndStringKeys() {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        QCOMPARE(!readError<Sample>(text).has_value(), ok);
        // A row that succeeds fills one of the two dictionaries with two entries and leaves the
        // other empty, so the sum is 2 for each of them.
        if (ok)
            QCOMPARE(readSample(text).byNumber.size() + readSample(text).byName.size(), 2);
    }

    void intSet_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("members"); // -1: no set, -2: fails
        QTest::addColumn<QString>("message");
        QTest::newRow("duplicates collapse") << QByteArray("[3,3,5]") << 2 << QString();
        QTest::newRow("empty array") << QByteArray("[]") << 0 << QString();
        QTest::newRow("null is no set") << QByteArray("null") << -1 << QString();
        QTest::newRow("quoted element") << QByteArray(R"(["3"])") << -2 << QString();
        QTest::newRow("fraction element") << QByteArray("[3.5]") << -2 << QString();
        // The fixed message belongs to a value that is not an array. For a bad element the
        // expected message stays empty, and the test then checks the path alone.
        QTest::newRow("object") << QByteArray("{}") << -2 << QStringLiteral("Expected an array of integers.");
        QTest::newRow("number") << QByteArray("3") << -2 << QStringLiteral("Expected an array of integers.");
    }
    void intSet() {
        QFETCH(QByteArray, text);
        QFETCH(int, members);
        QFETCH(QString, message);
        const QByteArray record = "{\"codes\":" + text + "}";
        if (members == -2) {
            const auto error = readError<Sample>(record);
            QVERIFY(error.has_value());
            QVERIFY(error->path().startsWith(QStringLiteral("$.codes")));
            if (!message.isEmpty())
                QCOMPARE(error->message(), message);
            return;
        }
        const Sample s = readSample(record);
        // The marker -1 expects no set at all, while 0 expects a set that is present and empty.
        QCOMPARE(s.codes.has_value(), members >= 0);
        if (s.codes)
            QCOMPARE(s.codes->size(), members);
    }

    void intSetIsWrittenInItsOwnOrder() {
        Sample s;
        // The second 5 is dropped and the first keeps its place, so the set is written as 5, 3, 9
        // and not in sorted order.
        s.codes = nv::IntSet{5, 3, 5, 9};
        QVERIFY(wire(s).contains(QStringLiteral(R"("codes":[5,3,9])")));
        QCOMPARE(readSample(CalcWire::encode(s)).codes, s.codes);
    }

    void getOnlyMemberIsWrittenAndIgnoredOnRead() {
        Sample s;
        s.longitude = 95;
        QVERIFY(wire(s).endsWith(QStringLiteral(R"("longitude":95,"sign":4})")));
        // The 99 in the text has no effect: sign() works from the longitude, and 31 / 30 cut to 1
        // plus 1 gives 2.
        QCOMPARE(readSample(R"({"sign":99,"longitude":31})").sign(), 2);
    }

    void unknownMembersAreSkippedWhole_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        // The text "x\"]" holds an escaped quote and a bracket. A skipper that counted brackets
        // without following strings would leave the array too early and miss count.
        QTest::newRow("nested object with arrays")
            << QByteArray("{\"extra\":{\"a\":[1,[2,{\"b\":null,\"c\":[true,false,\"x\\\"]\"]}]],\"d\":{}},"
                          "\"count\":5}")
            << true;
        QTest::newRow("unknown scalar before") << QByteArray(R"({"zz":-1.5e3,"count":5})") << true;
        // Skipping an unknown member still checks its syntax: a broken literal, a number with a
        // leading zero or an invalid escape fails the read even though the value would be dropped.
        QTest::newRow("malformed literal inside") << QByteArray(R"({"extra":[tru],"count":5})") << false;
        QTest::newRow("malformed number inside") << QByteArray(R"({"extra":{"a":01},"count":5})") << false;
        QTest::newRow("bad escape inside") << QByteArray(R"({"extra":"\x","count":5})") << false;
    }
    void unknownMembersAreSkippedWhole() {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        if (!ok) {
            QVERIFY(readError<Sample>(text).has_value());
            return;
        }
        // Comparing the whole record shows that nothing from the skipped part reached another
        // member and that count was still found after it.
        Sample expected;
        expected.count = 5;
        QCOMPARE(readSample(text), expected);
    }

    void laterDuplicateWins() {
        const Sample s =
            readSample(R"({"count":1,"values":[1,2],"Count":2,"values":[3],"byNumber":{"1":1,"2":2,"1":3}})");
        QCOMPARE(s.count, 2);
        QCOMPARE(s.values, QList<double>({3}));
        QCOMPARE(s.byNumber, (nv::OrderedMap<int, double>{{1, 3}, {2, 2}}));
    }

    void nestingDepth_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("ok");
        QTest::newRow("64 levels") << 64 << true;
        QTest::newRow("65 levels") << 65 << false;
    }
    void nestingDepth() {
        QFETCH(int, depth);
        QFETCH(bool, ok);
        // Read: arrays inside an unknown member of a record (the record is the first level).
        const QByteArray text = "{\"extra\":" + nested(depth - 1, "[", "]") + "}";
        QCOMPARE(!readError<Sample>(text).has_value(), ok);
        // Write: a chain of objects.
        auto chain = std::make_shared<Chain>();
        // Starts from one object and wraps it depth - 1 times, so the chain has depth objects.
        // Each new object shares ownership of the one before it, which keeps the inner ones alive.
        for (int i = 1; i < depth; ++i)
            chain = std::make_shared<Chain>(Chain{chain});
        bool written = true;
        try {
            CalcWire::encode(*chain);
        } catch (const JsonError&) {
            written = false;
        }
        // The writer has to stop at the same limit as the reader; otherwise it could produce a
        // text that the reader refuses.
        QCOMPARE(written, ok);
    }

    void malformedTextFails_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("white space only") << QByteArray("  \n");
        QTest::newRow("trailing comma") << QByteArray(R"({"count":1,})");
        QTest::newRow("comment") << QByteArray("{/*x*/}");
        // One text holds one value. Whatever follows it, apart from white space, fails the read
        // even when it is valid JSON.
        QTest::newRow("two values") << QByteArray("{} {}");
        QTest::newRow("trailing garbage") << QByteArray("{}x");
        QTest::newRow("array for a record") << QByteArray("[]");
        QTest::newRow("unclosed") << QByteArray(R"({"count":1)");
        // The file codecs pass over this mark, but on the wire it counts as a malformed start.
        QTest::newRow("byte-order mark on the wire") << QByteArray("\xEF\xBB\xBF{}");
    }
    void malformedTextFails() {
        QFETCH(QByteArray, text);
        QVERIFY(readError<Sample>(text).has_value());
    }

    void errorNamesPathLineAndByte() {
        const QByteArray text = "{\n  \"points\": [\n    {\"code\": \"Su\"},\n    {\"code\": \"Mo\", "
                                "\"longitude\": \"x\"}\n  ]\n}";
        const auto error = readError<Sample>(text);
        QVERIFY(error.has_value());
        // The path uses the wire names and counts array elements from 0, so [1] is the second
        // point.
        QCOMPARE(error->path(), QStringLiteral("$.points[1].longitude"));
        QCOMPARE(error->line(), 4);
        const QByteArray line = text.split('\n').at(3);
        QCOMPARE(error->bytePosition(), line.indexOf("\"x\"") + 1);
        QVERIFY(error->text().contains(QStringLiteral("$.points[1].longitude")));
    }

    void errorInTheLastMemberStillFailsTheWholeRead() {
        // The failure comes two levels down and after several good members. The caller gets the
        // error and no partly filled record.
        const auto error =
            readError<Sample>(R"({"count":1,"name":"n","origin":{"code":"Su","longitude":[]}})");
        QVERIFY(error.has_value());
        QCOMPARE(error->path(), QStringLiteral("$.origin.longitude"));
    }

    void repeatedStringsReadAsWritten() {
        // Repeated short texts share one string while read: more distinct texts than shared places
        // (every three letters of thirteen), each twice, the same text escaped and plain, texts at the
        // longest shared length and one past it, Sinhala and empty ones all read back as they were.
        QList<QString> texts;
        // Three letters out of thirteen give 13 * 13 * 13 = 2197 distinct texts. Appending the
        // list to itself brings each one back after all the others have been read.
        for (char a = 'a'; a <= 'm'; ++a)
            for (char b = 'a'; b <= 'm'; ++b)
                for (char c = 'a'; c <= 'm'; ++c)
                    texts << QString(QLatin1Char(a)) + QLatin1Char(b) + QLatin1Char(c);
        texts += texts;
        texts << QStringLiteral("Venus") << QStringLiteral("Venu") << QString(24, QLatin1Char('x'))
              << QString(25, QLatin1Char('x')) << QString(24, QLatin1Char('x')) << QStringLiteral("ශුක්‍ර")
              << QStringLiteral("") << QStringLiteral("Venus");
        QCOMPARE(CalcWire::decode<QList<QString>>(CalcWire::encode(texts)), texts);
        QCOMPARE(CalcWire::decode<QList<QString>>(R"(["Ve","V\u0065","Ve ","Ve"])"),
                 (QList<QString>{"Ve", "Ve", "Ve ", "Ve"}));
    }

    void textsBesideEscapesReadWhole_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QString>>("expected");
        // The first text ends in an escaped backslash, so the quote after it is a real end. Taking
        // it for an escaped quote would swallow the texts that follow.
        QTest::newRow("plain between escaped")
            << QByteArray("[\"a\\\\\",\"b\",\"\\\"c\\\"\",\"d\",\"\\u0065\"]")
            << QList<QString>{"a\\", "b", "\"c\"", "d", "e"};
        // Both texts begin with the same two letters; the second has to keep its line feed and not
        // be taken for the first.
        QTest::newRow("escape as the last character")
            << QByteArray(R"(["Ve","Ve\n"])") << QList<QString>{"Ve", "Ve\n"};
        QTest::newRow("blanks after the closing quote")
            << QByteArray("[ \"Ma\" ,\n\"Ju\"\t]") << QList<QString>{"Ma", "Ju"};
    }
    void textsBesideEscapesReadWhole() {
        QFETCH(QByteArray, text);
        QFETCH(QList<QString>, expected);
        QCOMPARE(CalcWire::decode<QList<QString>>(text), expected);
    }

    void textsAreNotCarriedOverToTheNextAnswer() {
        // Two answers of one length whose texts differ only in the middle: the second is read where
        // the first was, so a text shared from the first would be read in place of its own.
        const QString first = QStringLiteral("Sun in the 10th house");
        QString second = first;
        // Index 12 is the 0 of 10th, so the second text says 19th. Length, beginning and end stay
        // the same, which means that a comparison of those alone would not notice the change.
        second[12] = QLatin1Char('9');
        QCOMPARE(CalcWire::decode<QList<QString>>(CalcWire::encode(QList<QString>{first, first})),
                 (QList<QString>{first, first}));
        QCOMPARE(CalcWire::decode<QList<QString>>(CalcWire::encode(QList<QString>{second, second})),
                 (QList<QString>{second, second}));
    }

    void writingTwiceIsByteIdentical() {
        // Fills the members whose text is easiest to get wrong: characters that need escapes, a
        // fraction of a second, a double without an exact decimal form, a dictionary and a set.
        Sample s;
        s.note = QStringLiteral("ක & <b>");
        s.moment = *nv::DateTime::fromParts(2024, 3, 5, 6, 30, 0, 2'500'000, nv::DateTime::Kind::Utc);
        s.points = QList<Point>{{QStringLiteral("Su"), 1.0 / 3, true}};
        s.byNumber = {{3, 0.1}};
        s.codes = nv::IntSet{7, 1};
        const QByteArray first = CalcWire::encode(s);
        QCOMPARE(CalcWire::encode(s), first);
        // Writing what was just read must give the same bytes, so no member may lose digits, order
        // or kind on the way. A third written with its shortest digits reads back to the same
        // double.
        QCOMPARE(CalcWire::encode(readSample(first)), first);
    }
};

NV_TEST_CLASS(WireCodecTest)
#include "WireCodecTest.moc"
