/*
 * Checks how a cycle of planetary periods is laid out in time from a longitude, a birth moment and
 * a year length. periods() gives the top level, and children() divides one of those periods, or a
 * child again, by the lords' shares. Lengths are compared in days with a tolerance of 0.001 day,
 * about 86 seconds, while boundaries shared by two periods must match exactly.
 */
#include "NvTest.h"

#include "DasaCalculator.h"
#include "Zodiac.h"

#include <cmath>
#include <stdexcept>

using namespace nv::devserver;

namespace {
const WallClock birth{1990, 4, 10, 8, 30, 0};
constexpr double year = 365.2425;

// Positive when the second moment is the later one, with the time of day as a fraction.
double days(const WallClock& from, const WallClock& to) {
    return to.toJulianDay() - from.toJulianDay();
}
} // namespace

class DasaTest : public QObject {
    Q_OBJECT
private slots:
    void vimsottariFromTheStartOfAshwiniBeginsAtBirth() {
        const auto periods = DasaCalculator::periods(DasaSystem::Vimsottari, 0.0, birth, year);
        QCOMPARE(periods.size(), std::size_t(9));
        QCOMPARE(periods.front().name, std::string("Ketu"));
        QCOMPARE(periods.front().start, birth);
        QVERIFY(std::abs(days(periods.front().start, periods.front().end) - 7 * year) < 1e-3);
        QCOMPARE(periods.back().name, std::string("Mercury"));
        QVERIFY(std::abs(days(periods.front().start, periods.back().end) - 120 * year) < 1e-3);
        // No gap or overlap is allowed between neighbours, and index must equal the position in
        // the list.
        for (std::size_t i = 1; i < periods.size(); ++i) {
            QCOMPARE(periods[i].start, periods[i - 1].end);
            QCOMPARE(periods[i].index, static_cast<int>(i));
        }
    }

    void balanceOfTheFirstPeriod() {
        // Halfway through Bharani half of Venus's twenty years have passed at birth.
        const double middleOfBharani = 1.5 * Zodiac::nakshatraSpan;
        // The first period is returned whole, not cut off at birth: Venus starts 10 years before
        // it and ends 10 years after.
        const auto periods = DasaCalculator::periods(DasaSystem::Vimsottari, middleOfBharani, birth, year);
        QCOMPARE(periods.front().name, std::string("Venus"));
        QVERIFY(std::abs(days(periods.front().start, birth) - 10 * year) < 1e-3);
        QVERIFY(std::abs(days(birth, periods.front().end) - 10 * year) < 1e-3);
    }

    void yearLengthAndTotalYearsStretchTheCycle() {
        const auto sixty = DasaCalculator::periods(DasaSystem::Vimsottari, 0.0, birth, 360, 60.0);
        QVERIFY(std::abs(days(sixty.front().start, sixty.back().end) - 60 * 360) < 1e-3);
    }

    void subPeriodsShareTheParentInProportion() {
        // 100 degrees is 7.5 nakshatras, so birth falls in the eighth, Saturn's. Mercury follows,
        // and periods[2] is Ketu's.
        const auto periods = DasaCalculator::periods(DasaSystem::Vimsottari, 100.0, birth, year);
        const auto& parent = periods[2];
        const auto children = DasaCalculator::children(DasaSystem::Vimsottari, parent);
        QCOMPARE(children.size(), std::size_t(9));
        QCOMPARE(children.front().name, parent.name);
        QCOMPARE(children.front().start, parent.start);
        QCOMPARE(children.back().end, parent.end);
        // Ketu has 7 of the 120 years, so its first sub-period takes 7/120 of the parent, about
        // 149 of 2557 days. Without a lord of that name years stays 0 and the comparison fails.
        double years = 0;
        for (const auto& l : DasaCalculator::lords(DasaSystem::Vimsottari))
            if (l.name == parent.name)
                years = l.years;
        const double whole = days(parent.start, parent.end);
        QVERIFY(std::abs(days(children.front().start, children.front().end) - whole * years / 120.0) < 1e-3);
        // A sub-period can be divided again.
        QCOMPARE(DasaCalculator::children(DasaSystem::Vimsottari, children[3]).front().name,
                 children[3].name);
    }

    // The rows follow (nakshatra + 3) mod 8, counted from Mangala as 1, with 0 standing for the
    // eighth, Sankata: 6 gives 1, 5 gives 0 and 27 gives 6, Ulka.
    void yoginiStartsByTheNakshatra_data() {
        QTest::addColumn<int>("nakshatra");
        QTest::addColumn<QString>("first");
        QTest::newRow("Ashwini: Bhramari") << 1 << "Bhramari";
        QTest::newRow("Rohini: Siddha") << 4 << "Siddha";
        QTest::newRow("Ardra: Mangala") << 6 << "Mangala";
        QTest::newRow("Punarvasu: Pingala") << 7 << "Pingala";
        QTest::newRow("Mrigashira: Sankata") << 5 << "Sankata";
        QTest::newRow("Revati: Ulka, as Krittika") << 27 << "Ulka";
    }

    void yoginiStartsByTheNakshatra() {
        QFETCH(int, nakshatra);
        // The small offset keeps the longitude inside the nakshatra; right on the boundary,
        // rounding could put it in the one before.
        const double lon = (nakshatra - 1) * Zodiac::nakshatraSpan + 0.01;
        const auto periods = DasaCalculator::periods(DasaSystem::Yogini, lon, birth, year);
        QCOMPARE(periods.size(), std::size_t(8));
        QTEST(QString::fromStdString(periods.front().name), "first");
        QVERIFY(std::abs(days(periods.front().start, periods.back().end) - 36 * year) < 1e-3);
    }

    // The last two cases differ: Venus is no lord in the Yogini system, while in Vimsottari the
    // name is valid but the parent ends at the moment it starts.
    void badInputIsRefused() {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 (void)DasaCalculator::periods(DasaSystem::Vimsottari, NAN, birth, year));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 (void)DasaCalculator::periods(DasaSystem::Vimsottari, 10, birth, 0));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)DasaCalculator::children(
                                                            DasaSystem::Yogini, {"Venus", birth, birth, 0}));
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            (void)DasaCalculator::children(DasaSystem::Vimsottari, {"Venus", birth, birth, 0}));
    }
};

NV_TEST_CLASS(DasaTest)
#include "DasaTest.moc"
