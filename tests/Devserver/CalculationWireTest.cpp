#include "NvTest.h"

#include "DevServer.h"

#include "Core/Calculation/Api/ChartWireRequest.h"
#include "Core/Serialization/CalcWire.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Chart/VargaRequest.h"
#include "Models/Chart/VargaTablesRequest.h"
#include "Models/Dasa/DasaChildrenRequest.h"
#include "Models/Dasa/DasaRequest.h"
#include "ModuleCalculations.h"

#include <httplib.h>

#include <cmath>
#include <memory>
#include <stdexcept>

using namespace nv;
using namespace nv::devserver;

namespace {

// 2000-01-01 12:00 on the clock of a place 5.5 hours east, so 06:30 UT.
TathKalaCalculationRequest colomboMoment() {
    TathKalaCalculationRequest r;
    r.targetDateTime = *DateTime::fromParts(2000, 1, 1, 12, 0, 0);
    r.temporaryLatitude = 6.9271;
    r.temporaryLongitude = 79.8612;
    r.timeZoneDifference = 5.5;
    return r;
}

std::shared_ptr<const HoroscopeSettings> defaults() {
    return std::make_shared<const HoroscopeSettings>();
}

ChartWireRequest colomboChart() {
    return ChartWireRequest{colomboMoment(), defaults()};
}

} // namespace

class CalculationWireTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DevServer> m_server;
    std::unique_ptr<httplib::Client> m_client;

    httplib::Result post(const std::string& path, const QByteArray& body) {
        return m_client->Post(path.c_str(), body.toStdString(), "application/json; charset=utf-8");
    }

    // Sends a request written by our codec twice: both answers must be 200, byte for byte the same,
    // and readable by our codec into the answer type.
    template <class Answer, class Request> Answer answer(const std::string& path, const Request& request) {
        const QByteArray body = CalcWire::encode(request);
        const auto first = post(path, body);
        const auto second = post(path, body);
        if (!first || !second)
            throw std::runtime_error("no answer from " + path);
        if (first->status != 200)
            throw std::runtime_error(path + " answered " + std::to_string(first->status) + ": " +
                                     first->body);
        if (first->body != second->body)
            throw std::runtime_error(path + " answered differently the second time");
        return CalcWire::decode<Answer>(QByteArray::fromStdString(first->body));
    }

    ChartDto birthChart() {
        return *answer<TathKalaCalculationResult>("/api/v1/chart", colomboChart()).tathKalaChart;
    }

