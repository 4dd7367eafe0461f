#include "NvTest.h"

#include "Models/Chart/AnalysisRequest.h"
#include "Models/Chart/AnalysisResultDto.h"
#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Chart/ParivartanaPair.h"
#include "Models/Chart/PrintDetailRow.h"
#include "Models/Chart/PrintTexts.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Chart/TransitReportRequest.h"
#include "Models/Chart/YogaResult.h"
#include "Models/Dasa/DasaChildrenRequest.h"
#include "Models/Dasa/DasaRequest.h"

#include <QFile>

#include <cmath>
#include <functional>

using namespace nv;

namespace {

QByteArray readData(const QString& name) {
    QFile file(nv::test::dataPath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing test data %s", qPrintable(name));
    return file.readAll().trimmed();
}

template <class T> QByteArray roundTrip(const QByteArray& text) {
    return CalcWire::encode(CalcWire::decode<T>(text));
}

template <class T> std::optional<JsonError> readError(const QByteArray& text) {
    try {
        CalcWire::decode<T>(text);
    } catch (const JsonError& e) {
        return e;
    }
    return std::nullopt;
}

const QByteArray minimalChart =
    R"({"chartFirstLagna":true,"chartType":1,"ascendantSign":3,"ascendantLongitude":75.5,"planets":[]})";

} // namespace

class ChartWireTest : public QObject {
    Q_OBJECT
private slots:
    void fullResultRoundTripsByteForByte() {
        const QByteArray text = readData(QStringLiteral("chart/chart-result-full.json"));
        const auto result = CalcWire::decode<TathKalaCalculationResult>(text);
        QCOMPARE(CalcWire::encode(result), text);

        // A few values the writer could echo back without having understood them.
        const OrderedMap<QString, VargaPositions>& vargas = *result.tathKalaChart->vargas;
        QCOMPARE(vargas.size(), 2);
        QCOMPARE(vargas.begin()->first, QStringLiteral("D9.1"));
        QVERIFY(std::isnan(vargas.find(QStringLiteral("D9.1"))->planets->at(1)));
        QVERIFY(std::isinf(vargas.find(QStringLiteral("P2"))->planets->at(0)));
        QCOMPARE(result.kpChart->chart->entries->at(1).sign(), 12);
        QCOMPARE(result.ashtakaVarga->points->size(), 2);
        QVERIFY(!result.insights->infoPanel->at(1).items.has_value());
        QCOMPARE(result.insights->healthReport, QStringLiteral("Good <vitality> & strength"));
        QVERIFY(std::isnan(*result.momentSunriseJdUt));
        QCOMPARE(result.houseCusps->at(1).houseNumber, 2);
        QCOMPARE(result.sripati->houseBodies->size(), 3);
        QVERIFY(!result.sripati->houseBodies->at(2).has_value());
        QCOMPARE(result.rashiTables->yogas->at(0).name, QStringLiteral("Gaja Kesari"));
        QCOMPARE(result.kpChart->kind, KpChartKind::Gochara);
        QCOMPARE(result.kpChart->chart->entries->at(0).kind, KpChartEntryKind::Cusp);
    }

