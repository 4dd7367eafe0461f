/*
 * Tests the calculation endpoints over HTTP: requests are written by CalcWire, posted to one
 * server, and the answers read back into their result types. Values are then checked against known
 * astronomy for a Colombo birth on 1 January 2000, against tables derived here, or against what
 * another endpoint says about the same moment. Tests that expect success mostly go through
 * answer(), which throws on a transport error, a status other than 200 or an unrepeatable answer;
 * those that expect a refusal, or examine the raw reply, use post() directly. The server is
 * created before the first test and dropped after the last, and it is the only state the tests
 * share.
 */
#include "NvTest.h"

#include "ColomboRequests.h"

#include "OpenServer.h"

#include "ChartCalculation.h"
#include "Core/Serialization/CalcWire.h"
#include "Models/Chart/PrintTextRequest.h"
#include "Models/Chart/PrintTexts.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Chart/VargaRequest.h"
#include "Models/Chart/VargaTablesRequest.h"
#include "Models/Dasa/DasaChildrenRequest.h"
#include "Models/Dasa/DasaRequest.h"
#include "Models/Litha/LithaAlmanacRowDto.h"
#include "Models/Litha/MuhurthaResultRowDto.h"
#include "Models/Transit/MagicWheelRequest.h"
#include "Models/Transit/MagicWheelResult.h"
#include "Models/Transit/TransitGraphRequest.h"
#include "Models/Transit/TransitGraphResult.h"
#include "Models/Vastu/EkadasaVargaResult.h"
#include "ModuleCalculations.h"
#include "Services/Calculation/Api/ChartWireRequest.h"
#include "Services/Calculation/Api/MarriageCalculationRequest.h"
#include "Services/Calculation/Api/MarriageCalculationResult.h"
#include "Services/Calculation/Api/VastuRequest.h"
#include "Services/Localization/LocalizationService.h"

#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

using namespace nv;
using namespace nv::devserver;
using namespace nv::test;

namespace {

/// One KP horary division in arc seconds of the zodiac, with the sign it lies in and its lords.
struct HoraryDivision {
    // Counted from 1 for Aries to 12 for Pisces, so it can be compared with the sign column of the
    // test data as it stands.
    int sign = 0;
    // The span is half open: from belongs to the division, to is already the start of the next
    // one. Whole arc seconds keep the borders exact, so they can be compared without a tolerance.
    long from = 0;
    long to = 0;
    QString star;
    QString sub;
};

// Built here from the definition alone: a star is 13°20' (48000"), shared among the nine Vimsottari
// lords from its own lord on, each in proportion to its years of 120; a sign (30°, 108000") beginning
// inside a sub cuts it in two.
QList<HoraryDivision> horaryDivisions() {
    // The order is the Vimsottari sequence and carries meaning, since both the star's lord and its
    // subs are found by counting on through this list modulo 9. The years add up to 120, so the
    // nine subs fill a star exactly.
    const QList<std::pair<QString, long>> lords{{"Ketu", 7},     {"Venus", 20},  {"Sun", 6},
                                                {"Moon", 10},    {"Mars", 7},    {"Rahu", 18},
                                                {"Jupiter", 16}, {"Saturn", 19}, {"Mercury", 17}};
    QList<HoraryDivision> table;
    long at = 0;
    for (int star = 0; star < 27; ++star) {
        for (int k = 0; k < 9; ++k) {
            const auto& sub = lords[(star + k) % 9];
            // Multiplying before dividing keeps the integer arithmetic exact: the result is 400"
            // for each year of the lord. Ketu's 7 years give 2800" (0°46'40"), Venus's 20 give
            // 8000" (2°13'20").
            const long end = at + 48000 * sub.second / 120;
            while (at < end) {
                // The next sign border ends the piece if it comes before the sub does. In the
                // third star, which starts at 96000", Rahu's sub runs from 105200" to 112400"; the
                // border at 108000" splits it into a row for Aries and a row for Taurus. A sub
                // that ends right on a border, as Saturn's in the fifth star does at 60°, makes
                // one row and no empty second one, because the loop stops at end.
                const long to = std::min(end, (at / 108000 + 1) * 108000);
                table.append({int(at / 108000) + 1, at, to, lords[star % 9].first, sub.first});
                at = to;
            }
        }
    }
    // The list is in zodiac order, so horary number n is found at index n - 1.
    return table;
}

// Returns long because the data columns and their QFETCH calls use long, and Qt Test requires
// those types to match. For example 0°46'40" gives 2800.
long arcSeconds(int degrees, int minutes, int seconds) {
    return degrees * 3600L + minutes * 60L + seconds;
}

// The house whose span, from its cusp to the next, holds a longitude.
int houseFromCusps(const QList<Real>& cusps, double longitude) {
    // Brings an angle into 0 up to but not including 360. The inner fmod keeps the sign of its
    // argument, hence the added turn and the second fmod: -10 becomes 350.
    const auto turn = [](double x) { return std::fmod(std::fmod(x, 360.0) + 360.0, 360.0); };
    for (int h = 0; h < 12; ++h) {
        const double from = cusps[h];
        const double to = cusps[(h + 1) % 12];
        // Both distances are measured forward from the cusp, so a house that crosses 0° Aries
        // needs no special case. With cusps at 350° and 20°, a body at 5° is 15° into a house 30°
        // wide. A body exactly on a cusp has distance 0 and belongs to the house that cusp opens.
        if (turn(longitude - from) < turn(to - from))
            return h + 1;
    }
    // Zero lies outside the house numbers 1 to 12 returned above, so a longitude that no span
    // holds cannot be mistaken for a house.
    return 0;
}

// Takes the Colombo request and changes its place and zone, leaving the clock reading alone. With
// the offset at 0 the same reading names another instant as well as another horizon, which gives
// the horary test two truly different skies for one number.
TathKalaCalculationRequest londonMoment() {
    TathKalaCalculationRequest r = colomboMoment();
    r.temporaryLatitude = 51.5085;
    r.temporaryLongitude = -0.1257;
    r.timeZoneDifference = 0;
    return r;
}

} // namespace

// Qt Test runs each private slot as a test, except initTestCase and cleanupTestCase, and feeds a
// slot from the one with the same name plus "_data". The helpers stay outside the slots section so
// that they are not run as tests.
class CalculationWireTest : public QObject {
    Q_OBJECT

    std::unique_ptr<OpenServer> m_server;

    // The result converts to false only when no HTTP answer arrived; a 400 is still a true result.
    // Callers therefore test the result itself before they read its status.
    httplib::Result post(const std::string& path, const QByteArray& body) {
        return m_server->client->Post(path.c_str(), body.toStdString(), "application/json; charset=utf-8");
    }

