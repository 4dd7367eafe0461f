#pragma once

// A hand-written rasi chart for pictures and benchmarks: ascendant Cancer, twelve bodies and the
// ascendant over nine houses, retrograde Jupiter, Saturn and Uranus, three houses holding two bodies
// and a Sun-Mars exchange between Leo and Scorpio.

#include "Models/Chart/NatalChartHouse.h"
#include "Models/Chart/ParivartanaPair.h"

#include <QList>
#include <QStringList>

namespace nv::test {

inline QList<NatalChartHouse> sampleChartHouses() {
    const QList<QStringList> bodies = {
        {"La", "(Ju)"}, {"Ke", "Ma"},   {}, {"Ve"},         {"Su", "Me"}, {}, {"Pl"},
        {"Ra"},         {"Ne", "(Sa)"}, {}, {"(Ur)", "Mo"}, {},
    };
    QList<NatalChartHouse> houses;
    for (int h = 1; h <= 12; ++h) {
        NatalChartHouse house;
        house.houseNumber = h;
        house.signNumber = (h + 2) % 12 + 1; // house 1 in Cancer
        house.isAscendant = h == 1;
        house.bodies = bodies[h - 1];
        houses.append(house);
    }
    return houses;
}

inline QList<ParivartanaPair> sampleChartExchanges() {
    return {{5, 8}};
}

} // namespace nv::test
