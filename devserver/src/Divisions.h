#pragma once

namespace nv::devserver {

/// Divisional (varga) longitudes. The standard divisions follow their usual rules (hora, drekkana,
/// chaturthamsa, saptamsa, navamsa, dasamsa, dwadasamsa, shodasamsa, vimsamsa, chaturvimsamsa, bhamsa,
/// trimsamsa, khavedamsa, akshavedamsa, shashtiamsa); every other division number, and every
/// parivritti division, counts its parts on from the sign itself round the zodiac.
class Divisions {
public:
    /// The longitude in the divisional chart: its sign by the division's rule, and within the sign
    /// the position inside the part, stretched to 30°. Throws std::invalid_argument for a division
    /// outside 1 to 300.
    [[nodiscard]] static double longitude(double longitude, int division, bool parivritti = false);
    /// The divisional sign, 1 to 12.
    [[nodiscard]] static int sign(double longitude, int division, bool parivritti = false);
};

} // namespace nv::devserver