    // Sends a request written by our codec twice: both answers must be 200, byte for byte the same,
    // and readable by our codec into the answer type.
    template <class Answer, class Request> Answer answer(const std::string& path, const Request& request) {
        // Encoded once, so both posts carry the same bytes and any difference between the answers
        // must come from the server.
        const QByteArray body = CalcWire::encode(request);
        const auto first = post(path, body);
        const auto second = post(path, body);
        // Failures are thrown rather than reported with QVERIFY, because that macro leaves its
        // function with a bare return, which a function returning a value cannot contain.
        if (!first || !second)
            throw std::runtime_error("no answer from " + path);
        // The server's body goes into the message, since the status alone would not tell which
        // part of a request was refused.
        if (first->status != 200)
            throw std::runtime_error(path + " answered " + std::to_string(first->status) + ": " +
                                     first->body);
        if (first->body != second->body)
            throw std::runtime_error(path + " answered differently the second time");
        return CalcWire::decode<Answer>(QByteArray::fromStdString(first->body));
    }

    // Returned by value, so the chart outlives the temporary result it is taken from. Each call
    // posts the chart request twice through answer(), so a test that needs the chart several times
    // should keep it.
    ChartDto birthChart() {
        return *answer<TathKalaCalculationResult>("/api/v1/chart", colomboChart()).tathKalaChart;
    }

private slots:
    void initTestCase() { m_server = std::make_unique<OpenServer>(); }

    // Qt Test calls this after the last test, so the server ends here and not only when the test
    // object is destroyed.
    void cleanupTestCase() { m_server.reset(); }

    void chartAnswersAFullResultTheCodecReads() {
        // Uses post() so that a missing answer, a wrong status and wrong contents show up as
        // separate failures.
        const auto r = post("/api/v1/chart", CalcWire::encode(colomboChart()));
        QVERIFY(r);
        QCOMPARE(r->status, 200);
        const auto result = CalcWire::decode<TathKalaCalculationResult>(QByteArray::fromStdString(r->body));
        QVERIFY(result.tathKalaChart && result.tathKalaChart->planets);
        const auto& planets = *result.tathKalaChart->planets;
        // The size is checked before any element is indexed, as the lines below read entries 0 and
        // 7.
        QCOMPARE(planets.size(), 12);
        QCOMPARE(planets[0].name.value_or(QString()), QStringLiteral("Su"));
        // Sidereal by Lahiri: the tropical Sun near 280.37° less an ayanamsa near 23.85°.
        QVERIFY(result.appliedAyanamsa && std::abs(double(*result.appliedAyanamsa) - 23.85) < 0.02);
        QVERIFY(std::abs(double(planets[0].longitude) - 256.29) < 0.05);
        // Signs are 30° wide and counted from 1: 256.29 / 30 is 8.54, which puts the Sun in the
        // ninth, Sagittarius (240° to 270°).
        QCOMPARE(planets[0].signNumber, 9);
        QVERIFY(planets[7].isRetrograde); // the mean node always moves backwards
        QVERIFY(result.houseCusps && result.houseCusps->size() == 12);
        QVERIFY(!result.houseCusps->first().starLord->isEmpty());
        QVERIFY(result.panchanga && !result.panchanga->thithi->isEmpty());
        QVERIFY(result.kpGrahaRows && result.kpGrahaRows->size() == 12);
        // The key joins division and variant. vargaMatchesTheChartsOwnDivisions asks for division
        // 9, variant 1 and compares the answer with this same entry.
        QVERIFY(result.tathKalaChart->vargas &&
                result.tathKalaChart->vargas->contains(QStringLiteral("D9.1")));
    }

    void chartAnswerCarriesItsTables() {
        const auto r = answer<TathKalaCalculationResult>("/api/v1/chart", colomboChart());
        // Each planet gives its fixed number of ashtakavarga points, at most eight to a sign.
        const auto& points = *r.ashtakaVarga->points;
        // In the order Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn. These totals follow from
        // the rules of ashtakavarga and hold for any chart, so a wrong contribution table shows
        // here whatever the birth; together they make 337.
        const QList<int> totals{48, 49, 39, 54, 56, 52, 39};
        int all = 0;
        for (qsizetype row = 0; row < 7; ++row) {
            int sum = 0;
            for (const int p : points[row]) {
                QVERIFY(p >= 0 && p <= 8);
                sum += p;
            }
            QCOMPARE(sum, totals[row]);
            all += sum;
        }
        // The eighth row holds the sums of the seven above it, so its grand total must come to the
        // same 337 points.
        int total = 0;
        for (const int p : points[7])
            total += p;
        QCOMPARE(total, all);

        // The Sun on 2000-01-01 06:30 UT: right ascension 18h 44m, declination -23.05°.
        const auto& sun = r.astronomyRows->first();
        QVERIFY(sun.rectascension->startsWith(QStringLiteral("18h 44m")));
        // The declination travels as text and is negative here, so adding 23.05 should leave
        // nearly zero.
        QVERIFY(std::abs(sun.declination->toDouble() + 23.05) < 0.01);
        QCOMPARE(r.gridRows->size(), 13); // the Lagna's row and the twelve bodies
        QCOMPARE(r.gridRows->at(1).status.value_or(QString()),
                 QStringLiteral("Friend")); // the Sun in Jupiter's sign

        // Lagna Pisces with its lord Jupiter in Aries puts the arudha lagna in Taurus; Mars in
        // Aquarius and Saturn in Aries exchange signs; Jupiter is 7th from the Libra Moon.
        QCOMPARE(r.arudhas->first().name.value_or(QString()), QStringLiteral("AL"));
        // The lord in Aries is 2nd from Pisces, and counting the same distance on from Aries gives
        // Taurus, sign 2. A longitude from 30° up to 60° yields 2 in this formula.
        QCOMPARE(int(r.arudhas->first().longitude / 30) + 1, 2);
        // Aquarius is sign 11, ruled by Saturn, and Aries is sign 1, ruled by Mars, so each planet
        // stands in the other's sign.
        QVERIFY(r.rashiTables->parivartana->contains(ParivartanaPair{11, 1}));
        QCOMPARE(r.rashiTables->yogas->first().name.value_or(QString()), QStringLiteral("Gaja-Kesari"));
        QVERIFY(r.rashiTables->aspects->value(AspectGridMode::Combust).first().from ==
                QStringLiteral("Mercury"));
        QCOMPARE(r.rashiTables->gridRows->value(MainGridMode::AllBody).size(), 13);
        // Dhuma lies 133°20' ahead of the Sun. From about 256.29° that reaches 389.62°, past a
        // full turn, which is why the expected value has 360° taken off and comes to about 29.62°.
        const double dhuma = r.specialPoints->value(MainGridMode::Upagraha).first().longitude;
        QVERIFY(std::abs(dhuma - (double(r.tathKalaChart->planets->first().longitude) + 133.0 + 1.0 / 3.0 -
                                  360.0)) < 1e-9);

        QCOMPARE(r.kpRulingPlanets->first().planet.value_or(QString()),
                 QStringLiteral("Saturn")); // a Saturday
        QCOMPARE(r.kpSignificators->size(), 12);
        QVERIFY(r.kpChart && r.kpChart->kind == KpChartKind::Natal &&
                r.kpChart->chart->entries->size() == 24);
        QCOMPARE(r.sripati->bhavaRows->size(), 12);
        // Adds up the bodies listed under all the houses: a body left out or listed twice would
        // move the sum away from twelve.
        qsizetype placed = 0;
        for (const auto& house : *r.sripati->houseBodies)
            placed += house->size();
        QCOMPARE(placed, 12);
        QCOMPARE(r.insights->moonLordCode.value_or(QString()), QStringLiteral("Ra")); // Swati is Rahu's
        QCOMPARE(r.insights->moonVimsottari->size(), 9);
        QVERIFY(r.extraDetails && std::abs(double(r.extraDetails->deltaT) - 63.8) < 0.5);
    }

