/*
 * Turns a longitude into its place in a divisional chart. Both public methods check the division
 * number, then call divide, which finds the sign and part holding the longitude and picks the
 * target sign by the division's rule. Sign indexes run from 0 internally and are raised by one
 * only in the number that sign returns. Nothing is kept between calls.
 */
#include "Divisions.h"

#include "Zodiac.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace nv::devserver {

namespace {

struct Part {
    int sign0;       // 0 Aries .. 11 Pisces
    double fraction; // 0 up to 1 inside the part
};

// The second addition is for negative input, since % keeps the sign of its left operand: -1
// becomes 11, and 14 becomes 2.
int wrap(int sign0) {
    return ((sign0 % 12) + 12) % 12;
}

// Trimsamsa: five unequal parts ruled by Mars, Saturn, Jupiter, Mercury and Venus, reversed in even signs.
Part trimsamsa(int s, double d) {
    static const std::array<double, 6> oddEdges{0, 5, 10, 18, 25, 30};
    static const std::array<int, 5> oddSigns{0, 10, 8, 2, 6};
    static const std::array<double, 6> evenEdges{0, 5, 12, 20, 25, 30};
    static const std::array<int, 5> evenSigns{1, 5, 11, 9, 7};
    const bool odd = s % 2 == 0;
    const auto& edges = odd ? oddEdges : evenEdges;
    const auto& signs = odd ? oddSigns : evenSigns;
    // A part includes its lower edge but not its upper one. In an odd sign d = 12 lies between 10
    // and 18, giving sign index 8 and fraction 2 / 8 = 0.25.
    for (std::size_t i = 0; i < 5; ++i)
        if (d < edges[i + 1] || i == 4)
            return {signs[i], (d - edges[i]) / (edges[i + 1] - edges[i])};
    return {signs[4], 0};
}

Part divide(double lon, int n, bool parivritti) {
    const double l = Zodiac::normalize(lon);
    // The caps on s and p keep both indexes in range if rounding lifts a quotient to 12 or n.
    const int s = std::min(11, static_cast<int>(l / 30.0));
    const double d = l - s * 30.0;
    const double size = 30.0 / n;
    const int p = std::min(n - 1, static_cast<int>(d / size));
    const double fraction = (d - p * size) / size;
    const bool odd = s % 2 == 0; // Aries, the first sign, is odd
    const int modality = s % 3;  // 0 movable, 1 fixed, 2 dual
    // Tested before the switch, so parivritti overrides every special rule, trimsamsa's unequal
    // parts included.
    if (parivritti)
        return {wrap(s * n + p), fraction};
    switch (n) {
    case 1:
        return {s, d / 30.0};
    case 2: // hora: Sun's half in Leo, Moon's in Cancer
        return {(odd == (p == 0)) ? 4 : 3, fraction};
    case 3:
        return {wrap(s + 4 * p), fraction};
    case 4:
        return {wrap(s + 3 * p), fraction};
    case 7:
        return {wrap(s + (odd ? 0 : 6) + p), fraction};
    case 10:
        return {wrap(s + (odd ? 0 : 8) + p), fraction};
    case 12:
        return {wrap(s + p), fraction};
    case 16:
    case 45:
        return {wrap(std::array<int, 3>{0, 4, 8}[static_cast<std::size_t>(modality)] + p), fraction};
    case 20:
        return {wrap(std::array<int, 3>{0, 8, 4}[static_cast<std::size_t>(modality)] + p), fraction};
    case 24:
        return {wrap((odd ? 4 : 3) + p), fraction};
    case 27:
        return {wrap((s % 4) * 3 + p), fraction};
    case 30:
        return trimsamsa(s, d);
    case 40:
        return {wrap((odd ? 0 : 6) + p), fraction};
    case 60:
        return {wrap(s + p), fraction};
    default: // navamsa and any other division: parts counted on round the zodiac
        return {wrap(s * n + p), fraction};
    }
}

} // namespace

double Divisions::longitude(double lon, int division, bool parivritti) {
    if (division < 1 || division > 300)
        throw std::invalid_argument("division out of range: " + std::to_string(division));
    // Longitude 41 in division 9 has s = 1, d = 11, p = 3 and fraction 0.3; 1 * 9 + 3 wraps to 0,
    // so the result is 9.0.
    const Part part = divide(lon, division, parivritti);
    return part.sign0 * 30.0 + part.fraction * 30.0;
}

int Divisions::sign(double lon, int division, bool parivritti) {
    if (division < 1 || division > 300)
        throw std::invalid_argument("division out of range: " + std::to_string(division));
    return divide(lon, division, parivritti).sign0 + 1;
}

} // namespace nv::devserver
