/*
 * Turns a text into a repeatable stream of numbers: the hash sets the state, and each integer,
 * real or pick advances it by one draw. Values therefore depend on the order of calls, and an
 * added draw shifts those after it.
 */
#include "SeededFill.h"

#include <stdexcept>

namespace nv::devserver {

SeededFill::SeededFill(std::string_view seedText)
    : m_state(hash(seedText)) {}

std::uint64_t SeededFill::hash(std::string_view text) {
    // FNV-1a: fixed by definition, unlike std::hash, so seeds agree across builds and platforms.
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : text) {
        // The cast keeps bytes above 127 from sign-extending where char is signed, which would
        // change the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h;
}

std::uint64_t SeededFill::next() {
    // splitmix64
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int SeededFill::integer(int low, int high) {
    if (high < low)
        throw std::invalid_argument("empty range");
    // Widened to 64 bits first, since high - low + 1 can overflow int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(next() % span));
}

double SeededFill::real(double low, double high) {
    // The top 53 bits fill a double's mantissa exactly, giving a unit in [0, 1).
    const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
    return low + (high - low) * unit;
}

const std::string& SeededFill::pick(const std::vector<std::string>& choices) {
    if (choices.empty())
        throw std::invalid_argument("nothing to pick from");
    return choices[static_cast<std::size_t>(next() % choices.size())];
}

} // namespace nv::devserver