    // Every table of a Colombo birth is filled: the program's grids, sub-grids and chart marks would
    // otherwise hide their faults behind empty lists.
    void chartTablesAreFilledForAColomboBirth() {
        const auto r = answer<TathKalaCalculationResult>("/api/v1/chart", colomboChart()); // asked twice

        const auto& tables = *r.rashiTables;
        // The modes are named here and not taken from the answer, so that one the server leaves
        // out is still asked for. The mode's number is printed on failure, because the loop alone
        // would not show which table was empty.
        for (const SubGridMode mode :
             {SubGridMode::Erashtaka, SubGridMode::SpecialNakshatraMoon, SubGridMode::SpecialNakshatraLagna,
              SubGridMode::NakathTaraMoon, SubGridMode::Vedha, SubGridMode::ViparithaVedha}) {
            const auto rows = tables.subGridRows->value(mode);
            QVERIFY2(!rows.isEmpty(), qPrintable(QString::number(int(mode))));
            for (const auto& row : rows)
                QVERIFY(!row.item.value_or(QString()).isEmpty() && !row.detail.value_or(QString()).isEmpty());
        }
        for (const MainGridMode mode :
             {MainGridMode::AllBody, MainGridMode::BasicBody, MainGridMode::SpecialLagna,
              MainGridMode::Upagraha, MainGridMode::SpecialSputa, MainGridMode::Sahama, MainGridMode::Arudha})
            QVERIFY2(!tables.gridRows->value(mode).isEmpty(), qPrintable(QString::number(int(mode))));
        for (const auto& [mode, points] : *r.specialPoints)
            QVERIFY2(!points.isEmpty(), qPrintable(QString::number(int(mode))));

        // The ascendant's row leads the chart's grid and both rasi body grids; the basic grid holds it
        // and the nine grahas, Sun to Ketu.
        const TathKalaGridRowDto& lagna = r.gridRows->first();
        QCOMPARE(lagna.planet.value_or(QString()), QStringLiteral("La"));
        QCOMPARE(lagna.planetCode.value_or(QString()), QStringLiteral("La"));
        // Compared without a tolerance: the row has to carry the chart's own ascendant, and the
        // number must survive both encoding and decoding unchanged.
        QCOMPARE(double(lagna.rawLongitude), double(r.tathKalaChart->ascendantLongitude));
        QCOMPARE(lagna.sign.value_or(QString()), QStringLiteral("Pisces"));
        QVERIFY(!lagna.nakshatra.value_or(QString()).isEmpty());
        QCOMPARE(tables.gridRows->value(MainGridMode::AllBody).first(), lagna);
        QStringList basic;
        for (const auto& row : tables.gridRows->value(MainGridMode::BasicBody))
            basic << row.planetCode.value_or(QString());
        // Comparing the whole list checks the order and the absence of further rows as well as the
        // ten codes.
        QCOMPARE(basic, QStringList({"La", "Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa", "Ra", "Ke"}));

        // Arudhas are numbered 1 (AL) to 12 (UL), so a first-rashi choice of "Arudha Lagna" finds AL.
        QCOMPARE(r.arudhas->size(), 12);
        for (qsizetype i = 0; i < r.arudhas->size(); ++i)
            QCOMPARE(r.arudhas->at(i).index, int(i + 1));
        QCOMPARE(r.arudhas->last().name.value_or(QString()), QStringLiteral("UL"));

        // The drawn chart carries the points by the codes its display settings show and hide.
        QStringList codes;
        // A missing list counts as empty, so the check below fails with a readable message instead
        // of dereferencing nothing.
        for (const auto& point : r.tathKalaChart->specialPoints.value_or(QList<SpecialPoint>()))
            codes << point.name.value_or(QString());
        QVERIFY2(codes.contains(QStringLiteral("BV")) && codes.contains(QStringLiteral("AL")) &&
                     codes.contains(QStringLiteral("A7")),
                 qPrintable(codes.join(u' ')));
        // A divisional chart must carry as many special points as the birth chart does.
        QCOMPARE(r.tathKalaChart->vargas->value(QStringLiteral("D9.1")).specialPoints->size(), codes.size());
    }

    // States the repeatability that answer() relies on as a test of its own, so that a loss of it
    // is reported under this name and not just as an exception in some other test.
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
        // 100° is the middle of Pushya, which runs from 93°20' to 106°40', so half of Saturn's 19
        // years, 9.5, already lie behind the birth. The first period must therefore begin before
        // the birth and end after it, not start at it.
        QVERIFY(periods.first().startDate < request.birth && request.birth < periods.first().endDate);
        for (qsizetype i = 1; i < periods.size(); ++i)
            QVERIFY(periods[i].startDate == periods[i - 1].endDate);

        DasaChildrenRequest children;
        // The second period is taken as parent, which is the first to begin after the birth.
        children.parent = periods[1];
        const auto subPeriods = answer<QList<DasaPeriodDto>>("/api/v1/dasa/children", children);
        QCOMPARE(subPeriods.size(), 9);
        // In Vimsottari the first sub-period belongs to the lord of its parent, and it opens at
        // the very moment the parent does.
        QVERIFY(subPeriods.first().name == periods[1].name);
        QVERIFY(subPeriods.first().startDate == periods[1].startDate);
        // The end is allowed one second of difference, since nine fractions of the parent's
        // length, each turned into whole ticks, need not add up to its exact end.
        QVERIFY(std::abs(subPeriods.last().endDate.ticks() - periods[1].endDate.ticks()) <
                DateTime::TicksPerSecond);

        // This system runs through the signs, so it is given a chart and answers with twelve
        // periods instead of nine. The mode must be set on the children request too, because the
        // parent period now comes from this system.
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
        // The division computed alone must equal the one delivered inside the chart, field for
        // field and without a tolerance.
        QVERIFY(navamsa == chart.vargas->value(QStringLiteral("D9.1")));
        QCOMPARE(navamsa.planets->size(), chart.planets->size());

        VargaTablesRequest tables;
        tables.chart = chart.withoutVargas();
        tables.division = 9;
        tables.variant = 1;
        const auto answered = answer<VargaTables>("/api/v1/varga/tables", tables);
        // The navamsa tables are read off the navamsa positions.
        const auto rows = answered.gridRows->value(MainGridMode::AllBody);
        // One row more than there are bodies, because the ascendant comes first. That is also why
        // body i is found at row i + 1 below.
        QCOMPARE(rows.size(), chart.planets->size() + 1);
        QCOMPARE(double(rows.first().rawLongitude), double(navamsa.ascendant));
        for (qsizetype i = 0; i < chart.planets->size(); ++i)
            QCOMPARE(double(rows[i + 1].rawLongitude), double(navamsa.planets->at(i)));
        QVERIFY(answered.yogas && answered.parivartana && answered.aspects);

