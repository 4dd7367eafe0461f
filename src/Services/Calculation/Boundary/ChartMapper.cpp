/*
 * Sorts the bodies and special points of a chart into twelve labelled boxes. For a sign chart,
 * mapToHouses filters by the display settings and rasiBoxes fills the boxes; for a division,
 * mapToDivisionalChart first builds a second chart from the positions in VargaStore, which are
 * matched to bodies and points by index. mapToBhavaHouses places by cusp ranges instead of signs.
 * The source chart is never changed: filtering works on copies. Box indexes rest on signOf and
 * getHouseNumberFromCusps.
 */
#include "Services/Calculation/Boundary/ChartMapper.h"

#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/VargaStore.h"
#include "Services/Localization/LocalizationService.h"

#include <QSet>

#include <cmath>
#include <stdexcept>

namespace nv {

namespace {

// Static, so that mapToHouses can hold a reference to it when the caller gives no option.
const NatalChartDivisionOption& rashi() {
    static const NatalChartDivisionOption option(QStringLiteral("Rashi"), 1, 1,
                                                 NatalChartDivisionKind::Legacy);
    return option;
}

// Both parts must match: division 1 of another kind is not the rasi chart and is looked up in
// VargaStore like any other division.
bool isRashi(const NatalChartDivisionOption& option) {
    return option.division == 1 && option.kind == NatalChartDivisionKind::Legacy;
}

// Only the three codes tested here can be hidden; any other body shows whatever the settings say.
bool bodyShown(const QString& code, const DisplayChartSettings* settings) {
    if (!settings)
        return true;
    if (code == QLatin1StringView("Ur") || code == QLatin1StringView("Ne") || code == QLatin1StringView("Pl"))
        return settings->showOuterPlanets;
    return true;
}

bool pointShown(const QString& code, const DisplayChartSettings* settings) {
    if (!settings)
        return true;
    const auto is = [&code](const char* c) { return code == QLatin1StringView(c); };
    if (is("BV") || is("HL") || is("GL") || is("VL"))
        return settings->showLagnaHora;
    // The digit test takes in codes such as "A1" and leaves "Ar" to its own switch further down.
    // The size is tested first because a shorter code has no second character to read.
    if (is("AL") || is("UL") || (code.size() >= 2 && code[0] == u'A' && code[1].isDigit()))
        return settings->showArudhaPada;
    if (is("Gk"))
        return settings->showUpagrahaGulika;
    if (is("Md"))
        return settings->showUpagrahaMandi;
    if (is("Kd"))
        return settings->showUpagrahaKodanda;
    if (is("Ym"))
        return settings->showUpagrahaYamaghantaka;
    if (is("Ar"))
        return settings->showUpagrahaArdhaprahara;
    if (is("Mt"))
        return settings->showUpagrahaMrityu;
    if (is("Pr"))
        return settings->showUpagrahaPari;
    if (is("Kl"))
        return settings->showUpagrahaKaala;
    // A code with no switch of its own stays visible.
    return true;
}

QString codeOf(const std::optional<QString>& name) {
    return name.value_or(QString());
}

// A retrograde "Sa" is shown as "(Sa)". The parentheses belong to the label only; the filters
// compare the bare code.
QString labelOf(const PlanetPositionDto& body) {
    const QString code = codeOf(body.name);
    return body.isRetrograde ? QStringLiteral("(") + code + QStringLiteral(")") : code;
}

// Gives 1 to 12, lower edge included: 45 is in sign 2, 30 also in sign 2, and 360 wraps to 0 and
// so to sign 1.
int signOf(double longitude) {
    return int(std::floor(ChartMapper::normalize360(longitude) / 30)) + 1;
}

// Bodies go by their stored signNumber, points by a sign worked out from their longitude. A body
// whose signNumber lies outside 1 to 12 appears in no box. Within a box the order is "La", bodies,
// points, each group in the chart's order.
QList<NatalChartHouse> rasiBoxes(const ChartDto& chart) {
    const int a = chart.ascendantSign;
    QList<NatalChartHouse> boxes;
    for (int n = 1; n <= 12; ++n) {
        QList<QString> labels;
        if (n == a)
            labels.append(QStringLiteral("La"));
        for (const PlanetPositionDto& body : chart.planets.value_or(QList<PlanetPositionDto>()))
            if (body.signNumber == n)
                labels.append(labelOf(body));
        for (const SpecialPoint& point : chart.specialPoints.value_or(QList<SpecialPoint>()))
            if (signOf(point.longitude) == n)
                labels.append(codeOf(point.name));
        NatalChartHouse box;
        box.signNumber = n;
        box.signName = ChartMapper::getDefaultSignName(n);
        // Counts signs from the ascendant, which is house 1: with the ascendant in sign 10, sign 2
        // gives (2 - 10 + 12) % 12 = 4 and so house 5. The second addition and remainder keep the
        // number within 1 to 12 even if the ascendant sign is out of range.
        box.houseNumber = ((n - a + 12) % 12 + 12) % 12 + 1;
        box.bodies = labels;
        box.isAscendant = n == a;
        boxes.append(box);
    }
    return boxes;
}

} // namespace

QList<NatalChartHouse> ChartMapper::mapToHouses(const Chart& chart, const Option& givenOption,
                                                const DisplayChartSettings* settings) {
    const NatalChartDivisionOption& option = givenOption ? *givenOption : rashi();
    QList<PlanetPositionDto> bodies;
    for (const PlanetPositionDto& body : chart->planets.value_or(QList<PlanetPositionDto>()))
        if (bodyShown(codeOf(body.name), settings))
            bodies.append(body);
    QList<SpecialPoint> points;
    for (const SpecialPoint& point : chart->specialPoints.value_or(QList<SpecialPoint>()))
        if (pointShown(codeOf(point.name), settings))
            points.append(point);

    if (isRashi(option)) {
        // The chart is shared and const, so the filtered lists go into a copy. Its sign numbers
        // are used as they came, not worked out again.
        ChartDto shown = *chart;
        shown.planets = bodies;
        shown.specialPoints = points;
        return rasiBoxes(shown);
    }

    // The divisional positions belong to the unfiltered chart index by index, so filter afterwards.
    QSet<QString> bodyCodes;
    // The filtered lists no longer line up with the divisional positions by index, so the choice
    // is carried over by code. The filters look at nothing but the code, so bodies sharing one are
    // shown or hidden together.
    for (const PlanetPositionDto& body : bodies)
        bodyCodes.insert(codeOf(body.name));
    QSet<QString> pointCodes;
    for (const SpecialPoint& point : points)
        pointCodes.insert(codeOf(point.name));
    ChartDto divisional = *mapToDivisionalChart(chart, option);
    QList<PlanetPositionDto> divisionalBodies;
    for (const PlanetPositionDto& body : divisional.planets.value_or(QList<PlanetPositionDto>()))
        if (bodyCodes.contains(codeOf(body.name)))
            divisionalBodies.append(body);
    divisional.planets = divisionalBodies;
    // A chart without a list of special points keeps none, which rasiBoxes reads as an empty list.
    if (divisional.specialPoints) {
        QList<SpecialPoint> divisionalPoints;
        for (const SpecialPoint& point : *divisional.specialPoints)
            if (pointCodes.contains(codeOf(point.name)))
                divisionalPoints.append(point);
        divisional.specialPoints = divisionalPoints;
    }
    return rasiBoxes(divisional);
}

QList<NatalChartHouse> ChartMapper::mapToBhavaHouses(const ChartDto& chart, const QList<HouseCuspDto>& cusps,
                                                     const DisplayChartSettings* settings) {
    // All twelve lists exist from the start, so the index "house - 1" below is valid for every
    // number getHouseNumberFromCusps can return.
    QList<QList<QString>> houses(12);
    for (const PlanetPositionDto& body : chart.planets.value_or(QList<PlanetPositionDto>()))
        if (bodyShown(codeOf(body.name), settings))
            houses[getHouseNumberFromCusps(cusps, body.longitude) - 1].append(labelOf(body));
    // Put in front after the bodies are placed, so that "La" leads house 1 whatever else stands
    // there.
    houses[0].prepend(QStringLiteral("La"));
    for (const SpecialPoint& point : chart.specialPoints.value_or(QList<SpecialPoint>()))
        houses[getHouseNumberFromCusps(cusps, point.longitude) - 1].append(codeOf(point.name));

    QList<NatalChartHouse> boxes;
    for (int i = 1; i <= 12; ++i) {
        NatalChartHouse box;
        box.signNumber = i;
        // These boxes are houses, not signs: signNumber and signName both carry the house number,
        // so no sign may be read from them.
        box.signName = QString::number(i);
        box.houseNumber = i;
        box.bodies = houses[i - 1];
        box.isAscendant = i == 1;
        boxes.append(box);
    }
    return boxes;
}

ChartMapper::Chart ChartMapper::mapToDivisionalChart(const Chart& chart,
                                                     const NatalChartDivisionOption& option) {
    // Returns the caller's own pointer, without a copy and without asking VargaStore.
    if (isRashi(option))
        return chart;
    const VargaPositions positions = VargaStore::get(chart, option);
    const QList<Real> bodyPositions = positions.planets.value_or(QList<Real>());
    const QList<Real> pointPositions = positions.specialPoints.value_or(QList<Real>());

    auto divisional = std::make_shared<ChartDto>();
    divisional->chartFirstLagna = chart->chartFirstLagna;
    divisional->chartType = chart->chartType;
    // Worked out from the divisional ascendant, because the source chart's ascendant sign does not
    // hold in the division and rasiBoxes counts the houses from it.
    divisional->ascendantSign = signOf(positions.ascendant);
    divisional->ascendantLongitude = positions.ascendant;
    QList<PlanetPositionDto> bodies;
    const QList<PlanetPositionDto> chartBodies = chart->planets.value_or(QList<PlanetPositionDto>());
    // The server sends one position per body; a shorter list would be a server fault, not a crash here.
    for (qsizetype i = 0; i < chartBodies.size() && i < bodyPositions.size(); ++i) {
        // Starts from an empty body: only name, retrograde mark, longitude and sign are carried or
        // derived. The longitude is the divisional one, so the sign must be worked out from it and
        // not copied.
        PlanetPositionDto body;
        body.name = chartBodies[i].name;
        body.isRetrograde = chartBodies[i].isRetrograde;
        body.longitude = bodyPositions[i];
        body.signNumber = signOf(bodyPositions[i]);
        bodies.append(body);
    }
    divisional->planets = bodies;
    if (chart->specialPoints) {
        QList<SpecialPoint> points;
        // As with the bodies, the shorter list ends the loop, and points beyond it are left out.
        for (qsizetype i = 0; i < chart->specialPoints->size() && i < pointPositions.size(); ++i) {
            SpecialPoint point;
            point.index = (*chart->specialPoints)[i].index;
            point.name = (*chart->specialPoints)[i].name;
            point.longitude = pointPositions[i];
            points.append(point);
        }
        divisional->specialPoints = points;
    }
    return divisional;
}

// Finds which point of the chart has this longitude and returns the divisional position at the
// same index. The ascendant is tried first, then bodies, then special points, and the first match
// wins. The rasi case needs no match: it only reduces the angle, so it does not throw for an
// unknown longitude.
double ChartMapper::mapDivisionalLongitude(const Chart& chart, const Option& option, double longitude) {
    if (!option || isRashi(*option))
        return normalize360(longitude);
    const VargaPositions positions = VargaStore::get(chart, *option);
    // Compared for equality without tolerance, so pass a longitude taken from the chart itself,
    // not one that was recalculated or rounded.
    const Real wanted(longitude);
    if (chart->ascendantLongitude == wanted)
        return positions.ascendant;
    const QList<Real> bodyPositions = positions.planets.value_or(QList<Real>());
    const QList<PlanetPositionDto> bodies = chart->planets.value_or(QList<PlanetPositionDto>());
    // A match that has no position at its index is passed over and the search goes on, possibly to
    // the exception at the end.
    for (qsizetype i = 0; i < bodies.size(); ++i)
        if (bodies[i].longitude == wanted && i < bodyPositions.size())
            return bodyPositions[i];
    const QList<Real> pointPositions = positions.specialPoints.value_or(QList<Real>());
    const QList<SpecialPoint> points = chart->specialPoints.value_or(QList<SpecialPoint>());
    for (qsizetype i = 0; i < points.size(); ++i)
        if (points[i].longitude == wanted && i < pointPositions.size())
            return pointPositions[i];
    throw std::invalid_argument(
        (LocalizationService::currentLocale().toString(longitude, 'g', QLocale::FloatingPointShortest) +
         QStringLiteral(" is not a point of this chart; divisional positions come from the server."))
            .toStdString());
}

// The result is always 1 to 12, which mapToBhavaHouses needs for its index. An empty cusp list
// gives 1, and where ranges overlap the earlier cusp wins.
int ChartMapper::getHouseNumberFromCusps(const QList<HouseCuspDto>& cusps, double longitude) {
    for (const HouseCuspDto& cusp : cusps)
        if (isLongitudeBetween(longitude, cusp.startLongitude, cusp.endLongitude))
            // A house number the server should never send would index past the twelve boxes.
            return cusp.houseNumber >= 1 && cusp.houseNumber <= 12 ? cusp.houseNumber : 1;
    return 1;
}

bool ChartMapper::isLongitudeBetween(double longitude, double start, double end) {
    // From 350 to 20, both 355 and 10 are inside and 20 is not. Equal start and end hold nothing.
    // No angle is reduced here, so all three must already be on the same 0 to 360 scale: 370 is
    // not found between 0 and 30.
    return start <= end ? (start <= longitude && longitude < end) : (longitude >= start || longitude < end);
}

double ChartMapper::normalize360(double angle) {
    // signOf depends on the result staying below 360; exactly 360 would give a sign 13.
    return CalculationBoundary::normalizeDegrees(angle);
}

QString ChartMapper::getDefaultSignName(int signNumber) {
    return CalculationBoundary::getDefaultSignName(signNumber);
}

} // namespace nv