private slots:
    void initTestCase() {
        ServerConfig c;
        c.open = true;
        c.port = 0;
        m_server = std::make_unique<DevServer>(c);
        m_client = std::make_unique<httplib::Client>("127.0.0.1", m_server->start());
    }

    void cleanupTestCase() { m_server.reset(); }

    void chartAnswersAFullResultTheCodecReads() {
        const auto r = post("/api/v1/chart", CalcWire::encode(colomboChart()));
        QVERIFY(r);
        QCOMPARE(r->status, 200);
        const auto result = CalcWire::decode<TathKalaCalculationResult>(QByteArray::fromStdString(r->body));
        QVERIFY(result.tathKalaChart && result.tathKalaChart->planets);
        const auto& planets = *result.tathKalaChart->planets;
        QCOMPARE(planets.size(), 12);
        QCOMPARE(planets[0].name.value_or(QString()), QStringLiteral("Sun"));
        // Sidereal by Lahiri: the tropical Sun near 280.37° less an ayanamsa near 23.85°.
        QVERIFY(result.appliedAyanamsa && std::abs(double(*result.appliedAyanamsa) - 23.85) < 0.02);
        QVERIFY(std::abs(double(planets[0].longitude) - 256.29) < 0.05);
        QCOMPARE(planets[0].signNumber, 9);
        QVERIFY(planets[7].isRetrograde); // the mean node always moves backwards
        QVERIFY(result.houseCusps && result.houseCusps->size() == 12);
        QVERIFY(!result.houseCusps->first().starLord->isEmpty());
        QVERIFY(result.panchanga && !result.panchanga->thithi->isEmpty());
        QVERIFY(result.kpGrahaRows && result.kpGrahaRows->size() == 12);
        QVERIFY(result.tathKalaChart->vargas &&
                result.tathKalaChart->vargas->contains(QStringLiteral("D9.1")));
    }

    void sameMomentAndPlaceGiveByteIdenticalAnswers() {
        const QByteArray body = CalcWire::encode(colomboChart());
        const auto first = post("/api/v1/chart", body);
        const auto second = post("/api/v1/chart", body);
        QVERIFY(first && second);
        QCOMPARE(first->status, 200);
        QCOMPARE(first->body, second->body);
    }

    void dasaPeriodsAndSubPeriods() {
        DasaRequest request;
        request.seedLongitude = 100.0; // Pushya, a Saturn star
        request.birth = *DateTime::fromParts(2000, 1, 1, 12, 0, 0);
        request.yearDays = 365.25;
        const auto periods = answer<QList<DasaPeriodDto>>("/api/v1/dasa", request);
        QCOMPARE(periods.size(), 9);
        QCOMPARE(periods.first().name.value_or(QString()), QStringLiteral("Saturn"));
        QVERIFY(periods.first().startDate < request.birth && request.birth < periods.first().endDate);
        for (qsizetype i = 1; i < periods.size(); ++i)
            QVERIFY(periods[i].startDate == periods[i - 1].endDate);

        DasaChildrenRequest children;
        children.parent = periods[1];
        const auto subPeriods = answer<QList<DasaPeriodDto>>("/api/v1/dasa/children", children);
        QCOMPARE(subPeriods.size(), 9);
        QVERIFY(subPeriods.first().name == periods[1].name);
        QVERIFY(subPeriods.first().startDate == periods[1].startDate);
        QVERIFY(std::abs(subPeriods.last().endDate.ticks() - periods[1].endDate.ticks()) <
                DateTime::TicksPerSecond);

        request.mode = DasaMode::Naarayana;
        request.chart = birthChart().withoutVargas();
        const auto signs = answer<QList<DasaPeriodDto>>("/api/v1/dasa", request);
        QCOMPARE(signs.size(), 12);
        children.mode = DasaMode::Naarayana;
        children.parent = signs.first();
        QCOMPARE(answer<QList<DasaPeriodDto>>("/api/v1/dasa/children", children).size(), 12);
    }

    void vargaMatchesTheChartsOwnDivisions() {
        const ChartDto chart = birthChart();
        const VargaRequest request{chart.withoutVargas(), 9, 1, NatalChartDivisionKind::Legacy};
        const auto navamsa = answer<VargaPositions>("/api/v1/varga", request);
        QVERIFY(navamsa == chart.vargas->value(QStringLiteral("D9.1")));
        QCOMPARE(navamsa.planets->size(), chart.planets->size());

        VargaTablesRequest tables;
        tables.chart = chart.withoutVargas();
        tables.division = 9;
        tables.variant = 1;
        const auto answered = answer<VargaTables>("/api/v1/varga/tables", tables);
        QVERIFY(answered.gridRows && answered.yogas);
    }

    void kpCastsCarryLordsAndDasas() {
        const auto horary =
            answer<KpChartResult>("/api/v1/kp/horary", KpHoraryWireRequest{100, colomboMoment(), defaults()});
        QVERIFY(horary.kind == KpChartKind::Horary);
        QCOMPARE(horary.kpNumber, 100);
        QCOMPARE(horary.cusps->size(), 12);
        QCOMPARE(horary.grahaRows->size(), 12);
        QVERIFY(!horary.grahaRows->first().subLord->isEmpty());
        QCOMPARE(horary.dasaPeriods->size(), 9);

        TathKalaCalculationRequest later = colomboMoment();
        later.targetDateTime = *DateTime::fromParts(2024, 6, 1, 9, 30, 0);
        const auto gochara = answer<KpChartResult>("/api/v1/kp/gochara",
                                                   KpGocharaWireRequest{later, colomboMoment(), defaults()});
        QVERIFY(gochara.kind == KpChartKind::Gochara);
        QVERIFY(gochara.questionTime == later.targetDateTime);
        QVERIFY(gochara.moonLongitude != horary.moonLongitude);
    }

    void solarReturnAndWheelPositions() {
        const double birthJd = 2451544.5 + 6.5 / 24.0; // 2000-01-01 06:30 UT
        const double sun = birthChart().planets->first().longitude;
        const double back =
            answer<double>("/api/v1/solar-return", SolarReturnWireRequest{sun, birthJd, 1, defaults()});
        QVERIFY(std::abs(back - (birthJd + 365.2422)) < 1.0);

        const auto positions = answer<QList<double>>("/api/v1/magic-wheel/positions",
                                                     MagicWheelPositionsWireRequest{birthJd, defaults()});
        QCOMPARE(positions.size(), 12);
        QVERIFY(std::abs(positions.first() - sun) < 1e-6);
        for (const double p : positions)
            QVERIFY(p >= 0 && p < 360);
    }

    void transitReportAndSoundAnalysis() {
        const ChartDto birth = birthChart().withoutVargas();
        const auto report =
            answer<TextWireResult>("/api/v1/predictions/transit", TransitReportRequest{birth, birth, 13});
        // A chart over itself: each body transits the house it holds from the Lagna.
        const QStringList lines = report.text->split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), birth.planets->size());
        const int sunHouse = birth.planets->first().houseNumber.value_or(0);
        QVERIFY(lines.first().startsWith(QStringLiteral("Sun transits the %1").arg(sunHouse)));
        QVERIFY(lines.first().endsWith(QStringLiteral(" house from the Lagna.")));

        const auto first = answer<AnalysisResultDto>("/api/v1/analysis", AnalysisRequest{birth, 1});
        QCOMPARE(first.title.value_or(QString()), QStringLiteral("1st house"));
        QVERIFY(first.content->contains(QStringLiteral("ruled by")));

        const auto items = answer<QList<SoundYoniItemDto>>(
            "/api/v1/sound-yoni", SoundYoniWireRequest{QStringLiteral("kamala  (siri)")});
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].word.value_or(QString()), QStringLiteral("kamala"));
        QVERIFY(items[1].isBracketedPhrase);
        QVERIFY(items[0].yoniCode >= 0 && items[0].yoniCode < 14);
    }

    void unreadableBodyIsABadRequest() {
        const auto r = post("/api/v1/chart", "{\"request\": 5}");
        QVERIFY(r);
        QCOMPARE(r->status, 400);
        QCOMPARE(r->get_header_value("Content-Type"), std::string("application/problem+json"));
    }
};

NV_TEST_CLASS(CalculationWireTest)
#include "CalculationWireTest.moc"
