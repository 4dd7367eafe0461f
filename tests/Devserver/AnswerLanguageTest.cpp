/*
 * Posts requests to a running OpenServer and checks which language the texts of the JSON answers
 * are in. The server is started once, and a birth chart fetched from it goes into the later
 * requests that need one. The table test asks each path in both cultures, flattens the answers
 * into lists of texts and keys, judges the texts by their script and compares the keys pairwise.
 * The other tests decode answers into typed results and hold them against the tables of
 * LocalizationService or against fixed texts.
 */
#include "NvTest.h"

#include "ColomboRequests.h"

#include "OpenServer.h"

#include "Core/Serialization/CalcWire.h"
#include "Models/Chart/AnalysisRequest.h"
#include "Models/Chart/PrintTextRequest.h"
#include "Models/Chart/PrintTexts.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Chart/TransitReportRequest.h"
#include "Models/Chart/VargaRequest.h"
#include "Models/Chart/VargaTablesRequest.h"
#include "Models/Dasa/DasaChildrenRequest.h"
#include "Models/Dasa/DasaRequest.h"
#include "Models/Sound/SoundYoniItemDto.h"
#include "Models/Transit/MagicWheelRequest.h"
#include "Models/Transit/TransitGraphRequest.h"
#include "Models/Vastu/EkadasaVargaResult.h"
#include "Services/Calculation/Api/KpGocharaWireRequest.h"
#include "Services/Calculation/Api/KpHoraryWireRequest.h"
#include "Services/Calculation/Api/MagicWheelPositionsWireRequest.h"
#include "Services/Calculation/Api/MarriageCalculationRequest.h"
#include "Services/Calculation/Api/SolarReturnWireRequest.h"
#include "Services/Calculation/Api/SoundYoniWireRequest.h"
#include "Services/Calculation/Api/VastuRequest.h"
#include "Services/Localization/LocalizationService.h"

#include <httplib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <functional>
#include <memory>
#include <stdexcept>

// The stand-in server answers in the language of "X-NV-Culture": every text it writes is Sinhala for
// "si-LK" and English otherwise, while the texts the program reads as keys stay the same in both.

using namespace nv;
using namespace nv::devserver;
using namespace nv::test;

