/*
 * Turns ready-made chart positions into the KP tables: each longitude goes through `Zodiac::place`
 * for its sign and its star and sub lords, and through `houseOf` where a house is wanted. Nothing
 * is stored between calls, so the methods can be called in any order. The significators go through
 * `ChartCalculation::grahaCodes()`, while the body list and the chart entries take each body the
 * positions hold.
 */
#include "KpTables.h"

#include "ChartCalculation.h"
#include "ChartTables.h"
#include "ServerLanguage.h"
#include "Zodiac.h"

#include <array>

namespace nv::devserver {

namespace {

QString names(const QStringList& list) {
    return list.isEmpty() ? QStringLiteral("-") : list.join(QStringLiteral(", "));
}

} // namespace

// Both distances are measured forward from the house's start, which keeps a span over 0° working:
// for a house from 350° to 20°, longitude 5° gives 15 < 30. A longitude exactly on a cusp belongs
// to the house that starts there. House 1 is the answer when no span matches, as with an empty
// house list.
int KpTables::houseOf(const ChartPositions& positions, double longitude) {
    for (const auto& h : positions.houses)
        if (Zodiac::normalize(longitude - h.start) < Zodiac::normalize(h.end - h.start))
            return h.house;
    return 1;
}

QList<KpRulingPlanetDto> KpTables::rulingPlanets(const ChartPositions& positions, int weekday) {
    static const std::array<const char*, 7> dayLords{"Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa"};
    const StarPlace lagna = Zodiac::place(positions.ascendant);
    const StarPlace moon = Zodiac::place(positions.body("Mo").longitude);
    const auto row = [](const char* role, const char* roleSi, const std::string& code) {
        return KpRulingPlanetDto{ServerLanguage::say(role, roleSi), ChartCalculation::bodyName(code)};
    };
    // `weekday` must not be negative: the remainder would be negative too and turn into a huge
    // index.
    return {
        row("Day lord", "දින අධිපති", dayLords[static_cast<std::size_t>(weekday % 7)]),
        row("Lagna sign lord", "ලග්න රාශි අධිපති", Zodiac::signLord(lagna.sign)),
        row("Lagna star lord", "ලග්න නක්ෂත්‍ර අධිපති", lagna.starLord),
        row("Lagna sub lord", "ලග්න උප අධිපති", lagna.subLord),
        row("Moon sign lord", "චන්ද්‍ර රාශි අධිපති",
            Zodiac::signLord(moon.sign)),
        row("Moon star lord", "චන්ද්‍ර නක්ෂත්‍ර අධිපති",
            moon.starLord),
        row("Moon sub lord", "චන්ද්‍ර උප අධිපති", moon.subLord)};
}

QList<KpSignificatorRowDto> KpTables::significators(const ChartPositions& positions) {
    QList<KpSignificatorRowDto> rows;
    for (const auto& h : positions.houses) {
        const StarPlace cusp = Zodiac::place(h.start);
        QStringList residents;
        std::vector<std::string> residentCodes;
        for (const auto& code : ChartCalculation::grahaCodes())
            if (houseOf(positions, positions.body(code).longitude) == h.house) {
                residents << ChartCalculation::bodyName(code);
                residentCodes.push_back(code);
            }
        // The residents must be complete before this pass, since each planet's star lord is looked
        // up among them; a house without residents therefore gets "-" in both columns.
        QStringList inTheirStars;
        QStringList aspecting;
        for (const auto& code : ChartCalculation::grahaCodes()) {
            const StarPlace p = Zodiac::place(positions.body(code).longitude);
            if (std::find(residentCodes.begin(), residentCodes.end(), p.starLord) != residentCodes.end())
                inTheirStars << ChartCalculation::bodyName(code);
            // Counts signs from the planet to the cusp with both ends included: planet in sign 10,
            // cusp in sign 2 gives (2 - 10 + 12) % 12 + 1 = 5, and a shared sign gives 1.
            const int count = (cusp.sign - p.sign + 12) % 12 + 1;
            const auto houses = ChartTables::aspectHouses(code);
            if (std::find(houses.begin(), houses.end(), count) != houses.end())
                aspecting << ChartCalculation::bodyName(code);
        }
        rows.append(KpSignificatorRowDto{
            QString::number(h.house), ChartCalculation::bodyName(Zodiac::signLord(cusp.sign)),
            ChartCalculation::bodyName(cusp.starLord), ChartCalculation::bodyName(cusp.subLord),
            names(residents), names(inTheirStars), names(aspecting)});
    }
    return rows;
}

QList<KpBody> KpTables::bodies(const ChartPositions& positions) {
    QList<KpBody> list;
    for (const auto& b : positions.bodies) {
        const StarPlace p = Zodiac::place(b.longitude);
        // The three lords are told apart only by their position in the list: sign, star, sub.
        list.append(
            KpBody{QString::fromStdString(b.code), b.longitude, b.retrograde, houseOf(positions, b.longitude),
                   QList<QString>{QString::fromStdString(Zodiac::signLord(p.sign)),
                                  QString::fromStdString(p.starLord), QString::fromStdString(p.subLord)}});
    }
    return list;
}

KpChartDto KpTables::chart(const ChartPositions& positions) {
    QList<KpChartEntry> entries;
    for (const auto& b : positions.bodies) {
        const StarPlace p = Zodiac::place(b.longitude);
        entries.append(KpChartEntry{KpChartEntryKind::Planet, QString::fromStdString(b.code), 0, b.longitude,
                                    b.retrograde, QString::fromStdString(p.starLord),
                                    QString::fromStdString(p.subLord)});
    }
    // Cusps follow the planets and carry their house number, where the planet entries have 0.
    for (const auto& h : positions.houses) {
        const StarPlace p = Zodiac::place(h.start);
        entries.append(KpChartEntry{KpChartEntryKind::Cusp, QStringLiteral("C%1").arg(h.house), h.house,
                                    h.start, false, QString::fromStdString(p.starLord),
                                    QString::fromStdString(p.subLord)});
    }
    return KpChartDto{Zodiac::sign(positions.ascendant), positions.ascendant, entries};
}

} // namespace nv::devserver
