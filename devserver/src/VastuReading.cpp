/*
 * Works out eleven factors from a floor area and judges whether they are auspicious. The area is
 * converted to square vadu riyan and rounded up to a whole number, and that number feeds every
 * factor as a product and a remainder. Four of the remainders are taken before the loop because
 * they are judged together or fill fields of their own; the loop then builds the items in table
 * order. The switch on the position in the table ties the naming and the judgement to that order,
 * so the two must change together.
 */
#include "VastuReading.h"

#include "ServerLanguage.h"
#include "Zodiac.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace nv::devserver {

namespace {

constexpr double inchesPerMetre = 39.37007874;

struct Factor {
    int multiplier;
    int divisor;
};

// The program's eleven factors, in its order ("NvString.Vastu.Ekadasa.1" to 11), and how each is read off
// the area: (area × multiplier) mod divisor.
const std::array<Factor, 11> factors{{{8, 12},   // Aya
                                      {9, 10},   // Vaya
                                      {3, 8},    // Yoni
                                      {8, 27},   // Nakshatra
                                      {9, 7},    // Dina, the weekday lord
                                      {4, 9},    // Anshaka
                                      {5, 12},   // Rashi
                                      {6, 30},   // Tithi
                                      {7, 4},    // Wansha
                                      {2, 3},    // Dewatha
                                      {27, 100}}}; // Ayusha

// Yoni 1 (Dhvaja) to 8 (Kaka); the program's table keeps Kaka at 0.
QString yoniName(int code) {
    return ServerLanguage::text(QStringLiteral("NvString.Vastu.Yoni.%1").arg(code % 8));
}

} // namespace

// Turns the area into square inches and divides by the square of the vadu riyana length: 1000
// square feet at 33 inches is 144000 / 1089, about 132.23. The length is checked even for an area
// already in square vadu riyan, which is returned unchanged.
double VastuReading::areaInSquareVaduRiyan(double area, FloorAreaUnitType unit, double vaduRiyanaInches) {
    if (!(vaduRiyanaInches > 0) || !std::isfinite(vaduRiyanaInches))
        throw std::invalid_argument("the vadu riyana length must be a positive number of inches");
    const double square = vaduRiyanaInches * vaduRiyanaInches;
    switch (unit) {
    case FloorAreaUnitType::SquareFeet:
        return area * 144.0 / square;
    case FloorAreaUnitType::SquareMeters:
        return area * inchesPerMetre * inchesPerMetre / square;
    case FloorAreaUnitType::SquareVaduRiyan:
        return area;
    }
    // Reached when the enum holds a number outside the three named units.
    throw std::invalid_argument("unknown area unit " + std::to_string(static_cast<int>(unit)));
}

