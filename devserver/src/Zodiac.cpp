#include "Zodiac.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace nv::devserver {

double Zodiac::normalize(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0)
        r += 360.0;
    return r >= 360.0 ? 0.0 : r;
}

int Zodiac::sign(double longitude) {
    return std::min(12, static_cast<int>(normalize(longitude) / 30.0) + 1);
}

int Zodiac::nakshatra(double longitude) {
    return std::min(27, static_cast<int>(normalize(longitude) / nakshatraSpan) + 1);
}

const std::array<Zodiac::DasaLord, 9>& Zodiac::vimsottari() {
    static const std::array<DasaLord, 9> lords{{{"Ke", "Ketu", 7},
                                                {"Ve", "Venus", 20},
                                                {"Su", "Sun", 6},
                                                {"Mo", "Moon", 10},
                                                {"Ma", "Mars", 7},
                                                {"Ra", "Rahu", 18},
                                                {"Ju", "Jupiter", 16},
                                                {"Sa", "Saturn", 19},
                                                {"Me", "Mercury", 17}}};
    return lords;
}

int Zodiac::nakshatraLordIndex(int nakshatra) {
    return (nakshatra - 1) % 9;
}

double Zodiac::horaryDivisionStart(int number) {
    // In arc seconds every boundary is whole: a star spans 48000", a sign 108000", a sub 400" per year
    // of its lord; so the splits are found exactly.
    static const std::vector<long> starts = [] {
        constexpr long signSpan = 108000;
        std::vector<long> list;
        long at = 0;
        for (int star = 1; star <= 27; ++star) {
            const int first = nakshatraLordIndex(star);
            for (int k = 0; k < 9; ++k) {
                list.push_back(at);
                const long end = at + 400L * vimsottari()[static_cast<std::size_t>((first + k) % 9)].years;
                const long nextSign = (at / signSpan + 1) * signSpan;
                if (nextSign < end)
                    list.push_back(nextSign);
                at = end;
            }
        }
        return list;
    }();
    if (number < 1 || number > static_cast<int>(starts.size()))
        throw std::invalid_argument("the horary number " + std::to_string(number) + " is outside 1 to " +
                                    std::to_string(starts.size()));
    return starts[static_cast<std::size_t>(number - 1)] / 3600.0;
}

StarPlace Zodiac::place(double longitude) {
    const double lon = normalize(longitude);
    StarPlace p;
    p.sign = sign(lon);
    p.degreeInSign = lon - (p.sign - 1) * 30.0;
    p.nakshatra = nakshatra(lon);
    const double inStar = lon - (p.nakshatra - 1) * nakshatraSpan;
    p.pada = std::min(4, static_cast<int>(inStar / (nakshatraSpan / 4.0)) + 1);

    // KP: the star is divided among the nine lords in proportion to their years, starting with its own
    // lord; each sub again in the same way.
    const auto& lords = vimsottari();
    int lordIndex = nakshatraLordIndex(p.nakshatra);
    p.starLord = lords[static_cast<std::size_t>(lordIndex)].code;
    double span = nakshatraSpan;
    double offset = inStar;
    std::string* levels[] = {&p.subLord, &p.subSubLord};
    for (std::string* level : levels) {
        for (int k = 0; k < 9; ++k) {
            const int index = (lordIndex + k) % 9;
            const double part = span * lords[static_cast<std::size_t>(index)].years / 120.0;
            if (offset < part || k == 8) {
                *level = lords[static_cast<std::size_t>(index)].code;
                lordIndex = index;
                span = part;
                break;
            }
            offset -= part;
        }
    }
    return p;
}

const std::array<std::string, 12>& Zodiac::signNames() {
    static const std::array<std::string, 12> names{"Aries",       "Taurus",    "Gemini",   "Cancer",
                                                   "Leo",         "Virgo",     "Libra",    "Scorpio",
                                                   "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
    return names;
}

namespace {

const std::array<std::pair<const char*, const char*>, 12>& bodies() {
    static const std::array<std::pair<const char*, const char*>, 12> names{
        {{"Su", "Sun"},
         {"Mo", "Moon"},
         {"Ma", "Mars"},
         {"Me", "Mercury"},
         {"Ju", "Jupiter"},
         {"Ve", "Venus"},
         {"Sa", "Saturn"},
         {"Ra", "Rahu"},
         {"Ke", "Ketu"},
         {"Ur", "Uranus"},
         {"Ne", "Neptune"},
         {"Pl", "Pluto"}}};
    return names;
}

} // namespace

std::string Zodiac::bodyName(const std::string& code) {
    for (const auto& [c, name] : bodies())
        if (code == c)
            return name;
    return {};
}

std::string Zodiac::bodyCode(const std::string& name) {
    for (const auto& [code, n] : bodies())
        if (name == n)
            return code;
    return {};
}

std::string Zodiac::signLord(int sign) {
    static const std::array<const char*, 12> lords{"Ma", "Ve", "Me", "Mo", "Su", "Me",
                                                   "Ve", "Ma", "Ju", "Sa", "Sa", "Ju"};
    return lords[static_cast<std::size_t>((sign - 1 + 1200) % 12)];
}

std::string Zodiac::ganaOf(int nakshatra) {
    static const std::array<const char*, 3> names{"Deva", "Manushya", "Rakshasa"};
    static const std::array<int, 27> table{0, 1, 2, 1, 0, 1, 0, 0, 2, 2, 1, 1, 0, 2,
                                           0, 2, 0, 2, 2, 1, 1, 0, 2, 2, 1, 1, 0};
    return names[static_cast<std::size_t>(table[static_cast<std::size_t>(nakshatra - 1)])];
}

std::string Zodiac::yoniOf(int nakshatra) {
    static const std::array<const char*, 27> table{
        "Horse", "Elephant", "Sheep",    "Serpent", "Serpent", "Dog",     "Cat",   "Sheep", "Cat",
        "Rat",   "Rat",      "Cow",      "Buffalo", "Tiger",   "Buffalo", "Tiger", "Deer",  "Deer",
        "Dog",   "Monkey",   "Mongoose", "Monkey",  "Lion",    "Horse",   "Lion",  "Cow",   "Elephant"};
    return table[static_cast<std::size_t>(nakshatra - 1)];
}

int Zodiac::nadiOf(int nakshatra) {
    static const std::array<int, 6> cycle{1, 2, 3, 3, 2, 1};
    return cycle[static_cast<std::size_t>((nakshatra - 1) % 6)];
}

} // namespace nv::devserver