namespace {

constexpr const char* sinhalaCulture = "si-LK";
constexpr const char* englishCulture = "en";

// These are the bounds of the Unicode block for Sinhala. The zero width joiner, U+200D, lies
// outside it, so a joiner alone does not make a text Sinhala.
bool isSinhala(QChar c) {
    return c.unicode() >= 0x0D80 && c.unicode() <= 0x0DFF;
}

// Latin words a Sinhala text may hold: KP, body, arudha and division codes, the units of a right ascension,
// and the names the request itself carried.
bool allowedLatin(const QString& word) {
    // Whole words are compared, with their case: "Su" passes but "Sun" is an English word and
    // fails.
    static const QStringList words{"KP", "Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa", "Ra",    "Ke",     "Ur",
                                   "Ne", "Pl", "La", "AL", "UL", "h",  "m",  "s",  "Amara", "Colombo"};
    // Arudhas (A2 .. A11) and divisions (D1 .. D60) go by their codes.
    static const QRegularExpression numbered(QStringLiteral("^[AD]\\d{1,2}$"));
    return words.contains(word) || numbered.match(word).hasMatch();
}

// How a text member of an answer is judged, by its member name and where it stands.
enum class Kind { Words, Key, Skip };

// Decides in a fixed order: skipped members first, then keys, then everything else as words. Paths
// come from collect and look like ".planets[].name", with no index in the brackets.
Kind kindOf(const QString& path, const QString& member) {
    // Both lists must be written in lower case, because the member name is lowered before it is
    // looked up.
    static const QStringList keys{"code",         "lords",       "status", "avastha",    "planetcode",
                                  "moonlordcode", "moonsubcode", "key",    "reasoncode", "housebodies"};
    // Echoed from the request (the sound text) or never shown (the aspect matrix's tint mark).
    static const QStringList skipped{"word", "decomposedletters", "color"};
    const QString m = member.toLower();
    const QString p = path.toLower();
    if (skipped.contains(m))
        return Kind::Skip;
    // The path is searched as well, so strings nested deeper under such a member count as keys
    // whatever their own name is.
    if (keys.contains(m) || p.contains(QLatin1String("housebodies")))
        return Kind::Key;
    // KP chart entries name their bodies and lords by code.
    if (p.contains(QLatin1String("entries[]")))
        return Kind::Key;
    // Body codes, special point codes and dasa period names.
    if (m == QLatin1String("name")) {
        // The list names are searched for anywhere in the path, so they match at any depth. A
        // "name" outside these lists is a text and has to be translated.
        for (const char* list : {"planets[]", "specialpoints", "arudhas[]", "moonvimsottari[]", "girldasa[]",
                                 "boydasa[]", "dasaperiods[]"})
            if (p.contains(QLatin1String(list)))
                return Kind::Key;
        // This exact path arises only when the answer itself is an array of objects: the empty
        // root path, then "[]", then ".name".
        if (p == QLatin1String("[].name"))
            return Kind::Key; // the periods of a dasa answer
    }
    // An unlisted member counts as words, so a new member that holds a code is reported as English
    // until it is added above.
    return Kind::Words;
}

struct Text {
    QString path;
    QString value;
};

// Both lists keep the order in which collect met the texts; the comparison of keys between two
// answers relies on it.
struct Texts {
    QList<Text> words;
    QList<Text> keys;
};

// Walks the answer depth first and sorts each string into one of the lists. Numbers, booleans and
// nulls are passed over.
void collect(const QJsonValue& value, const QString& path, const QString& member, Texts& out) {
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        // QJsonObject goes through its members sorted by name, so two answers of the same shape
        // yield their texts in the same order.
        for (auto it = object.begin(); it != object.end(); ++it)
            collect(it.value(), path + QLatin1Char('.') + it.key(), it.key(), out);
    } else if (value.isArray()) {
        // Elements inherit the member name of their array, so a string in a list is judged by the
        // name of the list.
        for (const QJsonValue& element : value.toArray())
            collect(element, path + QStringLiteral("[]"), member, out);
    } else if (value.isString()) {
        // A text of Kind::Skip matches neither branch below and is dropped.
        const Kind kind = kindOf(path, member);
        if (kind == Kind::Key)
            out.keys.append({path, value.toString()});
        else if (kind == Kind::Words)
            out.words.append({path, value.toString()});
    }
}

// Texts without a letter (numbers, degrees, "-") and date-times say nothing in any language.
bool carriesWords(const QString& text) {
    // The T of a date-time is a letter, so without this pattern such a value would count as words.
    // Only the start is anchored; seconds or an offset may follow.
    static const QRegularExpression dateTime(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d"));
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }) &&
           !dateTime.match(text).hasMatch();
}

// What is wrong with a text that should be Sinhala; empty when nothing.
QString sinhalaFault(const QString& text) {
    // Digits may follow the first letter, so "D9" is found as one word and can be matched as a
    // division code.
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z][A-Za-z0-9]*"));
    QString rest = text;
    // The matches are taken from the unchanged text, while the allowed words are removed from the
    // copy, so removing them does not disturb the search.
    for (const auto& match : latinWord.globalMatch(text)) {
        if (!allowedLatin(match.captured()))
            return QStringLiteral("English word \"%1\"").arg(match.captured());
        rest.replace(match.captured(), QString());
    }
    // A text made of allowed codes alone, such as "KP 5", has no letters left at this point and
    // passes. Letters of another script remain and need at least one Sinhala letter beside them.
    if (std::any_of(rest.begin(), rest.end(), [](QChar c) { return c.isLetter(); }) &&
        std::none_of(rest.begin(), rest.end(), isSinhala))
        return QStringLiteral("no Sinhala letter");
    // Rakaransaya and yansaya keep their joiner after the al-lakuna, as the program's tables write them.
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i].unicode() == 0x0DCA && (text[i + 1] == u'ර' || text[i + 1] == u'ය'))
            return QStringLiteral("joiner missing at %1").arg(i);
    return QString();
}

using Body = std::function<QByteArray(const char* culture, const ChartDto& birth)>;

// Gives a body that ignores both culture and chart. The request is captured by value, so the row
// does not depend on the local variables it was built from.
template <class Request> Body same(Request request) {
    return [request](const char*, const ChartDto&) { return CalcWire::encode(request); };
}