    void everyOtherRecordRoundTripsByteForByte_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("text");
        const QList<QByteArray> lines = readData(QStringLiteral("chart/wire-records-full.txt")).split('\n');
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
        };
        QVERIFY2(byName.contains(type), qPrintable(type));
        QCOMPARE(byName.value(type)(text), text);
    }

    void minimalResultLeavesEveryOtherMemberNull() {
        const auto result =
            CalcWire::decode<TathKalaCalculationResult>("{\"tathKalaChart\":" + minimalChart + "}");
        QVERIFY(result.tathKalaChart.has_value());
        QCOMPARE(result.tathKalaChart->ascendantSign, 3);
        QVERIFY(!result.tathKalaChart->specialPoints && !result.tathKalaChart->vargas);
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
        QCOMPARE(request.sunriseFlags, 0);
        QVERIFY(!request.isNatal);
        QVERIFY(!request.natalChart);
        QCOMPARE(CalcWire::encode(request), written);
    }

    void absentAndNullMembers_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("grid row from its planet alone: 15 members, declared defaults")
            << QByteArray(R"({"planet":"Su"})")
            << QByteArray(
                   R"({"planet":"Su","sign":null,"longitude":null,"house":null,"nakshatra":null,)"
                   R"("pada":null,"lord":null,"sub":null,"subSub":null,"avastha":null,"sayanadi":null,)"
                   R"("status":null,"rawLongitude":0,"planetCode":"","bhavaBala":""})");
        QTest::newRow("cusp without lords has empty lords, an explicit null stays null")
            << QByteArray(R"({"houseNumber":4,"starLord":null})")
            << QByteArray(R"({"houseNumber":4,"startLongitude":0,"midLongitude":0,"endLongitude":0,)"
                          R"("starLord":null,"subLord":"","subSubLord":""})");
        QTest::newRow("KP bhava row: first group null, defaulted group empty")
            << QByteArray(R"({"house":"1","startLong":"12"})")
            << QByteArray(
                   R"({"house":"1","startLong":"12","nakshatra":null,"pada":null,"starLord":null,)"
                   R"("subLord":null,"subSubLord":null,"sookshmaLord":"","pranaLord":"","dehaLord":"",)"
                   R"("signLord":"","sign":""})");
        QTest::newRow("KP graha row: pranaLord null stays null, absent isRetrograde is false")
            << QByteArray(R"({"planet":"Su","pranaLord":null})")
            << QByteArray(R"({"planet":"Su","house":null,"sign":null,"longitude":null,"nakshatra":null,)"
                          R"("pada":null,"starLord":null,"subLord":null,"subSubLord":null,"sookshmaLord":"",)"
                          R"("pranaLord":null,"dehaLord":"","isRetrograde":false})");
        QTest::newRow("dasa request from nothing")
            << QByteArray("{}")
            << QByteArray(R"({"mode":0,"seedLongitude":0,"birth":"0001-01-01T00:00:00","yearDays":0,)"
                          R"("totalYears":null,"chart":null})");
        QTest::newRow("dasa request total years NaN")
            << QByteArray(R"({"totalYears":"NaN","mode":2})")
            << QByteArray(R"({"mode":2,"seedLongitude":0,)"
                          R"("birth":"0001-01-01T00:00:00","yearDays":0,)"
                          R"("totalYears":"NaN","chart":null})");
        QTest::newRow("chart insights from nothing")
            << QByteArray("{}")
            << QByteArray(R"({"infoPanel":null,"healthReport":null,"transitReportFromMoon":null,)"
                          R"("moonVimsottari":null,"moonLordCode":null,"moonSubCode":null,"vahana":null,)"
                          R"("nakshatraDetails":null})");
        QTest::newRow("nakshatra keys differing in case stay two, in document order")
            << QByteArray(R"({"nakshatraDetails":{"Star b":[],"star B":null,"STAR b":[{"label":"x"}]}})")
            << QByteArray(
                   R"({"infoPanel":null,"healthReport":null,"transitReportFromMoon":null,)"
                   R"("moonVimsottari":null,"moonLordCode":null,"moonSubCode":null,"vahana":null,)"
                   R"("nakshatraDetails":{"Star b":[],"star B":null,"STAR b":[{"label":"x","value":null}]}})");
        QTest::newRow("KP context: transit lagna absent is null")
            << QByteArray(R"({"transitLagna":null,"ayanamsaMethod":1})")
            << QByteArray(
                   R"({"localTime":"0001-01-01T00:00:00","timeZoneHours":0,"latitude":0,"longitude":0,)"
                   R"("ayanamsaMethod":1,"transitLagna":null})");
        QTest::newRow("KP entry: sign in the input is ignored and computed again")
            << QByteArray(R"({"longitude":100,"sign":7,"kind":2})")
            << QByteArray(R"({"kind":2,"code":null,"cuspNumber":0,"longitude":100,"isRetrograde":false,)"
                          R"("starLord":null,"subLord":null,"sign":4})");
        QTest::newRow("print texts without yogini")
            << QByteArray(R"({"narrative":"n","vimsottari":[]})")
            << QByteArray(R"({"narrative":"n","birthRows":null,"panchangaRows":null,"footerSentence":null,)"
                          R"("vimsottari":[],"vimsottariBook":null,"yogini":null})");
    }
    void absentAndNullMembers() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, written);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        QByteArray out;
        if (tag.startsWith(QLatin1String("grid row")))
            out = roundTrip<TathKalaGridRowDto>(text);
        else if (tag.startsWith(QLatin1String("cusp")))
            out = roundTrip<HouseCuspDto>(text);
        else if (tag.startsWith(QLatin1String("KP bhava")))
            out = roundTrip<KpBhavaRowDto>(text);
        else if (tag.startsWith(QLatin1String("KP graha")))
            out = roundTrip<KpGrahaRowDto>(text);
        else if (tag.startsWith(QLatin1String("dasa")))
            out = roundTrip<DasaRequest>(text);
        else if (tag.startsWith(QLatin1String("KP context")))
            out = roundTrip<KpChartContext>(text);
        else if (tag.startsWith(QLatin1String("KP entry")))
            out = roundTrip<KpChartEntry>(text);
        else if (tag.startsWith(QLatin1String("print texts")))
            out = roundTrip<PrintTexts>(text);
        else
            out = roundTrip<ChartInsights>(text);
        QCOMPARE(out, written);
    }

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
        QVERIFY(!CalcWire::decode<AshtakaVargaDto>(R"({"points":null})").points);
    }

    void specialPointKeysAreGridNames() {
        const auto result = CalcWire::decode<TathKalaCalculationResult>(
            R"({"specialPoints":{"allBody":[],"Arudha":[{"index":1,"name":"AL","longitude":1}]}})");
        QCOMPARE(result.specialPoints->size(), 2);
        QVERIFY(result.specialPoints->contains(MainGridMode::AllBody));
        QVERIFY(result.specialPoints->contains(MainGridMode::Arudha));
        QVERIFY(CalcWire::encode(result).contains(R"("specialPoints":{"AllBody":[],"Arudha":[)"));
    }

    void badInputFailsTheWholeRead_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("path");
        QTest::newRow("quoted KP number deep in a result")
            << QByteArray(R"({"tathKalaChart":null,"kpChart":{"kind":1,"kpNumber":"5"}})")
            << QStringLiteral("$.kpChart.kpNumber");
        QTest::newRow("grid name that names no grid")
            << QByteArray(R"({"specialPoints":{"Nowhere":[]}})") << QStringLiteral("$.specialPoints.Nowhere");
        QTest::newRow("KP graha row with null isRetrograde")
            << QByteArray(R"({"kpGrahaRows":[{"planet":"Su"},{"isRetrograde":null}]})")
            << QStringLiteral("$.kpGrahaRows[1].isRetrograde");
        QTest::newRow("quoted pada in a Sripati row")
            << QByteArray(R"({"sripati":{"grahaRows":[{"pada":"2"}]}})")
            << QStringLiteral("$.sripati.grahaRows[0].pada");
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
        QTest::newRow("null raw longitude") << QByteArray(R"({"gridRows":[{"rawLongitude":null}]})")
                                            << QStringLiteral("$.gridRows[0].rawLongitude");
    }
    void badInputFailsTheWholeRead() {
        QFETCH(QByteArray, text);
        QFETCH(QString, path);
        const auto error = readError<TathKalaCalculationResult>(text);
        QVERIFY(error.has_value());
        QCOMPARE(error->path(), path);
    }
};

NV_TEST_CLASS(ChartWireTest)
#include "ChartWireTest.moc"