EkadasaVargaResult VastuReading::read(const VastuRequest& request) {
    // The negated comparison refuses NaN as well as zero and negative areas.
    if (!(request.floorArea > 0) || !std::isfinite(double(request.floorArea)) || request.floorArea > 1e7)
        throw std::invalid_argument("the floor area must be a positive number");
    if (request.ownerNakshatra < 1 || request.ownerNakshatra > 27)
        throw std::invalid_argument("the owner's nakshatra must be 1 to 27");
    EkadasaVargaResult r;
    r.areaInSquareVaduRiyan =
        areaInSquareVaduRiyan(request.floorArea, request.unit, request.vaduRiyanaInches);
    // Rounds up, so 132.23 becomes 133. The small subtraction keeps a whole number that conversion
    // left a hair too high, such as 100.0000000001, from becoming 101.
    r.ceilingVaduRiyan = static_cast<int>(std::ceil(r.areaInSquareVaduRiyan - 1e-9));
    r.ownerNakshatraNumber = request.ownerNakshatra;
    r.ownerNakshatraName = ServerLanguage::nakshatra(request.ownerNakshatra);
    // Widened to long long because an int multiplied by up to 27 could overflow.
    const long long area = r.ceilingVaduRiyan;
    // For an area of 133 the first factor is 133 * 8 = 1064, mod 12 = 8, and the second is 133 * 9
    // = 1197, mod 10 = 7.
    const auto value = [area](const Factor& f) { return static_cast<int>(area * f.multiplier % f.divisor); };

    const int aya = value(factors[0]);
    const int vyaya = value(factors[1]);
    const int yoni = value(factors[2]); // 0 stands for the eighth
    // Adding 1 turns the remainders 0 to 26 into the numbers 1 to 27, the same range as the
    // owner's. The item's raw value stays the remainder, one lower.
    const int nakshatra = value(factors[3]) + 1;
    r.yoniCode = yoni == 0 ? 8 : yoni;
    r.yoniVargaName = yoniName(r.yoniCode);
    // Odd yonis (Dhvaja, Simha, Vrishabha, Gaja) face the cardinal points and are the favoured ones.
    const bool goodYoni = r.yoniCode % 2 == 1;
    r.yoniVargaGuidance =
        goodYoni ? ServerLanguage::say("A favoured yoni: the entrance may face its own direction.",
                                       "ශුභ යෝනියකි: ප්‍රධාන දොරටුව එහි දිශාවට මුහුණලා තැබිය "
                                       "හැකිය.")
                 : ServerLanguage::say("An unfavoured yoni: adjust the area to reach an odd yoni.",
                                       "අශුභ යෝනියකි: ඔත්තේ යෝනියක් ලැබෙන සේ නිවසේ ප්‍රමාණය වෙනස් "
                                       "කරන්න.");

    QList<std::optional<EkadasaVargaItemDto>> items;
    for (std::size_t i = 0; i < factors.size(); ++i) {
        const Factor& f = factors[i];
        EkadasaVargaItemDto item;
        item.index = static_cast<int>(i) + 1;
        item.factorName = ServerLanguage::text(QStringLiteral("NvString.Vastu.Ekadasa.%1").arg(item.index));
        item.rawValue = value(f);
        bool good = false;
        QString shown = QString::number(item.rawValue);
        switch (i) {
        case 0: // Aya: income above expense
            good = aya > vyaya;
            break;
        // The same test as the case before, so the first two items pass or fail together; equal
        // values fail both.
        case 1:
            good = vyaya < aya;
            break;
        case 2:
            shown = r.yoniVargaName.value_or(QString());
            good = goodYoni;
            break;
        case 3: {
            shown = ServerLanguage::nakshatra(nakshatra);
            // The difference lies between -26 and 26, so adding 27 keeps it positive, and as a
            // multiple of 9 it leaves the remainder unchanged. Remainders 0, 1, 3, 5 and 7 pass.
            // For nakshatra 12 and owner 1 it is 38 % 9 = 2, which fails.
            const int tara = (nakshatra - request.ownerNakshatra + 27) % 9;
            good = tara % 2 == 1 || tara == 0;
            break;
        }
        case 4: // Saturn, Sun and Mars are the lords avoided
            shown = ServerLanguage::text(QStringLiteral("NvString.Vastu.Dina.%1").arg(item.rawValue));
            good = item.rawValue != 0 && item.rawValue != 4 && item.rawValue != 5;
            break;
        case 5: // Artha, Bala, Dhanya and Nrupathi
            shown = ServerLanguage::text(QStringLiteral("NvString.Vastu.Anshaka.%1").arg(item.rawValue));
            good = item.rawValue == 1 || item.rawValue == 3 || item.rawValue == 6 || item.rawValue == 8;
            break;
        case 6:
            shown = ServerLanguage::sign(item.rawValue + 1);
            // The raw value is one below the sign number, so an even remainder means an odd sign.
            good = item.rawValue % 2 == 0;
            break;
        case 7: // the empty (rikta) thithis 4, 9 and 14 and the new moon are avoided
            shown = ServerLanguage::tithi(item.rawValue == 0 ? 30 : item.rawValue);
            // With multiplier 6 and divisor 30 the remainder can be 0, 6, 12, 18 or 24. Of these
            // 24 fails, since 24 % 5 is 4, and 0, shown as 30, fails by the second test.
            good = item.rawValue % 5 != 4 && item.rawValue != 0;
            break;
        case 8:
            shown = ServerLanguage::text(QStringLiteral("NvString.Vastu.Wansha.%1").arg(item.rawValue + 1));
            good = item.rawValue != 3;
            break;
        case 9:
            shown = ServerLanguage::text(QStringLiteral("NvString.Vastu.Dewatha.%1").arg(item.rawValue + 1));
            good = item.rawValue != 2;
            break;
        // The eleventh factor, a remainder from 0 to 99: area 133 gives 3591 mod 100 = 91, which
        // passes.
        default:
            shown = ServerLanguage::say("%1 years", "අවුරුදු %1").arg(item.rawValue);
            good = item.rawValue >= 60;
            break;
        }
        item.displayValue = shown;
        item.isAuspicious = good;
        item.resultCode = good ? 1 : 0;
        item.resultText =
            good ? ServerLanguage::say("Auspicious", "ශුභයි") : ServerLanguage::say("Inauspicious", "අශුභයි");
        if (good)
            ++r.auspiciousCount;
        items.append(item);
    }
    r.items = items;
    return r;
}

} // namespace nv::devserver
