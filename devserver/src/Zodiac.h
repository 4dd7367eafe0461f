#pragma once

#include <array>
#include <string>

namespace nv::devserver {

/// Where a longitude falls: sign, nakshatra and pada, and the Vimsottari lords that KP reads from it.
struct StarPlace {
    int sign = 1; // 1 Aries .. 12 Pisces
    double degreeInSign = 0;
    int nakshatra = 1;    // 1 Ashwini .. 27 Revati
    int pada = 1;         // 1 .. 4
    std::string starLord; // body code of the nakshatra's Vimsottari lord
    std::string subLord;
    std::string subSubLord;

    bool operator==(const StarPlace&) const = default;
};

/// The fixed divisions of the zodiac and the Vimsottari order that star and sub lords follow.
class Zodiac {
public:
    static constexpr double nakshatraSpan = 360.0 / 27.0;

    [[nodiscard]] static double normalize(double degrees);
    [[nodiscard]] static StarPlace place(double longitude);
    [[nodiscard]] static int sign(double longitude);
    [[nodiscard]] static int nakshatra(double longitude);

    /// The signs' English names, which name the Naarayana dasa periods in every language.
    [[nodiscard]] static const std::array<std::string, 12>& signNames();
    /// The English name of a body by its code ("Su" Sun .. "Pl" Pluto), empty for any other code; and the
    /// code of an English name, empty for any other name. The names are keys of the program's tables
    /// and name the Vimsottari periods.
    [[nodiscard]] static std::string bodyName(const std::string& code);
    [[nodiscard]] static std::string bodyCode(const std::string& name);
    /// Body code of the lord of a sign (1..12), Mars for Scorpio and Saturn for Aquarius.
    [[nodiscard]] static std::string signLord(int sign);

    /// The gana ("Deva", "Manushya", "Rakshasa"), yoni animal and nadi (1 to 3) of a nakshatra (1..27).
    [[nodiscard]] static std::string ganaOf(int nakshatra);
    [[nodiscard]] static std::string yoniOf(int nakshatra);
    [[nodiscard]] static int nadiOf(int nakshatra);

    /// Vimsottari order (Ketu first) with each lord's years, which add up to 120.
    struct DasaLord {
        const char* code;
        const char* name;
        int years;
    };
    [[nodiscard]] static const std::array<DasaLord, 9>& vimsottari();
    /// Index into `vimsottari()` of the lord of a nakshatra (1..27).
    [[nodiscard]] static int nakshatraLordIndex(int nakshatra);

    /// Where the KP horary division `number` (1..249) begins: the 243 subs of the stars, each split where
    /// a sign begins inside it, in zodiac order. Throws std::invalid_argument outside 1..249.
    [[nodiscard]] static double horaryDivisionStart(int number);
};

} // namespace nv::devserver
