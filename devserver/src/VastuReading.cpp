#include "VastuReading.h"

#include "Zodiac.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace nv::devserver {

namespace {

constexpr double inchesPerMetre = 39.37007874;

struct Factor {
    const char* name;
    int multiplier;
    int divisor;
};

// The factors and how each is read off the area: (area × multiplier) mod divisor.
const std::array<Factor, 11> factors{{{"Aya", 8, 12},
                                      {"Vyaya", 9, 10},
                                      {"Yoni", 3, 8},
                                      {"Nakshatra", 8, 27},
                                      {"Vara", 9, 7},
                                      {"Thithi", 6, 30},
                                      {"Amsa", 4, 9},
                                      {"Yoga", 4, 27},
                                      {"Karana", 4, 11},
                                      {"Ayush", 27, 100},
                                      {"Tara", 1, 9}}};

const std::array<const char*, 8> yoniNames{"Dhvaja",    "Dhuma", "Simha", "Shvana",
                                           "Vrishabha", "Khara", "Gaja",  "Kaka"};
const std::array<const char*, 7> weekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
const std::array<const char*, 9> taras{"Janma",   "Sampat",   "Vipat", "Kshema",      "Pratyak",
                                       "Sadhana", "Naidhana", "Mitra", "Parama Mitra"};

} // namespace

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
    throw std::invalid_argument("unknown area unit " + std::to_string(static_cast<int>(unit)));
}

EkadasaVargaResult VastuReading::read(const VastuRequest& request) {
    if (!(request.floorArea > 0) || !std::isfinite(double(request.floorArea)) || request.floorArea > 1e7)
        throw std::invalid_argument("the floor area must be a positive number");
    if (request.ownerNakshatra < 1 || request.ownerNakshatra > 27)
        throw std::invalid_argument("the owner's nakshatra must be 1 to 27");
    EkadasaVargaResult r;
    r.areaInSquareVaduRiyan =
        areaInSquareVaduRiyan(request.floorArea, request.unit, request.vaduRiyanaInches);
    r.ceilingVaduRiyan = static_cast<int>(std::ceil(r.areaInSquareVaduRiyan - 1e-9));
    r.ownerNakshatraNumber = request.ownerNakshatra;
    r.ownerNakshatraName = QString::fromStdString(
        Zodiac::nakshatraNames()[static_cast<std::size_t>(request.ownerNakshatra - 1)]);
    const long long area = r.ceilingVaduRiyan;
    const auto value = [area](const Factor& f) { return static_cast<int>(area * f.multiplier % f.divisor); };

    const int aya = value(factors[0]);
    const int vyaya = value(factors[1]);
    const int yoni = value(factors[2]); // 0 stands for the eighth
    const int nakshatra = value(factors[3]) + 1;
    r.yoniCode = yoni == 0 ? 8 : yoni;
    r.yoniVargaName = QLatin1String(yoniNames[static_cast<std::size_t>(r.yoniCode - 1)]);
    // Odd yonis (Dhvaja, Simha, Vrishabha, Gaja) face the cardinal points and are the favoured ones.
    const bool goodYoni = r.yoniCode % 2 == 1;
    r.yoniVargaGuidance = goodYoni
                              ? QStringLiteral("A favoured yoni: the entrance may face its own direction.")
                              : QStringLiteral("An unfavoured yoni: adjust the area to reach an odd yoni.");

    QList<std::optional<EkadasaVargaItemDto>> items;
    for (std::size_t i = 0; i < factors.size(); ++i) {
        const Factor& f = factors[i];
        EkadasaVargaItemDto item;
        item.index = static_cast<int>(i) + 1;
        item.factorName = QLatin1String(f.name);
        item.rawValue = value(f);
        bool good = false;
        QString shown = QString::number(item.rawValue);
        switch (i) {
        case 0: // Aya: income above expense
            good = aya > vyaya;
            break;
        case 1:
            good = vyaya < aya;
            break;
        case 2:
            shown = r.yoniVargaName.value_or(QString());
            good = goodYoni;
            break;
        case 3: {
            shown = QString::fromStdString(Zodiac::nakshatraNames()[static_cast<std::size_t>(nakshatra - 1)]);
            const int tara = (nakshatra - request.ownerNakshatra + 27) % 9;
            good = tara % 2 == 1 || tara == 0;
            break;
        }
        case 4:
            shown = QLatin1String(weekdays[static_cast<std::size_t>(item.rawValue)]);
            good = item.rawValue != 0 && item.rawValue != 2 && item.rawValue != 6;
            break;
        case 5: // Thithi: the empty (rikta) thithis 4, 9 and 14 and the new moon are avoided
            good = item.rawValue % 5 != 4 && item.rawValue != 0;
            break;
        case 9:
            shown = QStringLiteral("%1 years").arg(item.rawValue);
            good = item.rawValue >= 60;
            break;
        case 10: {
            const int tara = (nakshatra - request.ownerNakshatra + 27) % 9;
            item.rawValue = tara + 1;
            shown = QLatin1String(taras[static_cast<std::size_t>(tara)]);
            good = tara == 1 || tara == 3 || tara == 5 || tara == 7 || tara == 8;
            break;
        }
        default:
            good = item.rawValue % 2 == 1;
            break;
        }
        item.displayValue = shown;
        item.isAuspicious = good;
        item.resultCode = good ? 1 : 0;
        item.resultText = good ? QStringLiteral("Auspicious") : QStringLiteral("Inauspicious");
        if (good)
            ++r.auspiciousCount;
        items.append(item);
    }
    r.items = items;
    return r;
}

} // namespace nv::devserver