        // Names the server cannot read (localized, or none) fall back on the order it wrote the bodies in.
        VargaTablesRequest unnamed = tables;
        for (auto& planet : *unnamed.chart->planets)
            planet.name = QString();
        QVERIFY(answer<VargaTables>("/api/v1/varga/tables", unnamed) == answered);

        // Ten of the twelve bodies remain, still with their names, and the server must refuse such
        // a chart. The request goes through post() because answer() would throw on the expected
        // 400.
        tables.chart->planets->removeLast();
        tables.chart->planets->removeFirst();
        const auto r = post("/api/v1/varga/tables", CalcWire::encode(tables));
        QVERIFY(r);
        QCOMPARE(r->status, 400);
    }

    void kpCastsCarryLordsAndDasas() {
        // The number 100 fixes the houses, while the planets are those of the Colombo moment.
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
        // The transit moment comes first and the birth second; the check of questionTime would
        // fail if they were exchanged.
        const auto gochara = answer<KpChartResult>("/api/v1/kp/gochara",
                                                   KpGocharaWireRequest{later, colomboMoment(), defaults()});
        QVERIFY(gochara.kind == KpChartKind::Gochara);
        QVERIFY(gochara.questionTime == later.targetDateTime);
        // The horary cast has the Moon of January 2000, the gochara cast that of June 2024, so
        // equal values would mean that the birth moment had been used for the transit.
        QVERIFY(gochara.moonLongitude != horary.moonLongitude);
    }

    void kpCuspsArePlacidusFromTheAscendant() {
        const auto r = answer<TathKalaCalculationResult>("/api/v1/chart", colomboChart());
        const KpChartResult& kp = *r.kpChart;
        const QList<Real>& cusps = *kp.cusps;
        QCOMPARE(double(cusps[0]), double(kp.ascendantLongitude));
        // Cusps six houses apart lie opposite each other. std::remainder gives a value from -180
        // to 180, so a magnitude above 179.999999 means opposite to within a millionth of a
        // degree, on whichever side of 0° the cusps fall.
        for (int h = 0; h < 6; ++h)
            QVERIFY(std::abs(std::remainder(double(cusps[h + 6]) - double(cusps[h]), 360.0)) > 179.999999);
        // Placidus, not the equal thirds of the quadrant between the midheaven and the ascendant.
        const double quadrant = std::fmod(double(cusps[0]) - double(cusps[9]) + 360.0, 360.0);
        const double third = std::fmod(double(cusps[9]) + quadrant / 3, 360.0);
        QVERIFY2(std::abs(std::remainder(third - double(cusps[10]), 360.0)) > 0.05,
                 qPrintable(QString::number(double(cusps[10]))));
        // The same rising degree as the chart's, in the KP ayanamsa, a few minutes below Lahiri's.
        const double shift = double(kp.ascendantLongitude) - double(r.tathKalaChart->ascendantLongitude);
        // A smaller ayanamsa leaves a larger sidereal longitude, so the shift has to be positive;
        // the limits are 3 and 9 arc minutes.
        QVERIFY2(shift > 0.05 && shift < 0.15, qPrintable(QString::number(shift)));
        // The answer's KP tables are the KP chart's.
        QCOMPARE(*r.kpBhavaRows, *kp.bhavaRows);
        QCOMPARE(*r.kpGrahaRows, *kp.grahaRows);
        QCOMPARE(*r.kpSignificators, *kp.significators);
        // The houses are worked out again here from the cusps and longitudes alone, so the
        // server's own placement is not compared with itself.
        for (const KpBody& body : *kp.bodies)
            QCOMPARE(body.house, houseFromCusps(cusps, body.longitude));
    }

    // The rows pick the places where the division is easiest to get wrong: both ends of the
    // zodiac, the first change of sub, and the two halves of a sub cut by a sign border.
    void theHoraryNumberFixesTheAscendant_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("sign");
        QTest::addColumn<long>("from");
        QTest::addColumn<long>("to");
        QTest::addColumn<QString>("star");
        QTest::addColumn<QString>("sub");
        QTest::newRow("1 opens Aries in Ketu's star and sub")
            << 1 << 1 << arcSeconds(0, 0, 0) << arcSeconds(0, 46, 40) << "Ketu"
            << "Ketu";
        // Venus's sub of 2°13'20" follows Ketu's 0°46'40", and the two together reach exactly 3°.
        QTest::newRow("2 is Ketu's star, Venus's sub")
            << 2 << 1 << arcSeconds(0, 46, 40) << arcSeconds(3, 0, 0) << "Ketu"
            << "Venus";
        QTest::newRow("22 is Rahu's sub cut at the end of Aries")
            << 22 << 1 << arcSeconds(29, 13, 20) << arcSeconds(30, 0, 0) << "Sun"
            << "Rahu";
        QTest::newRow("23 is the same sub's Taurus part")
            << 23 << 2 << arcSeconds(30, 0, 0) << arcSeconds(31, 13, 20) << "Sun"
            << "Rahu";
        // The star's subs start with Mercury and count on eight lords to Saturn. Its 7600"
        // (2°06'40") end at 360°, which gives the start at 357°53'20".
        QTest::newRow("249 closes Pisces in Mercury's star, Saturn's sub")
            << 249 << 12 << arcSeconds(357, 53, 20) << arcSeconds(360, 0, 0) << "Mercury"
            << "Saturn";
    }
    void theHoraryNumberFixesTheAscendant() {
        QFETCH(int, number);
        QFETCH(int, sign);
        QFETCH(long, from);
        QFETCH(long, to);
        QFETCH(QString, star);
        QFETCH(QString, sub);
        const QList<HoraryDivision> table = horaryDivisions();
        // 27 stars of nine subs make 243, and six of those are cut by a sign border: one at 30°
        // and one at 90° in each third of the zodiac.
        QCOMPARE(table.size(), 249);
        // The expected columns, written by hand, are first compared with the derived table, so a
        // mistake in either one is found before the server is asked.
        const HoraryDivision& division = table[number - 1];
        QCOMPARE(division.sign, sign);
        QCOMPARE(division.from, from);
        QCOMPARE(division.to, to);
        QCOMPARE(division.star, star);
        QCOMPARE(division.sub, sub);

        // The same number is asked at two places and instants: the ascendant must fall in the same
        // division both times, since the number sets it and not the sky.
        for (const TathKalaCalculationRequest& moment : {colomboMoment(), londonMoment()}) {
            const auto horary =
                answer<KpChartResult>("/api/v1/kp/horary", KpHoraryWireRequest{number, moment, defaults()});
            const double ascendant = horary.ascendantLongitude;
            // The ascendant comes in degrees, so it is multiplied by 3600 to match the borders.
            // The lower border belongs to the division and the upper one to the next, as in the
            // table.
            QVERIFY2(ascendant * 3600 >= from && ascendant * 3600 < to,
                     qPrintable(QString::number(ascendant)));
            QCOMPARE(double(horary.cusps->first()), ascendant);
            // The first house row describes the first cusp, which is the ascendant, so its lords
            // must be those of the division.
            QCOMPARE(horary.bhavaRows->first().starLord.value_or(QString()), star);
            QCOMPARE(horary.bhavaRows->first().subLord.value_or(QString()), sub);
            // The question's moment keeps its planets; only the houses turn.
            const auto own =
                answer<TathKalaCalculationResult>("/api/v1/chart", ChartWireRequest{moment, defaults()});
            QCOMPARE(horary.moonLongitude, own.kpChart->moonLongitude);
            for (const KpBody& body : *horary.bodies)
                QCOMPARE(body.house, houseFromCusps(*horary.cusps, body.longitude));
        }
    }

    void gocharaCountsHousesFromTheNatalCusps() {
        TathKalaCalculationRequest later = colomboMoment();
        later.targetDateTime = *DateTime::fromParts(2024, 6, 1, 9, 30, 0);
        // Three answers are compared: the birth's own chart, the chart of the later moment, and
        // the gochara cast, which should take its cusps from the first and its bodies from the
        // second.
        const KpChartResult natal =
            *answer<TathKalaCalculationResult>("/api/v1/chart", colomboChart()).kpChart;
        const KpChartResult transit =
            *answer<TathKalaCalculationResult>("/api/v1/chart", ChartWireRequest{later, defaults()}).kpChart;
        const auto gochara = answer<KpChartResult>("/api/v1/kp/gochara",
                                                   KpGocharaWireRequest{later, colomboMoment(), defaults()});
        QCOMPARE(*gochara.cusps, *natal.cusps);
        QCOMPARE(gochara.ascendantLongitude, natal.ascendantLongitude);
        QCOMPARE(gochara.context->transitLagna, std::optional<Real>(transit.ascendantLongitude));
        // Shows that the comparison below can tell the two sets of cusps apart. If no body changed
        // house between them, the house checks would pass whichever set the server had used.
        bool movedByTheNatalHouses = false;
        for (qsizetype i = 0; i < gochara.bodies->size(); ++i) {
            const KpBody& body = gochara.bodies->at(i);
            // Bodies are matched by position, so this also requires both casts to list them in the
            // same order.
            QCOMPARE(body.longitude, transit.bodies->at(i).longitude);
            QCOMPARE(body.house, houseFromCusps(*natal.cusps, body.longitude));
            movedByTheNatalHouses = movedByTheNatalHouses || body.house != transit.bodies->at(i).house;
        }
        QVERIFY(movedByTheNatalHouses);
        for (const KpGrahaRowDto& row : *gochara.grahaRows) {
            // Rows name a planet in words while bodies carry a code, so the code is turned into a
            // name before comparing. It is wrapped in an optional because the row's field may be
            // empty.
            const auto body =
                std::find_if(gochara.bodies->cbegin(), gochara.bodies->cend(), [&](const KpBody& b) {
                    return std::optional(ChartCalculation::bodyName(b.code->toStdString())) == row.planet;
                });
            // Must come before the next line, which dereferences the iterator: a name without a
            // match leaves it at the end.
            QVERIFY(body != gochara.bodies->cend());
            QCOMPARE(row.house.value_or(QString()), QString::number(body->house));
        }
    }

    void solarReturnAndWheelPositions() {
        // Julian days begin at noon, so 2451544.5 is midnight UT at the start of 1 January 2000.
        // Adding 6.5 hours gives 06:30 UT, which is noon on a clock at +05:30.
        const double birthJd = 2451544.5 + 6.5 / 24.0; // 2000-01-01 06:30 UT
        const double sun = birthChart().planets->first().longitude;
        const double back =
            answer<double>("/api/v1/solar-return", SolarReturnWireRequest{sun, birthJd, 1, defaults()});
        // One year of 365.2422 days is added to the birth. The margin of a day is wide enough for
        // the difference between a tropical and a sidereal year, yet rules out the birth itself
        // and the return a year later.
        QVERIFY(std::abs(back - (birthJd + 365.2422)) < 1.0);

        const auto positions = answer<QList<double>>("/api/v1/magic-wheel/positions",
                                                     MagicWheelPositionsWireRequest{birthJd, defaults()});
        QCOMPARE(positions.size(), 12);
        // The chart starts from a clock reading and a zone, this endpoint from a Julian day, and
        // both must lead to the same Sun.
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
        // One line for each body; a line break at the end of the text would add an empty line and
        // fail here.
        QCOMPARE(lines.size(), birth.planets->size());
        const int sunHouse = birth.planets->first().houseNumber.value_or(0);
        // The prefix stops after the number, so the test needs no rule for ordinal endings; the
        // next check covers the rest of the sentence. A missing house would read as 0 and fail.
        QVERIFY(lines.first().startsWith(QStringLiteral("Sun transits the %1").arg(sunHouse)));
        QVERIFY(lines.first().endsWith(QStringLiteral(" house from the Lagna.")));

        const auto first = answer<AnalysisResultDto>("/api/v1/analysis", AnalysisRequest{birth, 1});
        QCOMPARE(first.title.value_or(QString()), QStringLiteral("1st house"));
        QVERIFY(first.content->contains(QStringLiteral("ruled by")));

        const auto items = answer<QList<SoundYoniItemDto>>(
            "/api/v1/sound-yoni", SoundYoniWireRequest{QStringLiteral("kamala  (siri)")});
        // Two spaces separate the words, so this also shows that the gap yields no empty item of
        // its own.
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].word.value_or(QString()), QStringLiteral("kamala"));
        QVERIFY(items[1].isBracketedPhrase);
        // These codes count from 0 to 13, unlike the yoni code of the vastu answer, which is
        // checked from 1 to 8.
        QVERIFY(items[0].yoniCode >= 0 && items[0].yoniCode < 14);
    }

    void muhurthaIntervalsFollowThePanchanga() {
        MuhurthaSearchOptions all = everyInterval();
        all.showHora = true;
        const auto rows = answer<QList<MuhurthaResultRowDto>>("/api/v1/litha/muhurtha",
                                                              MuhurthaWireRequest{all, defaults()});
        QVERIFY(rows.size() >= 4);
        // Unfiltered, the intervals tile the time from the first day's sunrise without gaps.
        QCOMPARE(rows.first().startTimeText->left(3), QStringLiteral("06:"));
        // The expected weekday is looked up in the English texts rather than spelled out, so a
        // changed wording there does not break this test.
        QCOMPARE(rows.first().weekdayText.value_or(QString()),
                 LocalizationService::getString(QStringLiteral("NvString.Litha.Day.Saturday"),
                                                QStringLiteral("en")));
        for (qsizetype i = 1; i < rows.size(); ++i) {
            // Julian days are compared, so the tolerance is a millionth of a day, less than a
            // tenth of a second.
            QVERIFY(std::abs(double(rows[i].rawInterval->startJdUt - rows[i - 1].rawInterval->endJdUt)) <
                    1e-6);
            const auto& iv = *rows[i].rawInterval;
            QVERIFY(iv.durationHours() > 0);
            QVERIFY(iv.nakshatra >= 1 && iv.nakshatra <= 27 && iv.thithiNumber >= 1 && iv.thithiNumber <= 30);
            QVERIFY(iv.dinaSrudhi >= 1 && iv.dinaSrudhi <= 20);
            // Codes 1 to 3 count as auspicious and 4 to 20 do not. The filter below selects just
            // these three codes.
            QCOMPARE(rows[i].isDinaAuspicious, iv.dinaSrudhi <= 3);
            QVERIFY(!rows[i].horaText->isEmpty());
        }
        // On 2000-01-01 the Moon wanes, about 300° past the Sun.
        QCOMPARE(rows.first().thithiPakshaText.value_or(QString()), QStringLiteral("Krishna"));

        // The same options as before, now with filters, so the rows kept must be fewer. Each
        // filter leaves a mark the loop can check: no Vishti karana, a dina srudhi that is
        // auspicious, and a status text that speaks of marriage.
        MuhurthaSearchOptions filtered = everyInterval();
        filtered.removeVishaKarana = true;
        filtered.selectedSrudhiCodes = IntSet{1, 2, 3};
        filtered.filterBySrudhi = true;
        filtered.specialPurpose = SpecialNakathType::Marriage;
        const auto kept = answer<QList<MuhurthaResultRowDto>>("/api/v1/litha/muhurtha",
                                                              MuhurthaWireRequest{filtered, defaults()});
        QVERIFY(kept.size() < rows.size());
        for (const auto& row : kept) {
            QVERIFY(row.isDinaAuspicious);
            QVERIFY(row.karanaText != QStringLiteral("Vishti"));
            QVERIFY(row.specialStatusText->contains(QStringLiteral("marriage")));
        }
    }

    // The expected texts follow from the positions noted beside the rows. A Moon at 193° is in the
    // 15th star, Swati, which runs from 186°40' to 200°. At 297° past the Sun, with 12° to a
    // tithi, 24 are complete and the 25th is running, the tenth of the waning half: Krishna
    // Dashami.
    void almanacTablesByMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<DateTime>("start");
        QTest::addColumn<DateTime>("end");
        // Compared as a prefix, so "06:2" accepts any time from 06:20 to 06:29. The new moon at
        // 18:14 UT is 23:44 in Colombo, which begins with "23:4".
        QTest::addColumn<QString>("moment"); // local moment of the first row, to the minute
        QTest::addColumn<QString>("col3");
        QTest::addColumn<QString>("col4");
        // Sunrise at Colombo (00:5x UT): the sidereal Moon near 193° in Swati, 297° past the Sun.
        QTest::newRow("daily panchanga") << 0 << day(2000, 1, 1) << day(2000, 1, 8) << "2000-01-01T06:2"
                                         << "Swati"
                                         << "Krishna Dashami";
        // New moon 2000-01-06 18:14 UT, full moon 2000-01-21 04:40 UT.
        QTest::newRow("poya") << 1 << day(2000, 1, 1) << day(2000, 1, 31) << "2000-01-06T23:4"
                              << "New Moon (Amavaka)"
                              << "Amavasya";
        // The year 2024-25 is the 38th of the cycle that began in 1987; it begins at the sidereal
        // Sun's entry into Aries.
        QTest::newRow("samvatsara") << 6 << day(2024, 1, 1) << day(2024, 2, 1) << "2024-04-13T"
                                    << "Krodhi"
                                    << "";
    }

    void almanacTablesByMode() {
        QFETCH(int, mode);
        QFETCH(DateTime, start);
        QFETCH(DateTime, end);
        QFETCH(QString, moment);
        QFETCH(QString, col3);
        QFETCH(QString, col4);
        const auto rows = answer<QList<LithaAlmanacRowDto>>(
            "/api/v1/litha/almanac", almanacFor(static_cast<LithaAlmanacMode>(mode), start, end));
        QVERIFY(!rows.isEmpty());
        // The samvatsara row asks for January 2024 and expects a moment in April, so that table
        // names the beginning of a year even when it lies outside the range asked for.
        QVERIFY2(rows.first().momentLocal.toIsoString().startsWith(moment),
                 qPrintable(rows.first().momentLocal.toIsoString()));
        QCOMPARE(rows.first().col3.value_or(QString()), col3);
        // An empty expectation means that the data row makes no statement about this column.
        if (!col4.isEmpty())
            QCOMPARE(rows.first().col4.value_or(QString()), col4);
        // From the 1st to the 8th there are seven rows, because the end day is not included.
        if (mode == 0)
            QCOMPARE(rows.size(), 7);
        // The new moon of the 6th and the full moon of the 21st are the two events inside the
        // range.
        if (mode == 1)
            QCOMPARE(rows.size(), 2);
    }

    void almanacEventsAndWindows() {
        const auto transits = answer<QList<LithaAlmanacRowDto>>(
            "/api/v1/litha/almanac",
            almanacFor(LithaAlmanacMode::PlanetRashiTransits, day(2000, 1, 10), day(2000, 1, 20)));
        // The sidereal Sun enters Capricorn near 15 January (Makara Sankranti).
        bool sankranti = false;
        // Any row may supply the event. The date prefix "2000-01-1" accepts the 10th to the 19th,
        // which leaves room around the 15th.
        for (const auto& row : transits)
            sankranti |= row.col3 == QStringLiteral("Sun") && row.col4 == QStringLiteral("Capricorn") &&
                         row.col1->startsWith(QStringLiteral("2000-01-1"));
        QVERIFY(sankranti);

        // One day's lagna windows run on from each other through all twelve signs.
        const auto lagnas = answer<QList<LithaAlmanacRowDto>>(
            "/api/v1/litha/almanac",
            almanacFor(LithaAlmanacMode::DailyLagnaWindows, day(2000, 1, 1), day(2000, 1, 2)));
        // The sign rising when the day starts can come up again before it ends, which makes a
        // thirteenth window.
        QVERIFY(lagnas.size() == 12 || lagnas.size() == 13);
        for (qsizetype i = 1; i < lagnas.size(); ++i) {
            QVERIFY(lagnas[i - 1].momentLocal < lagnas[i].momentLocal);
            QVERIFY(lagnas[i].col4 != lagnas[i - 1].col4);
        }

        // A Saturday: Rahu holds the third eighth of daylight, Yama the sixth.
        const auto rahu = answer<QList<LithaAlmanacRowDto>>(
            "/api/v1/litha/almanac",
            almanacFor(LithaAlmanacMode::DailyRahuKalaya, day(2000, 1, 1), day(2000, 1, 2)));
        QCOMPARE(rahu.size(), 1);
        // Sunrise is at about 06:22 and an eighth of the daylight lasts nearly an hour and a half.
        // Two eighths later it is shortly after 09:15, when the third begins; five eighths later
        // it is about 13:40, when the sixth begins.
        QVERIFY2(rahu.first().col7->startsWith(QStringLiteral("Maha: 09:")), qPrintable(*rahu.first().col7));
        QVERIFY(rahu.first().col3->startsWith(QStringLiteral("Yama: 13:")));

        const auto aspects = answer<QList<LithaAlmanacRowDto>>(
            "/api/v1/litha/almanac",
            almanacFor(LithaAlmanacMode::PlanetaryAspects, day(2000, 1, 1), day(2000, 3, 1)));
        // Without this check an empty answer would pass the loop below unnoticed.
        QVERIFY(!aspects.isEmpty());
        for (const auto& row : aspects)
            QVERIFY(
                QStringList({"Conjunction", "Sextile", "Square", "Trine", "Opposition"}).contains(*row.col5));
    }

    void dateTimesCountByTheirClockReadingOnly() {
        // The workspace writes its default range with the machine's offset; the server must not move
        // it into its own zone (here +05:30 against a machine on universal time).
        QByteArray body =
            CalcWire::encode(almanacFor(LithaAlmanacMode::DailyPanchanga, day(2000, 1, 1), day(2000, 1, 3)));
        // The codec writes these times without an offset, so the offsets are put in afterwards as
        // text. The two ends get opposite ones: if the server applied them, the start would move
        // back to 31 December and the end forward into 3 January.
        body.replace("\"2000-01-01T00:00:00\"", "\"2000-01-01T00:00:00+05:30\"");
        body.replace("\"2000-01-03T00:00:00\"", "\"2000-01-03T00:00:00-08:00\"");
        // Shows that the replacement took place; otherwise the plain body would be sent and the
        // test would prove nothing.
        QVERIFY(body.contains("+05:30"));
        const auto r = post("/api/v1/litha/almanac", body);
        QVERIFY(r);
        QCOMPARE(r->status, 200);
        const auto rows = CalcWire::decode<QList<LithaAlmanacRowDto>>(QByteArray::fromStdString(r->body));
        // The rows for 1 and 2 January, just as for the range without offsets.
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows.first().col1->startsWith(QStringLiteral("2000-01-01")));
    }

    void vastuReadsTheAreaInSquareVaduRiyan() {
        // 1200 sq ft at 33 inches: 1200 × 144 / 33² = 158.68, rounded up 159.
        const auto feet = answer<EkadasaVargaResult>(
            "/api/v1/vastu", VastuRequest{1200, FloorAreaUnitType::SquareFeet, 33, 1});
        QVERIFY(std::abs(double(feet.areaInSquareVaduRiyan) - 158.6777) < 1e-3);
        QCOMPARE(feet.ceilingVaduRiyan, 159);
        // The last field of the request counts the stars from 1, so 1 is Ashwini; 0 stands for
        // none and is refused, as the table of bad requests shows.
        QCOMPARE(feet.ownerNakshatraName.value_or(QString()), QStringLiteral("Ashwini"));
        QCOMPARE(feet.items->size(), 11);
        // Counts the auspicious items again, so the reported number cannot drift from the list it
        // sums up.
        int good = 0;
        for (const auto& item : *feet.items)
            good += item->isAuspicious ? 1 : 0;
        QCOMPARE(feet.auspiciousCount, good);
        QVERIFY(feet.yoniCode >= 1 && feet.yoniCode <= 8);

        // The same area in the other unit: 1200 square feet at 10.7639104 to the square metre are
        // about 111.48 square metres.
        const auto metres = answer<EkadasaVargaResult>(
            "/api/v1/vastu", VastuRequest{1200 / 10.7639104, FloorAreaUnitType::SquareMeters, 33, 1});
        QVERIFY(std::abs(double(metres.areaInSquareVaduRiyan - feet.areaInSquareVaduRiyan)) < 1e-3);
        // Asks for the rounded area directly. Equal items mean that they are reckoned from the
        // whole 159 and not from 158.68.
        const auto riyan = answer<EkadasaVargaResult>(
            "/api/v1/vastu", VastuRequest{159, FloorAreaUnitType::SquareVaduRiyan, 33, 1});
        QVERIFY(riyan.items == feet.items);
    }

    void marriageMatchCarriesBothChartsAndTheKutas() {
        TathKalaCalculationRequest boy = colomboMoment();
        boy.targetDateTime = *DateTime::fromParts(1996, 7, 14, 8, 45, 0);
        const auto match = answer<MarriageCalculationResult>(
            "/api/v1/marriage", MarriageCalculationRequest{colomboMoment(), boy, defaults()});
        const auto girlChart = answer<TathKalaCalculationResult>("/api/v1/chart", colomboChart());
        // The girl comes first in the request. Her part must equal the separate chart answer in
        // full, which would fail if the two births were exchanged.
        QVERIFY(match.girl == girlChart);
        QVERIFY(match.boy && match.boy->tathKalaChart->planets != girlChart.tathKalaChart->planets);
        QCOMPARE(match.girlInput->d1Longitudes->size(), 12);
        QCOMPARE(match.girlDasa->size(), 9);
        QCOMPARE(match.boyDasa->size(), 9);

        // Twenty kutas in porondam order, each variant reachable by its key.
        QStringList kutas;
        for (const auto& item : *match.kuta->orderedItems) {
            // Variants of a kuta share its display name but have keys of their own, so names are
            // gathered without repeats while every item is looked up by its key.
            if (!kutas.contains(*item->displayName))
                kutas << *item->displayName;
            QVERIFY(match.kuta->itemsByKey->value(*item->key) == item);
        }
        QCOMPARE(kutas.size(), 20);
        QCOMPARE(kutas.first(), QStringLiteral("Nakshatra"));
        const auto& summary = *match.kuta->summary;
        QCOMPARE(summary.sl8->maxValue, 36);
        QVERIFY(summary.sl8->value >= 0 && summary.sl8->value <= 36);
        // Good, neutral and bad must account for all twenty kutas, so none may be left out of the
        // count or counted twice. The next line asks the same of the group of ten.
        QCOMPARE(summary.sl20->good + summary.sl20->neutral + summary.sl20->bad, 20);
        QCOMPARE(summary.in10->good + summary.in10->neutral + summary.in10->bad, 10);
        QCOMPARE(match.analysis->girlMarriageSections->size(), 5);
        QCOMPARE(match.analysis->boyChildrenSections->size(), 3);
        QVERIFY(!match.kujaDosha->compatibilityText->isEmpty());

        // Without a boy there is nothing to match, and the server has to say so with a 400 rather
        // than answer for the girl alone.
        const auto r =
            post("/api/v1/marriage",
                 CalcWire::encode(MarriageCalculationRequest{colomboMoment(), std::nullopt, defaults()}));
        QVERIFY(r);
        QCOMPARE(r->status, 400);
    }

    void transitGraphAndWheelTrackRealPositions() {
        const auto sun = TransitGraphBody{QStringLiteral("Su"), 0, QStringLiteral("Sun")};
        const auto mercury = TransitGraphBody{QStringLiteral("Me"), 2, QStringLiteral("Mercury")};
        const auto graph = answer<TransitGraphResult>(
            "/api/v1/transit-graph",
            TransitGraphRequest{j2000, j2000 + 365.25, 5.5,
                                QList<std::optional<TransitGraphBody>>{sun, mercury}, defaults()});
        QCOMPARE(graph.series->size(), 2);
        const auto& sunPoints = *graph.series->first()->points;
        // Near this date neighbouring doubles are almost 5e-10 days apart, so the tolerance leaves
        // room for about two steps: the series must begin at the requested start itself.
        QVERIFY(std::abs(double(sunPoints.first()->julianDate) - j2000) < 1e-9);
        const auto now = answer<QList<double>>("/api/v1/magic-wheel/positions",
                                               MagicWheelPositionsWireRequest{j2000, defaults()});
        QVERIFY(std::abs(double(sunPoints.first()->longitude) - now[0]) < 1e-9);
        // In 365.25 days the Sun passes through all twelve signs, and each entry gives one such
        // phrase in the event text.
        QCOMPARE(graph.transitEvents->count(QStringLiteral("Sun enters")), 12);
        // Mercury turns back three times a year.
        QVERIFY(graph.positionChanges->count(QStringLiteral("Mercury turns retrograde")) >= 3);

        const auto wheel = answer<MagicWheelResult>(
            "/api/v1/magic-wheel",
            MagicWheelRequest{j2000, j2000 + 10, 1.0, QList<int>{0, 1, 8}, j2000, defaults()});
        QCOMPARE(wheel.tracks->size(), 3);
        const auto& moon = *wheel.tracks->at(1)->points;
        // Ten days in steps of one give eleven points, since both ends are included; progress runs
        // from 0 at the first to 1 at the last.
        QCOMPARE(moon.size(), 11);
        QCOMPARE(double(moon.first().progress), 0.0);
        QCOMPARE(double(moon.last().progress), 1.0);
        // The current positions cover all twelve bodies although only three tracks were asked for,
        // so they are indexed by body and not by track.
        QCOMPARE(wheel.currentLongitudes->size(), 12);
        QVERIFY(std::abs(double(wheel.currentLongitudes->at(1)) - now[1]) < 1e-9);
        // The range may run backwards: the points then start at its later end.
        const auto backwards = answer<MagicWheelResult>(
            "/api/v1/magic-wheel",
            MagicWheelRequest{j2000 + 10, j2000, 1.0, QList<int>{1}, j2000, defaults()});
        QVERIFY(backwards.tracks->first()->points->first().longitude == moon.last().longitude);
    }

    void printTextsDescribeTheChart() {
        HoroscopeFileMetadata metadata;
        metadata.userName = QStringLiteral("Amara");
        metadata.placeE = QStringLiteral("Colombo");
        const auto texts =
            answer<PrintTexts>("/api/v1/print/texts",
                               PrintTextRequest{colomboMoment(), metadata, defaults(), day(2026, 12, 16)});
        // The narrative and the footer are the program's own templates, filled in.
        QVERIFY2(texts.narrative->startsWith(
                     QStringLiteral("In Shaka year 1921, by the solar months with the Sun in Sagittarius")),
                 qPrintable(*texts.narrative));
        QVERIFY(texts.narrative->contains(QStringLiteral("born in the Pisces ascendant ruled by Jupiter")));
        // Two line breaks, so the narrative consists of three parts.
        QCOMPARE(texts.narrative->count(u'\n'), 2);
        // A brace left in the text would mean that a placeholder of the template had not been
        // filled.
        QVERIFY(!texts.narrative->contains(u'{'));
        QCOMPARE(
            texts.footerSentence.value_or(QString()),
            QStringLiteral("This horoscope belongs to Amara, the girl born on Saturday (Shani), 1 January "
                           "2000, in the afternoon at 12 hours 00 minutes 00 seconds."));
        QVERIFY(
            texts.birthRows->contains(PrintDetailRow{QStringLiteral("Place"), QStringLiteral("Colombo")}));
        QCOMPARE(texts.vimsottari->size(), 9);
        QCOMPARE(texts.vimsottari->first().lines->size(), 9);
        QCOMPARE(texts.yogini->size(), 8);
        // The printed tithi is compared with the one in the chart answer, so that the two
        // endpoints cannot describe one birth differently.
        const auto chart = answer<TathKalaCalculationResult>("/api/v1/chart", colomboChart());
        QVERIFY(
            texts.panchangaRows->contains(PrintDetailRow{QStringLiteral("Tithi"), chart.panchanga->thithi}));
    }

    // These bodies are well formed and pass the codec, so the refusal has to come from checking
    // the values. Each row departs from a usable request in one respect, which keeps its name true
    // to the cause.
    void requestsOutOfRangeAreBadRequests_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("almanac ends before it starts")
            << "/api/v1/litha/almanac"
            << CalcWire::encode(
                   almanacFor(LithaAlmanacMode::DailyPanchanga, day(2000, 1, 5), day(2000, 1, 1)));
        QTest::newRow("almanac over years") << "/api/v1/litha/almanac"
                                            << CalcWire::encode(almanacFor(LithaAlmanacMode::PoyaAndAmavaka,
                                                                           day(2000, 1, 1), day(2010, 1, 1)));
        QTest::newRow("vastu without a nakshatra")
            << "/api/v1/vastu" << CalcWire::encode(VastuRequest{1200, FloorAreaUnitType::SquareFeet, 33, 0});
        QTest::newRow("vastu with no length")
            << "/api/v1/vastu" << CalcWire::encode(VastuRequest{1200, FloorAreaUnitType::SquareFeet, 0, 3});
        // The twelve bodies are numbered 0 to 11, so 12 is the first number past the end.
        QTest::newRow("wheel body outside the list")
            << "/api/v1/magic-wheel"
            << CalcWire::encode(MagicWheelRequest{j2000, j2000 + 1, 1.0, QList<int>{12}, j2000, defaults()});
        // A step of 1/1440 day is one minute, and over 3650 days that makes 5,256,000 steps for a
        // single body.
        QTest::newRow("wheel with too many steps")
            << "/api/v1/magic-wheel"
            << CalcWire::encode(
                   MagicWheelRequest{j2000, j2000 + 3650, 1.0 / 1440, QList<int>{0}, j2000, defaults()});
        QTest::newRow("graph of an unknown body")
            << "/api/v1/transit-graph"
            << CalcWire::encode(TransitGraphRequest{j2000, j2000 + 1, 0,
                                                    QList<std::optional<TransitGraphBody>>{TransitGraphBody{
                                                        QStringLiteral("Xx"), 99, QString()}},
                                                    defaults()});
        QTest::newRow("print without a moment")
            << "/api/v1/print/texts"
            << CalcWire::encode(PrintTextRequest{std::nullopt, std::nullopt, defaults(), {}});
    }

    void requestsOutOfRangeAreBadRequests() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        const auto r = post(path.toStdString(), body);
        QVERIFY(r);
        QCOMPARE(r->status, 400);
        QCOMPARE(r->get_header_value("Content-Type"), std::string("application/problem+json"));
    }

    void unreadableBodyIsABadRequest() {
        // This is valid JSON with a number where the request object belongs, so it fails while
        // being read into the request type and not in the range checks tested above.
        const auto r = post("/api/v1/chart", "{\"request\": 5}");
        QVERIFY(r);
        QCOMPARE(r->status, 400);
        QCOMPARE(r->get_header_value("Content-Type"), std::string("application/problem+json"));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this source file:
// the generated code must be compiled where the class definition is visible.
NV_TEST_CLASS(CalculationWireTest)
#include "CalculationWireTest.moc"