// For requests that contain the birth chart: the chart is handed over when the body is built, not
// when the row is written. Request cannot be deduced from a lambda, so callers have to name it, as
// in withBirth<AnalysisRequest>.
template <class Request> Body withBirth(std::function<Request(const ChartDto&)> make) {
    return [make](const char*, const ChartDto& birth) { return CalcWire::encode(make(birth)); };
}

LithaAlmanacRequest almanac(LithaAlmanacMode mode, DateTime start, DateTime end) {
    return almanacFor(mode, start, end, true); // with the ghati and vinadi of the daylight
}

// Every interval, with its hora and its verdict for a marriage.
MuhurthaSearchOptions muhurthaSearch() {
    MuhurthaSearchOptions o = everyInterval();
    o.showHora = true;
    o.specialPurpose = SpecialNakathType::Marriage;
    return o;
}

} // namespace

// A test data column needs a type known to Qt's meta-type system, and std::function is not known
// by itself. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Body)

class AnswerLanguageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<OpenServer> m_server;
    // Filled by initTestCase and only read afterwards, as the chart passed to each Body.
    ChartDto m_birth;

    // Returns the raw answer. Trouble is thrown, because QVERIFY leaves a function without a value
    // and cannot be used where one is returned. A null culture sends no header at all, which
    // differs from sending an empty one.
    std::string post(const std::string& path, const QByteArray& body, const char* culture) {
        httplib::Headers headers;
        if (culture)
            headers.emplace("X-NV-Culture", culture);
        const auto r = m_server->client->Post(path.c_str(), headers, body.toStdString(),
                                              "application/json; charset=utf-8");
        // Without a connection the result holds no response, so this has to come before the status
        // is read.
        if (!r)
            throw std::runtime_error("no answer from " + path);
        if (r->status != 200)
            throw std::runtime_error(path + " answered " + std::to_string(r->status) + ": " + r->body);
        return r->body;
    }

    // Asks twice: the same request gives the same bytes in each language.
    QJsonValue answer(const std::string& path, const QByteArray& body, const char* culture) {
        const std::string first = post(path, body, culture);
        // The bytes are compared before parsing, so a different member order or number format
        // counts as a difference too.
        if (post(path, body, culture) != first)
            throw std::runtime_error(path + " answered differently the second time");
        QJsonParseError error;
        // A QJsonDocument holds an array or an object at its top. The added brackets let any JSON
        // value be parsed, a bare string or null included, and first() takes it out again.
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString("[" + first + "]"), &error);
        if (error.error != QJsonParseError::NoError)
            throw std::runtime_error(path + " answered no JSON");
        return document.array().first();
    }

    // The typed counterpart of answer: it asks once and leaves all checks of the contents to the
    // caller.
    template <class Answer>
    Answer decoded(const std::string& path, const QByteArray& body, const char* culture) {
        return CalcWire::decode<Answer>(QByteArray::fromStdString(post(path, body, culture)));
    }

