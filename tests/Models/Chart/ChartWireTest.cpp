/*
 * Checks the JSON form of the chart, KP, dasa and print records by decoding text with CalcWire,
 * encoding the result and comparing bytes. Full records come from data files and must come back
 * unchanged, while short inline texts show what absent, null and computed members turn into. Tests
 * that cover many record types choose the type by name through roundTripAs. Bad input goes through
 * readError instead, where the path inside the exception is what gets compared.
 */
#include "NvTest.h"

#include "Models/Chart/AnalysisRequest.h"
#include "Models/Chart/AnalysisResultDto.h"
#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Chart/ParivartanaPair.h"
#include "Models/Chart/PrintDetailRow.h"
#include "Models/Chart/PrintTextRequest.h"
#include "Models/Chart/PrintTexts.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Chart/TransitReportRequest.h"
#include "Models/Chart/VargaKeys.h"
#include "Models/Chart/VargaRequest.h"
#include "Models/Chart/VargaTablesRequest.h"
#include "Models/Chart/YogaResult.h"
#include "Models/Dasa/DasaChildrenRequest.h"
#include "Models/Dasa/DasaRequest.h"

#include <QFile>

#include <cmath>
#include <functional>

using namespace nv;

namespace {

// The file is opened without text mode, so line ends inside it are kept as stored. Trimming drops
// a final newline, which the encoder would not write and which would otherwise break the byte
// comparison. A missing file ends the whole run through qFatal, since no test could go on without
// its data.
QByteArray readData(const QString& name) {
    QFile file(nv::test::dataPath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test data %s", qPrintable(name));
    return file.readAll().trimmed();
}

// Members the decoder ignores or fills in show up as differences between the input and the
// returned text, so one comparison covers both directions.
template <class T> QByteArray roundTrip(const QByteArray& text) {
    return CalcWire::encode(CalcWire::decode<T>(text));
}

// The decoded value is dropped, as the interest is in the exception alone. An empty result means
// that the text was accepted. Exceptions of other types are not caught and fail the test by
// themselves.
template <class T> std::optional<JsonError> readError(const QByteArray& text) {
    try {
        CalcWire::decode<T>(text);
    } catch (const JsonError& e) {
        return e;
    }
    return std::nullopt;
}

/// Reads a text as the named record type and writes it again.
QByteArray roundTripAs(const QString& type, const QByteArray& text) {
    // Built once, on the first call. A type named in wire-records-full.txt or in a "type" column
    // needs an entry here, under exactly the name used there.
    static const QHash<QString, std::function<QByteArray(const QByteArray&)>> byName = {
        {QStringLiteral("TathKalaCalculationRequest"), roundTrip<TathKalaCalculationRequest>},
        {QStringLiteral("HoroscopeFileMetadata"), roundTrip<HoroscopeFileMetadata>},
        {QStringLiteral("DasaRequest"), roundTrip<DasaRequest>},
        {QStringLiteral("DasaChildrenRequest"), roundTrip<DasaChildrenRequest>},
        {QStringLiteral("DasaPeriodDto"), roundTrip<DasaPeriodDto>},
        {QStringLiteral("DasaPrintBlock"), roundTrip<DasaPrintBlock>},
        {QStringLiteral("DasaPrintLine"), roundTrip<DasaPrintLine>},
        {QStringLiteral("PrintTexts"), roundTrip<PrintTexts>},
        {QStringLiteral("PrintDetailRow"), roundTrip<PrintDetailRow>},
        {QStringLiteral("TransitReportRequest"), roundTrip<TransitReportRequest>},
        {QStringLiteral("AnalysisRequest"), roundTrip<AnalysisRequest>},
        {QStringLiteral("AnalysisResultDto"), roundTrip<AnalysisResultDto>},
        {QStringLiteral("YogaResult"), roundTrip<YogaResult>},
        {QStringLiteral("ParivartanaPair"), roundTrip<ParivartanaPair>},
        {QStringLiteral("VargaRequest"), roundTrip<VargaRequest>},
        {QStringLiteral("VargaTablesRequest"), roundTrip<VargaTablesRequest>},
        {QStringLiteral("TathKalaGridRowDto"), roundTrip<TathKalaGridRowDto>},
        {QStringLiteral("HouseCuspDto"), roundTrip<HouseCuspDto>},
        {QStringLiteral("KpBhavaRowDto"), roundTrip<KpBhavaRowDto>},
        {QStringLiteral("KpGrahaRowDto"), roundTrip<KpGrahaRowDto>},
        {QStringLiteral("KpChartContext"), roundTrip<KpChartContext>},
        {QStringLiteral("KpChartEntry"), roundTrip<KpChartEntry>},
        {QStringLiteral("ChartInsights"), roundTrip<ChartInsights>},
    };
    // Without this check, value() would return an empty std::function for an unknown name, and
    // calling it would throw an error that does not say which name was wrong.
    if (!byName.contains(type))
        qFatal("no round trip for %s", qPrintable(type));
    return byName.value(type)(text);
}

// A chart without its optional members, kept as text so that it can be placed inside a larger
// object.
const QByteArray minimalChart =
    R"({"chartFirstLagna":true,"chartType":1,"ascendantSign":3,"ascendantLongitude":75.5,"planets":[]})";

} // namespace

class ChartWireTest : public QObject {
    Q_OBJECT
private slots:
    void fullResultRoundTripsByteForByte() {
        // The data has to be in the writer's own form already, with the same member order, number
        // format and escapes, because the comparison is by bytes and not by meaning.
        const QByteArray text = readData(QStringLiteral("chart/chart-result-full.json"));
        const auto result = CalcWire::decode<TathKalaCalculationResult>(text);
        QCOMPARE(CalcWire::encode(result), text);

        // A few values the writer could echo back without having understood them.
        const OrderedMap<QString, VargaPositions>& vargas = *result.tathKalaChart->vargas;
        // The reference points into result, so it stays valid for the rest of this test. Both
        // optionals are dereferenced unchecked and rely on the data file holding a chart with
        // vargas.
        QCOMPARE(vargas.size(), 2);
        QCOMPARE(vargas.begin()->first, QStringLiteral("D9.1"));
        // NaN and infinity have no JSON number form, so these two lines make sure they arrive as
        // real floating-point values.
        QVERIFY(std::isnan(vargas.find(QStringLiteral("D9.1"))->planets->at(1)));
        QVERIFY(std::isinf(vargas.find(QStringLiteral("P2"))->planets->at(0)));
        QCOMPARE(result.kpChart->chart->entries->at(1).sign(), 12);
        QCOMPARE(result.ashtakaVarga->points->size(), 2);
        QVERIFY(!result.insights->infoPanel->at(1).items.has_value());
        QCOMPARE(result.insights->healthReport, QStringLiteral("Good <vitality> & strength"));
        QVERIFY(std::isnan(*result.momentSunriseJdUt));
        QCOMPARE(result.houseCusps->at(1).houseNumber, 2);
        QCOMPARE(result.sripati->houseBodies->size(), 3);
        // The list is present and so is its third place, but that place holds no value: null
        // elements are kept and not dropped, which would shift the houses after them.
        QVERIFY(!result.sripati->houseBodies->at(2).has_value());
        QCOMPARE(result.rashiTables->yogas->at(0).name, QStringLiteral("Gaja Kesari"));
        QCOMPARE(result.kpChart->kind, KpChartKind::Gochara);
        QCOMPARE(result.kpChart->chart->entries->at(0).kind, KpChartEntryKind::Cusp);
    }

