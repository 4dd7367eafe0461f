#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nv::devserver {

/// Deterministic filler for results the stand-in does not calculate: a generator seeded by a hash of
/// the request, so the same request always gets the same values, on every machine and run.
class SeededFill {
public:
    explicit SeededFill(std::string_view seedText);

    [[nodiscard]] static std::uint64_t hash(std::string_view text);

    std::uint64_t next();
    /// Uniform in [low, high], both included.
    int integer(int low, int high);
    /// Uniform in [low, high).
    double real(double low, double high);
    const std::string& pick(const std::vector<std::string>& choices);

private:
    std::uint64_t m_state;
};

} // namespace nv::devserver