private slots:
    // Qt Test runs this before the other tests and their data functions, so the server and the
    // chart are ready for all of them.
    void initTestCase() {
        m_server = std::make_unique<OpenServer>();
        // The chart is dereferenced straight away, so the answer must contain one.
        m_birth = *decoded<TathKalaCalculationResult>("/api/v1/chart", CalcWire::encode(colomboChart()),
                                                      englishCulture)
                       .tathKalaChart;
        m_birth = m_birth.withoutVargas();
    }

    void cleanupTestCase() { m_server.reset(); }

    // Each row pairs a path with a function that builds its body, since the body may depend on the
    // culture and the chart, which the test supplies later.
    void everyPathAnswersInTheAskedLanguage_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Body>("body");
        // Both moments start as copies of colomboMoment and change only the time, so the rest of
        // the request stays the same.
        TathKalaCalculationRequest boy = colomboMoment();
        boy.targetDateTime = *DateTime::fromParts(1996, 7, 14, 8, 45, 0);
        TathKalaCalculationRequest later = colomboMoment();
        later.targetDateTime = *DateTime::fromParts(2024, 6, 1, 9, 30, 0);
        HoroscopeFileMetadata metadata;
        // This name and the place below come back inside Sinhala texts, which is why allowedLatin
        // lists both. Changing either one here means changing it there.
        metadata.userName = QStringLiteral("Amara");
        metadata.placeE = QStringLiteral("Colombo");
        DasaRequest dasa;
        dasa.seedLongitude = 100.0;
        dasa.birth = colomboMoment().targetDateTime;
        dasa.yearDays = 365.25;
        DasaChildrenRequest children;
        DasaPeriodDto saturn;
        // The name goes out in English for both cultures: period names are keys, and kindOf treats
        // them that way in the dasa answer.
        saturn.name = QStringLiteral("Saturn");
        saturn.startDate = day(1990, 1, 1);
        saturn.endDate = day(2009, 1, 1);
        children.parent = saturn;

        QTest::newRow("chart") << "/api/v1/chart" << same(colomboChart());
        QTest::newRow("magic wheel positions")
            << "/api/v1/magic-wheel/positions" << same(MagicWheelPositionsWireRequest{j2000, defaults()});
        QTest::newRow("kp horary") << "/api/v1/kp/horary"
                                   << same(KpHoraryWireRequest{100, colomboMoment(), defaults()});
        QTest::newRow("kp gochara") << "/api/v1/kp/gochara"
                                    << same(KpGocharaWireRequest{later, colomboMoment(), defaults()});
        QTest::newRow("muhurtha") << "/api/v1/litha/muhurtha"
                                  << same(MuhurthaWireRequest{muhurthaSearch(), defaults()});
        // The almanac rows share one path and differ in mode and dates, so the texts of each mode
        // are judged, and reported, separately.
        QTest::newRow("almanac: daily panchanga")
            << "/api/v1/litha/almanac"
            << same(almanac(LithaAlmanacMode::DailyPanchanga, day(2000, 1, 1), day(2000, 1, 3)));
        QTest::newRow("almanac: rahu kalaya")
            << "/api/v1/litha/almanac"
            << same(almanac(LithaAlmanacMode::DailyRahuKalaya, day(2000, 1, 1), day(2000, 1, 2)));
        QTest::newRow("almanac: poya")
            << "/api/v1/litha/almanac"
            << same(almanac(LithaAlmanacMode::PoyaAndAmavaka, day(2000, 1, 1), day(2000, 1, 31)));
        QTest::newRow("almanac: transits")
            << "/api/v1/litha/almanac"
            << same(almanac(LithaAlmanacMode::PlanetRashiTransits, day(2000, 1, 10), day(2000, 1, 20)));
        QTest::newRow("almanac: aspects")
            << "/api/v1/litha/almanac"
            << same(almanac(LithaAlmanacMode::PlanetaryAspects, day(2000, 1, 1), day(2000, 2, 1)));
        QTest::newRow("almanac: lagna windows")
            << "/api/v1/litha/almanac"
            << same(almanac(LithaAlmanacMode::DailyLagnaWindows, day(2000, 1, 1), day(2000, 1, 2)));
        QTest::newRow("almanac: samvatsara")
            << "/api/v1/litha/almanac"
            << same(almanac(LithaAlmanacMode::JupiterSamvatsara, day(2024, 1, 1), day(2025, 1, 1)));
        QTest::newRow("solar return")
            << "/api/v1/solar-return" << same(SolarReturnWireRequest{256.29, 2451544.77, 1, defaults()});
        QTest::newRow("dasa") << "/api/v1/dasa" << same(dasa);
        QTest::newRow("dasa children") << "/api/v1/dasa/children" << same(children);
        QTest::newRow("transit predictions")
            << "/api/v1/predictions/transit" << withBirth<TransitReportRequest>([](const ChartDto& b) {
                   return TransitReportRequest{b, b, 2};
               });
        // The Latin text is no fault in the Sinhala answer, because the members that echo it, the
        // word and its decomposed letters, are skipped by kindOf.
        QTest::newRow("sound yoni") << "/api/v1/sound-yoni"
                                    << same(SoundYoniWireRequest{
                                           QStringLiteral("kamala [siri sara] (nimal)")});
        QTest::newRow("vastu") << "/api/v1/vastu"
                               << same(VastuRequest{1200, FloorAreaUnitType::SquareFeet, 33, 5});
        QTest::newRow("marriage") << "/api/v1/marriage"
                                  << same(MarriageCalculationRequest{colomboMoment(), boy, defaults()});
        // The program sends the bodies' names in its own language, and the server repeats them.
        const Body graph = [](const char* culture, const ChartDto&) {
            // Wrapping both pointers compares their characters; comparing the bare pointers would
            // compare addresses.
            const bool sinhala = QLatin1String(culture) == QLatin1String(sinhalaCulture);
            const QString sun =
                LocalizationService::getString(QStringLiteral("NvString.PlanetFull.Sun"),
                                               sinhala ? QStringLiteral("si-LK") : QStringLiteral("en"));
            // The first body carries a name in the language of the request and the second carries
            // none, so one row covers both cases.
            return CalcWire::encode(
                TransitGraphRequest{j2000, j2000 + 200, 5.5,
                                    QList<std::optional<TransitGraphBody>>{
                                        TransitGraphBody{QStringLiteral("Su"), 0, sun},
                                        TransitGraphBody{QStringLiteral("Me"), 2, std::nullopt}},
                                    defaults()});
        };
        QTest::newRow("transit graph") << "/api/v1/transit-graph" << graph;
        QTest::newRow("magic wheel") << "/api/v1/magic-wheel"
                                     << same(MagicWheelRequest{j2000, j2000 + 3, 1.0, QList<int>{0, 1}, j2000,
                                                               defaults()});
        QTest::newRow("analysis") << "/api/v1/analysis" << withBirth<AnalysisRequest>([](const ChartDto& b) {
            return AnalysisRequest{b, 6};
        });
        QTest::newRow("print texts") << "/api/v1/print/texts"
                                     << same(PrintTextRequest{colomboMoment(), metadata, defaults(),
                                                              day(2026, 12, 16)});
        QTest::newRow("varga") << "/api/v1/varga" << withBirth<VargaRequest>([](const ChartDto& b) {
            return VargaRequest{b, 9, 1, NatalChartDivisionKind::Legacy};
        });
        QTest::newRow("varga tables")
            << "/api/v1/varga/tables" << withBirth<VargaTablesRequest>([](const ChartDto& b) {
                   VargaTablesRequest r;
                   r.chart = b;
                   r.division = 9;
                   r.variant = 1;
                   return r;
               });
    }

    // Language faults are gathered over the whole answer and shown together, so one run lists many
    // of them. The keys are compared afterwards and stop at the first difference.
    void everyPathAnswersInTheAskedLanguage() {
        QFETCH(QString, path);
        QFETCH(Body, body);
        Texts sinhala;
        Texts english;
        // The same culture goes into the body and the header. For the transit graph they must
        // agree, since the name sent in the body is repeated in the answer.
        collect(answer(path.toStdString(), body(sinhalaCulture, m_birth), sinhalaCulture), QString(),
                QString(), sinhala);
        collect(answer(path.toStdString(), body(englishCulture, m_birth), englishCulture), QString(),
                QString(), english);

        QStringList faults;
        // Only words are judged here; keys stay in Latin script in the Sinhala answer as well.
        for (const Text& t : sinhala.words)
            if (carriesWords(t.value))
                if (const QString fault = sinhalaFault(t.value); !fault.isEmpty())
                    faults << QStringLiteral("si %1 \"%2\": %3").arg(t.path, t.value, fault);
        // Keys are included this time, because Sinhala script belongs in neither list of an
        // English answer.
        for (const Text& t : english.words + english.keys)
            if (std::any_of(t.value.begin(), t.value.end(), isSinhala))
                faults << QStringLiteral("en %1 \"%2\": Sinhala script").arg(t.path, t.value);
        // A name taken from the program's tables under a key it lacks comes back as the key itself.
        for (const Text& t : sinhala.words + english.words)
            if (t.value.contains(QLatin1String("NvString.")))
                faults << QStringLiteral("%1 \"%2\": a key without a text").arg(t.path, t.value);
        // Keeps the failure message readable when a whole answer is in the wrong language; an
        // empty list stays empty.
        faults = faults.mid(0, 30);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        // The loop below uses one index for both lists, so the sizes have to match first. A failed
        // QCOMPARE leaves the test before the loop is reached.
        QCOMPARE(sinhala.keys.size(), english.keys.size());
        for (qsizetype i = 0; i < sinhala.keys.size(); ++i)
            QVERIFY2(
                sinhala.keys[i].value == english.keys[i].value,
                qPrintable(QStringLiteral("%1: \"%2\" against \"%3\"")
                               .arg(sinhala.keys[i].path, sinhala.keys[i].value, english.keys[i].value)));
    }

    void anythingButSinhalaIsAnsweredInEnglish_data() {
        QTest::addColumn<QString>("culture");
        // A null string, not an empty one, marks the case without a header; the test asks isNull
        // to tell them apart.
        QTest::newRow("no header") << QString();
        QTest::newRow("a language the server does not write") << QStringLiteral("ta-LK");
        QTest::newRow("Sinhala without the country") << QStringLiteral("si");
    }

    void anythingButSinhalaIsAnsweredInEnglish() {
        QFETCH(QString, culture);
        const QByteArray body = CalcWire::encode(colomboChart());
        const std::string english = post("/api/v1/chart", body, englishCulture);
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid throughout the call.
        const std::string given = culture.isNull()
                                      ? post("/api/v1/chart", body, nullptr)
                                      : post("/api/v1/chart", body, culture.toLatin1().constData());
        QVERIFY(given == english);
        // The culture is matched without regard to case. This also shows that the two languages
        // give different bytes for this request, without which the comparison above would prove
        // nothing.
        QVERIFY(post("/api/v1/chart", body, "SI-lk") != english);
    }

    void bracketedPhraseIsOneItem() {
        const auto items = decoded<QList<SoundYoniItemDto>>(
            "/api/v1/sound-yoni", CalcWire::encode(SoundYoniWireRequest{QStringLiteral("කමල [සිරි සාර] නිමල්")}),
            sinhalaCulture);
        // The brackets hold two words together, so four words make three items. The size is
        // checked first because the lines below index the list.
        QCOMPARE(items.size(), 3);
        // The echoed word keeps its brackets, while the decomposed letters further down must not
        // contain them.
        QCOMPARE(items[1].word.value_or(QString()), QStringLiteral("[සිරි සාර]"));
        QVERIFY(items[1].isBracketedPhrase);
        QVERIFY(!items[0].isBracketedPhrase && !items[2].isBracketedPhrase);
        QVERIFY(!items[1].decomposedLetters->contains(u'['));
        // The expected name is looked up by the code in the same answer, so name and code must
        // agree without the test fixing which yoni it is.
        QCOMPARE(items[1].yoniName.value_or(QString()),
                 LocalizationService::getString(
                     QStringLiteral("NvString.SoundYoni.Yoni.%1").arg(items[1].yoniCode),
                     QStringLiteral("si-LK")));
    }

    void soundLettersKeepTheirSigns_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("letters");
        // Four code points give three letters, because the vowel sign is counted with the
        // consonant before it.
        QTest::newRow("vowel signs stay on their consonants")
            << QStringLiteral("නිමල") << QStringLiteral("නි + ම + ල");
        QTest::newRow("the al-lakuna stays on its consonant")
            << QStringLiteral("කමල්") << QStringLiteral("ක + ම + ල්");
        // Five code points give two letters: the first keeps the al-lakuna and the joiner, the
        // second is the next consonant with its vowel sign.
        QTest::newRow("a joined conjunct keeps its joiner inside a letter")
            << QStringLiteral("ශ්\u200Dරී") << QStringLiteral("ශ්\u200D + රී");
        QTest::newRow("the anusvara is a sign of its letter")
            << QStringLiteral("සංඝ") << QStringLiteral("සං + ඝ");
        // A joiner at the start has no letter before it to belong to, so it is dropped.
        QTest::newRow("a lone joiner is no letter") << QStringLiteral("\u200Dක") << QStringLiteral("ක");
        // Brackets and the space leave no trace, and the border between the words gets the same "
        // + " as any other.
        QTest::newRow("a bracketed phrase joins its words' letters")
            << QStringLiteral("[සිරි සාර]") << QStringLiteral("සි + රි + සා + ර");
    }
    void soundLettersKeepTheirSigns() {
        QFETCH(QString, word);
        QFETCH(QString, letters);
        const auto items = decoded<QList<SoundYoniItemDto>>(
            "/api/v1/sound-yoni", CalcWire::encode(SoundYoniWireRequest{word}), sinhalaCulture);
        // One item is expected in each row, the bracketed phrase included, although it holds two
        // words.
        QCOMPARE(items.size(), 1);
        QCOMPARE(items[0].decomposedLetters.value_or(QString()), letters);
    }

    void vastuFactorsAreTheProgramsEleven_data() {
        QTest::addColumn<QString>("culture");
        QTest::newRow("English") << QStringLiteral("en");
        QTest::newRow("Sinhala") << QStringLiteral("si-LK");
    }
    void vastuFactorsAreTheProgramsEleven() {
        // The culture serves twice: as the header of the request and as the language in which the
        // expected names are looked up.
        QFETCH(QString, culture);
        const auto reading = decoded<EkadasaVargaResult>(
            "/api/v1/vastu", CalcWire::encode(VastuRequest{1200, FloorAreaUnitType::SquareFeet, 33, 5}),
            culture.toLatin1().constData());
        QVERIFY(reading.items);
        QCOMPARE(reading.items->size(), 11);
        for (qsizetype i = 0; i < reading.items->size(); ++i) {
            const auto& item = reading.items->at(i);
            // The items are checked one by one before they are dereferenced, since an entry of the
            // list may be empty.
            QVERIFY(item);
            QCOMPARE(item->index, int(i) + 1);
            // Indexes and table keys count from 1: position 0 is matched with
            // "NvString.Vastu.Ekadasa.1" and position 10 with "NvString.Vastu.Ekadasa.11".
            QCOMPARE(item->factorName.value_or(QString()),
                     LocalizationService::getString(QStringLiteral("NvString.Vastu.Ekadasa.%1").arg(i + 1), culture));
            // Only the presence of a value is checked, not what it says; the factor name in the
            // message tells which one is missing.
            QVERIFY2(!item->displayValue.value_or(QString()).isEmpty(), qPrintable(item->factorName.value_or(QString())));
        }
    }

    void footerSentenceIsTheProgramsTemplate() {
        HoroscopeFileMetadata metadata;
        metadata.userName = QStringLiteral("අමර");
        // This decides the word for the child: the expected sentence below uses the text for a
        // boy.
        metadata.isMale = true;
        const auto texts = decoded<PrintTexts>(
            "/api/v1/print/texts",
            CalcWire::encode(PrintTextRequest{colomboMoment(), metadata, defaults(), day(2026, 12, 16)}),
            sinhalaCulture);
        const auto si = [](const char* key) {
            return LocalizationService::getString(QString::fromLatin1(key), QStringLiteral("si-LK"));
        };
        // The expected sentence starts from the program's own template, so rewording the template
        // does not break the test as long as the placeholders keep their names.
        QString expected = si("NvString.Print.FooterSentence");
        // The values spell out Saturday, 1 January 2000, 12:00:00. Noon already counts as
        // afternoon and is written as hour 12; minutes and seconds have two digits, while the day
        // has no leading zero.
        for (const auto& [name, value] :
             {std::pair{"{Name}", QStringLiteral("අමර")}, std::pair{"{Child}", si("NvString.Book.Boy")},
              std::pair{"{Weekday}", si("NvString.Litha.Day.Saturday")},
              std::pair{"{Day}", QStringLiteral("1")}, std::pair{"{Month}", si("NvString.Month.January")},
              std::pair{"{Year}", QStringLiteral("2000")}, std::pair{"{DayPart}", QStringLiteral("පස්වරු")},
              std::pair{"{Hour}", QStringLiteral("12")}, std::pair{"{Minute}", QStringLiteral("00")},
              std::pair{"{Second}", QStringLiteral("00")}})
            expected.replace(QLatin1String(name), value);
        QCOMPARE(texts.footerSentence.value_or(QString()), expected);
        // Placeholders are written in braces, so a brace left in the narrative means that one was
        // not filled in.
        QVERIFY(!texts.narrative->contains(u'{'));
        // The sign has to appear under its Sinhala name from the table, not as an English word or
        // a code.
        QVERIFY(texts.narrative->contains(si("NvString.Sign.Pisces")));
    }
};

NV_TEST_CLASS(AnswerLanguageTest)
#include "AnswerLanguageTest.moc"
