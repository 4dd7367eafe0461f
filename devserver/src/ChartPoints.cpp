/*
 * Works out the points of a chart that are formulas over the longitudes of the bodies and the
 * ascendant. specialPoints() groups its results by grid family and passes each family through
 * points(), which numbers the entries and folds the raw sums back into the circle. arudhas()
 * counts in whole signs instead and borrows the degree from the lord of each house. chartPoints()
 * joins one of those families to the arudhas, so it needs the results of the other two.
 */
#include "ChartPoints.h"

#include "Zodiac.h"

#include <utility>
#include <vector>

namespace nv::devserver {

namespace {

// Numbered from 1 in each family, as the program counts them.
QList<SpecialPoint> points(const std::vector<std::pair<const char*, double>>& named) {
    // The formulas may hand over sums below 0 or above 360, since the folding happens here and not
    // in the callers. The order of the entries decides their index.
    QList<SpecialPoint> list;
    int index = 1;
    for (const auto& [name, longitude] : named)
        list.append(SpecialPoint{index++, QLatin1String(name), Zodiac::normalize(longitude)});
    return list;
}

} // namespace

OrderedMap<MainGridMode, QList<SpecialPoint>> ChartPoints::specialPoints(const ChartPositions& positions,
                                                                         std::optional<double> sunriseJdUt,
                                                                         std::optional<double> sunsetJdUt) {
    const double asc = positions.ascendant;
    const BodyPosition& sun = positions.body("Su");
    const double su = sun.longitude;
    const double mo = positions.body("Mo").longitude;
    const double ma = positions.body("Ma").longitude;
    const double me = positions.body("Me").longitude;
    const double ju = positions.body("Ju").longitude;
    const double ve = positions.body("Ve").longitude;
    const double sa = positions.body("Sa").longitude;
    OrderedMap<MainGridMode, QList<SpecialPoint>> map;

    // From sunrise the bhava lagna moves a sign in two hours, the hora lagna in one, the ghati lagna
    // in a ghati (24 minutes), all starting at the Sun's place at sunrise.
    QList<SpecialPoint> lagnas;
    if (sunriseJdUt) {
        // Elapsed is in days, so a sign in two hours is 360° a day, a sign an hour 720° and a sign
        // in a ghati 1800°. Six hours after sunrise (0.25) they have moved 90°, 180° and 450°, the
        // last being one turn and 90°.
        const double elapsed = positions.jdUt - *sunriseJdUt;
        // The Sun's place at sunrise is found by running its present daily speed backwards, which
        // takes the speed as steady over the day.
        const double sunAtRise = su - sun.speed * elapsed;
        lagnas = points({{"BV", sunAtRise + elapsed * 360.0},
                         {"HL", sunAtRise + elapsed * 720.0},
                         {"GL", sunAtRise + elapsed * 1800.0}});
    }
    // The family is entered even when there is no sunrise, then with an empty list.
    map.insertOrAssign(MainGridMode::SpecialLagna, lagnas);

    // Each of these is built on the one before, unfolded. With the Sun at 10° they come to
    // 143°20', 216°40', 36°40' and 323°20', and Upaketu falls at 340°, which is always 30° behind
    // the Sun and so a quick check after a change.
    const double dhuma = su + 133.0 + 20.0 / 60.0;
    const double vyatipata = 360.0 - dhuma;
    const double parivesha = vyatipata + 180.0;
    const double indrachapa = 360.0 - parivesha;
    map.insertOrAssign(MainGridMode::Upagraha, points({{"Dhuma", dhuma},
                                                       {"Vyatipata", vyatipata},
                                                       {"Paridhi", parivesha},
                                                       {"Indrachapa", indrachapa},
                                                       {"Upaketu", indrachapa + 16.0 + 40.0 / 60.0}}));

    const double yogi = su + mo + 93.0 + 20.0 / 60.0;
    map.insertOrAssign(MainGridMode::SpecialSputa, points({{"Yogi", yogi},
                                                           {"Avayogi", yogi + 186.0 + 40.0 / 60.0},
                                                           {"Bija Sputa", su + ve + ju},
                                                           {"Kshetra Sputa", mo + ma + ju}}));

    // By night the Punya and Vidya sahamas swap their terms.
    const bool day =
        sunriseJdUt && sunsetJdUt && positions.jdUt >= *sunriseJdUt && positions.jdUt < *sunsetJdUt;
    // Sunrise itself counts as day and sunset as night; if either time is missing, the night form
    // is used. With the ascendant at 100°, the Sun at 50° and the Moon at 80°, Punya is 130° by
    // day and 70° by night. Yasha below takes over whichever form was chosen.
    const double punya = day ? mo - su + asc : su - mo + asc;
    map.insertOrAssign(MainGridMode::Sahama, points({{"Punya", punya},
                                                     {"Vidya", day ? su - mo + asc : mo - su + asc},
                                                     {"Yasha", ju - punya + asc},
                                                     {"Vivaha", ve - sa + asc},
                                                     {"Karma", ma - me + asc}}));
    return map;
}

QList<SpecialPoint> ChartPoints::arudhas(const ChartPositions& positions) {
    const int ascendantSign = Zodiac::sign(positions.ascendant);
    QList<SpecialPoint> list;
    for (int house = 1; house <= 12; ++house) {
        // Houses are whole signs from the ascendant's: with the ascendant in sign 11, house 3 is
        // (10 + 2) % 12 + 1 = 1.
        const int sign = (ascendantSign - 1 + house - 1) % 12 + 1;
        const BodyPosition& lord = positions.body(Zodiac::signLord(sign));
        const StarPlace lordPlace = Zodiac::place(lord.longitude);
        // As far on from the lord as the lord is from the house; never the house itself or its 7th.
        const int count = (lordPlace.sign - sign + 12) % 12;
        // With the house in sign 1 and its lord in sign 4, the count is 3 and the pada lands on
        // sign 7. That is the house's 7th, so the step below moves it to the tenth sign from
        // there, sign 4. A lord in its own house gives the house itself, which moves to sign 10.
        int pada = (sign - 1 + 2 * count) % 12 + 1;
        if (pada == sign || pada == (sign + 5) % 12 + 1)
            pada = (pada - 1 + 9) % 12 + 1;
        const QString name = house == 1    ? QStringLiteral("AL")
                             : house == 12 ? QStringLiteral("UL")
                                           : QStringLiteral("A%1").arg(house);
        // The sign comes from the count, the degree within it from the lord's own place.
        list.append(SpecialPoint{house, name, (pada - 1) * 30.0 + lordPlace.degreeInSign});
    }
    return list;
}

QList<SpecialPoint>
ChartPoints::chartPoints(const OrderedMap<MainGridMode, QList<SpecialPoint>>& specialPoints,
                         const QList<SpecialPoint>& arudhas) {
    // Lagnas and arudhas both number from 1, so in the joined list an index is not unique and the
    // name tells the points apart.
    QList<SpecialPoint> list = specialPoints.value(MainGridMode::SpecialLagna);
    list.append(arudhas);
    return list;
}

} // namespace nv::devserver