    void everyOtherRecordRoundTripsByteForByte_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("text");
        const QList<QByteArray> lines = readData(QStringLiteral("chart/wire-records-full.txt")).split('\n');
        // Each line holds a type name, a blank and the JSON text. Empty lines and lines starting
        // with # are skipped. The JSON may contain blanks too, so only the first one separates:
        // "YogaResult {...}" gives the type YogaResult and everything after that blank as the
        // text.
        for (const QByteArray& line : lines) {
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const qsizetype blank = line.indexOf(' ');
            const QString type = QString::fromLatin1(line.left(blank));
            QTest::newRow(qPrintable(type)) << type << line.mid(blank + 1);
        }
    }
    void everyOtherRecordRoundTripsByteForByte() {
        QFETCH(QString, type);
        QFETCH(QByteArray, text);
        QCOMPARE(roundTripAs(type, text), text);
    }

    // The option is derived from division, variant and kind on writing and is never taken from the
    // input. In the first row the input option says division 3 and variant 2, yet the output
    // option says 9 and 1, as the outer members do, and its name is empty. In the second row the
    // absent variant counts as 0 in both places.
    void vargaRequestEndsWithItsComputedOption_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("option in the input disagrees and is ignored")
            << QByteArray(R"({"option":{"name":"Navamsa","division":3,"variant":2,"kind":1},"division":9,)"
                          R"("variant":1,"kind":0})")
            << QByteArray(R"({"chart":null,"division":9,"variant":1,"kind":0,)"
                          R"("option":{"name":"","division":9,"variant":1,"kind":0}})");
        QTest::newRow("no option in the input")
            << QByteArray(R"({"division":3,"kind":1})")
            << QByteArray(R"({"chart":null,"division":3,"variant":0,"kind":1,)"
                          R"("option":{"name":"","division":3,"variant":0,"kind":1}})");
    }
    void vargaRequestEndsWithItsComputedOption() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, written);
        QCOMPARE(roundTrip<VargaRequest>(text), written);
        const auto tables = CalcWire::encode(CalcWire::decode<VargaTablesRequest>(text));
        // The same text is read as the other request type. Its earlier members may differ, so only
        // the tail from "option" to the closing braces is compared.
        QVERIFY(tables.endsWith(written.mid(written.indexOf("\"option\""))));
    }

    // Kind 0 gives "D", the division, a dot and the variant, so 9 and 2 become D9.2. Kind 1 gives
    // "P" and the division, so 3 with variant 5 is P3 and two variants share one key. Rashi needs
    // both division 1 and kind 0; the variant plays no part in it.
    void vargaKeys_data() {
        QTest::addColumn<int>("division");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("rashi");
        QTest::newRow("navamsa") << 9 << 1 << 0 << QStringLiteral("D9.1") << false;
        QTest::newRow("second navamsa scheme") << 9 << 2 << 0 << QStringLiteral("D9.2") << false;
        QTest::newRow("parivritti 108") << 108 << 1 << 1 << QStringLiteral("P108") << false;
        QTest::newRow("parivritti ignores its variant") << 3 << 5 << 1 << QStringLiteral("P3") << false;
        QTest::newRow("rashi whatever its variant") << 1 << 3 << 0 << QStringLiteral("D1.3") << true;
        QTest::newRow("parivritti 1 is no rashi") << 1 << 1 << 1 << QStringLiteral("P1") << false;
        QTest::newRow("hora") << 2 << 1 << 0 << QStringLiteral("D2.1") << false;
    }
    void vargaKeys() {
        QFETCH(int, division);
        QFETCH(int, variant);
        QFETCH(int, kind);
        QFETCH(QString, key);
        QFETCH(bool, rashi);
        // The name must not influence the key or the rashi test, because options computed from a
        // request carry an empty one.
        for (const QString& name : {QStringLiteral("Navamsa"), QString()}) {
            const NatalChartDivisionOption option(name, division, variant, NatalChartDivisionKind(kind));
            QCOMPARE(VargaKeys::key(option), key);
            QCOMPARE(VargaKeys::isRashi(option), rashi);
        }
    }

    // The settings are held by shared pointer and must be written inside the request exactly as
    // they are written alone. The expected fragment therefore embeds a separate encoding of the
    // same object, between the null metadata and the date.
    void printTextRequestCarriesSettingsInTheirOwnForm() {
        auto settings = std::make_shared<HoroscopeSettings>();
        settings->calculation.dasaYearLength = 360;
        PrintTextRequest request{TathKalaCalculationRequest{}, std::nullopt, settings, DateTime()};
        const QByteArray text = CalcWire::encode(request);
        QVERIFY(text.contains(R"(,"metadata":null,"settings":)" + CalcWire::encode(*settings) +
                              R"(,"today":"0001-01-01T00:00:00"})"));
        const auto read = CalcWire::decode<PrintTextRequest>(text);
        QCOMPARE(read.settings->calculation.dasaYearLength, 360.0);
        QCOMPARE(CalcWire::encode(read), text);
        // With no settings member in the text the pointer stays null; no default settings object
        // is created, so a reader of the request has to test it first.
        QVERIFY(!CalcWire::decode<PrintTextRequest>("{}").settings);
    }

    void minimalResultLeavesEveryOtherMemberNull() {
        const auto result =
            CalcWire::decode<TathKalaCalculationResult>("{\"tathKalaChart\":" + minimalChart + "}");
        // QVERIFY leaves the function when it fails, so the lines below can dereference the chart.
        QVERIFY(result.tathKalaChart.has_value());
        QCOMPARE(result.tathKalaChart->ascendantSign, 3);
        QVERIFY(!result.tathKalaChart->specialPoints && !result.tathKalaChart->vargas);
        // An empty array in the text stays an empty list, unlike the absent members below, which
        // stay null.
        QCOMPARE(result.tathKalaChart->planets, QList<PlanetPositionDto>());
        QVERIFY(!result.transitChart && !result.panchanga && !result.gridRows && !result.houseCusps);
        QVERIFY(!result.ashtakaVarga && !result.extraDetails && !result.specialPoints &&
                !result.shadvargaRows);
        QVERIFY(!result.arudhas && !result.kpBhavaRows && !result.kpGrahaRows && !result.astronomyRows);
        QVERIFY(!result.aspectMatrixRows && !result.kpRulingPlanets && !result.kpSignificators &&
                !result.kpChart);
        QVERIFY(!result.sripati && !result.appliedAyanamsa && !result.momentSunriseJdUt &&
                !result.rashiTables);
        QVERIFY(!result.insights);
    }

    // Absent numbers are read as 0, an absent flag as false and an absent date as the first moment
    // of year 1. The writer leaves none of them out, so the written text is longer than the input.
    void requestDefaults_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("only the four members")
            << QByteArray(R"({"targetDateTime":"1990-05-01T10:20:30","temporaryLatitude":6.9,)"
                          R"("temporaryLongitude":79.85,"timeZoneDifference":5.5})")
            << QByteArray(R"({"targetDateTime":"1990-05-01T10:20:30","temporaryLatitude":6.9,)"
                          R"("temporaryLongitude":79.85,"timeZoneDifference":5.5,"sunriseFlags":0,)"
                          R"("isNatal":false,"natalChart":null})");
        QTest::newRow("no date either")
            << QByteArray(R"({"temporaryLatitude":6.9})")
            << QByteArray(R"({"targetDateTime":"0001-01-01T00:00:00","temporaryLatitude":6.9,)"
                          R"("temporaryLongitude":0,"timeZoneDifference":0,"sunriseFlags":0,)"
                          R"("isNatal":false,"natalChart":null})");
    }
    void requestDefaults() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, written);
        const auto request = CalcWire::decode<TathKalaCalculationRequest>(text);
        // The decoded record is looked at before it is encoded, so that defaults put in by the
        // writer alone would not pass.
        QCOMPARE(request.sunriseFlags, 0);
        QVERIFY(!request.isNatal);
        QVERIFY(!request.natalChart);
        QCOMPARE(CalcWire::encode(request), written);
    }

    // Three cases are kept apart here. An absent member takes its declared default, which is null
    // for some texts and "" for others, and an explicit null replaces even a "" default. In the
    // HouseCuspDto row starLord is given as null and stays null, while the absent subLord becomes
    // "". Members are written in the record's order, whatever their order in the input.
    void absentAndNullMembers_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("grid row from its planet alone: 15 members, declared defaults")
            << QStringLiteral("TathKalaGridRowDto") << QByteArray(R"({"planet":"Su"})")
            << QByteArray(
                   R"({"planet":"Su","sign":null,"longitude":null,"house":null,"nakshatra":null,)"
                   R"("pada":null,"lord":null,"sub":null,"subSub":null,"avastha":null,"sayanadi":null,)"
                   R"("status":null,"rawLongitude":0,"planetCode":"","bhavaBala":""})");
        QTest::newRow("cusp without lords has empty lords, an explicit null stays null")
            << QStringLiteral("HouseCuspDto") << QByteArray(R"({"houseNumber":4,"starLord":null})")
            << QByteArray(R"({"houseNumber":4,"startLongitude":0,"midLongitude":0,"endLongitude":0,)"
                          R"("starLord":null,"subLord":"","subSubLord":""})");
        QTest::newRow("KP bhava row: first group null, defaulted group empty")
            << QStringLiteral("KpBhavaRowDto") << QByteArray(R"({"house":"1","startLong":"12"})")
            << QByteArray(
                   R"({"house":"1","startLong":"12","nakshatra":null,"pada":null,"starLord":null,)"
                   R"("subLord":null,"subSubLord":null,"sookshmaLord":"","pranaLord":"","dehaLord":"",)"
                   R"("signLord":"","sign":""})");
        QTest::newRow("KP graha row: pranaLord null stays null, absent isRetrograde is false")
            << QStringLiteral("KpGrahaRowDto") << QByteArray(R"({"planet":"Su","pranaLord":null})")
            << QByteArray(R"({"planet":"Su","house":null,"sign":null,"longitude":null,"nakshatra":null,)"
                          R"("pada":null,"starLord":null,"subLord":null,"subSubLord":null,"sookshmaLord":"",)"
                          R"("pranaLord":null,"dehaLord":"","isRetrograde":false})");
        QTest::newRow("dasa request from nothing")
            << QStringLiteral("DasaRequest") << QByteArray("{}")
            << QByteArray(R"({"mode":0,"seedLongitude":0,"birth":"0001-01-01T00:00:00","yearDays":0,)"
                          R"("totalYears":null,"chart":null})");
        // The quoted text "NaN" is accepted as a number and written back quoted. An ordinary
        // number in quotes is refused, as the transit lagna row of the bad input test shows.
        QTest::newRow("dasa request total years NaN")
            << QStringLiteral("DasaRequest") << QByteArray(R"({"totalYears":"NaN","mode":2})")
            << QByteArray(R"({"mode":2,"seedLongitude":0,)"
                          R"("birth":"0001-01-01T00:00:00","yearDays":0,)"
                          R"("totalYears":"NaN","chart":null})");
        QTest::newRow("chart insights from nothing")
            << QStringLiteral("ChartInsights") << QByteArray("{}")
            << QByteArray(R"({"infoPanel":null,"healthReport":null,"transitReportFromMoon":null,)"
                          R"("moonVimsottari":null,"moonLordCode":null,"moonSubCode":null,"vahana":null,)"
                          R"("nakshatraDetails":null})");
        // A map that ignored case or sorted its keys would merge or reorder these entries. The row
        // also shows that an empty list and a null one remain different under their keys.
        QTest::newRow("nakshatra keys differing in case stay two, in document order")
            << QStringLiteral("ChartInsights")
            << QByteArray(R"({"nakshatraDetails":{"Star b":[],"star B":null,"STAR b":[{"label":"x"}]}})")
            << QByteArray(
                   R"({"infoPanel":null,"healthReport":null,"transitReportFromMoon":null,)"
                   R"("moonVimsottari":null,"moonLordCode":null,"moonSubCode":null,"vahana":null,)"
                   R"("nakshatraDetails":{"Star b":[],"star B":null,"STAR b":[{"label":"x","value":null}]}})");
        QTest::newRow("KP context: transit lagna absent is null")
            << QStringLiteral("KpChartContext") << QByteArray(R"({"transitLagna":null,"ayanamsaMethod":1})")
            << QByteArray(
                   R"({"localTime":"0001-01-01T00:00:00","timeZoneHours":0,"latitude":0,"longitude":0,)"
                   R"("ayanamsaMethod":1,"transitLagna":null})");
        // 100 / 30 truncates to 3, and adding one gives sign 4; the 7 in the input leaves no
        // trace.
        QTest::newRow("KP entry: sign in the input is ignored and computed again")
            << QStringLiteral("KpChartEntry") << QByteArray(R"({"longitude":100,"sign":7,"kind":2})")
            << QByteArray(R"({"kind":2,"code":null,"cuspNumber":0,"longitude":100,"isRetrograde":false,)"
                          R"("starLord":null,"subLord":null,"sign":4})");
        QTest::newRow("print texts without yogini")
            << QStringLiteral("PrintTexts") << QByteArray(R"({"narrative":"n","vimsottari":[]})")
            << QByteArray(R"({"narrative":"n","birthRows":null,"panchangaRows":null,"footerSentence":null,)"
                          R"("vimsottari":[],"vimsottariBook":null,"yogini":null})");
    }
    void absentAndNullMembers() {
        QFETCH(QString, type);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, written);
        QCOMPARE(roundTripAs(type, text), written);
    }

    // The default table has eight rows of twelve zeros. Points in the text are not merged into it
    // and need not have its shape: [[1,2],[3]] is read as just two rows, of two numbers and one.
    void ashtakaVargaPoints_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QList<int>>>("points");
        QTest::newRow("no points member: eight rows of twelve zeros")
            << QByteArray("{}") << AshtakaVargaDto::zeroPoints();
        QTest::newRow("points replace the table whole")
            << QByteArray(R"({"points":[[1,2],[3]]})") << QList<QList<int>>{{1, 2}, {3}};
    }
    void ashtakaVargaPoints() {
        QFETCH(QByteArray, text);
        QFETCH(QList<QList<int>>, points);
        const auto table = CalcWire::decode<AshtakaVargaDto>(text);
        QCOMPARE(*table.points, points);
        QCOMPARE(AshtakaVargaDto().points->size(), 8);
        QCOMPARE(AshtakaVargaDto().points->at(7).size(), 12);
        // An explicit null removes even the default table, so code that reads points has to allow
        // for its absence.
        QVERIFY(!CalcWire::decode<AshtakaVargaDto>(R"({"points":null})").points);
    }

    // The keys are read as MainGridMode names. "allBody" is accepted with its small first letter,
    // but the writer uses the enum's own spelling, so it comes back as "AllBody".
    void specialPointKeysAreGridNames() {
        const auto result = CalcWire::decode<TathKalaCalculationResult>(
            R"({"specialPoints":{"allBody":[],"Arudha":[{"index":1,"name":"AL","longitude":1}]}})");
        QCOMPARE(result.specialPoints->size(), 2);
        QVERIFY(result.specialPoints->contains(MainGridMode::AllBody));
        QVERIFY(result.specialPoints->contains(MainGridMode::Arudha));
        QVERIFY(CalcWire::encode(result).contains(R"("specialPoints":{"AllBody":[],"Arudha":[)"));
    }

    // One bad value deep inside makes the whole decode throw, even when everything before it was
    // fine. The path starts with $ for the root, adds .name for a member and [n] for a list
    // position counted from zero.
    void badInputFailsTheWholeRead_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("path");
        QTest::newRow("quoted KP number deep in a result")
            << QByteArray(R"({"tathKalaChart":null,"kpChart":{"kind":1,"kpNumber":"5"}})")
            << QStringLiteral("$.kpChart.kpNumber");
        QTest::newRow("grid name that names no grid")
            << QByteArray(R"({"specialPoints":{"Nowhere":[]}})") << QStringLiteral("$.specialPoints.Nowhere");
        // The first row lacks isRetrograde and is accepted with the default false; the second
        // gives it as null and is refused, so the error is at index 1.
        QTest::newRow("KP graha row with null isRetrograde")
            << QByteArray(R"({"kpGrahaRows":[{"planet":"Su"},{"isRetrograde":null}]})")
            << QStringLiteral("$.kpGrahaRows[1].isRetrograde");
        QTest::newRow("quoted pada in a Sripati row")
            << QByteArray(R"({"sripati":{"grahaRows":[{"pada":"2"}]}})")
            << QStringLiteral("$.sripati.grahaRows[0].pada");
        // In this record longitude is a text, so types are not converted in this direction either:
        // 12.5 without quotes is an error.
        QTest::newRow("KP graha longitude as a number")
            << QByteArray(R"({"kpGrahaRows":[{"longitude":12.5}]})")
            << QStringLiteral("$.kpGrahaRows[0].longitude");
        QTest::newRow("null inside the KP cusps")
            << QByteArray(R"({"kpChart":{"cusps":[1,null]}})") << QStringLiteral("$.kpChart.cusps[1]");
        QTest::newRow("KP body house as text") << QByteArray(R"({"kpChart":{"bodies":[{"house":"3"}]}})")
                                               << QStringLiteral("$.kpChart.bodies[0].house");
        QTest::newRow("quoted ordinary number for a transit lagna")
            << QByteArray(R"({"kpChart":{"context":{"transitLagna":"12.5"}}})")
            << QStringLiteral("$.kpChart.context.transitLagna");
        // An absent rawLongitude is read as 0, but a null one is refused, because the member has
        // no null state.
        QTest::newRow("null raw longitude") << QByteArray(R"({"gridRows":[{"rawLongitude":null}]})")
                                            << QStringLiteral("$.gridRows[0].rawLongitude");
    }
    void badInputFailsTheWholeRead() {
        QFETCH(QByteArray, text);
        QFETCH(QString, path);
        const auto error = readError<TathKalaCalculationResult>(text);
        // Has to come before the path is read, since an accepted text leaves error empty.
        QVERIFY(error.has_value());
        QCOMPARE(error->path(), path);
    }
};

NV_TEST_CLASS(ChartWireTest)
#include "ChartWireTest.moc"
