#pragma once

namespace nv {

/// Which sign a chart widget draws in its first house position: the ascendant's, an arudha's (rasi
/// sign), a body's (sign in the division shown), or the last one kept (`Manual`).
enum class FirstRashiMode {
    Ascendant = 0,
    ArudhaLagna = 1,
    UpapadaLagna = 2,
    A2 = 3,
    A3 = 4,
    A4 = 5,
    A5 = 6,
    A6 = 7,
    A7 = 8,
    A8 = 9,
    A9 = 10,
    A10 = 11,
    A11 = 12,
    Sun = 13,
    Moon = 14,
    Mars = 15,
    Mercury = 16,
    Jupiter = 17,
    Venus = 18,
    Saturn = 19,
    Rahu = 20,
    Ketu = 21,
    Manual = 22,
};

} // namespace nv
