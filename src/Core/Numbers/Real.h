#pragma once

#include "Core/Serialization/JsonValueCodec.h"

#include <cmath>
#include <limits>

namespace nv {

/// A double as the records hold it: it converts to and from double freely, but two NaN values compare
/// equal, so a record holding a server's "NaN" still equals its own copy.
class Real {
public:
    constexpr Real(double value = 0) noexcept
        : m_value(value) {}
    constexpr operator double() const noexcept { return m_value; }
    constexpr double value() const noexcept { return m_value; }

    friend bool operator==(Real a, Real b) noexcept {
        return a.m_value == b.m_value || (std::isnan(a.m_value) && std::isnan(b.m_value));
    }
    // Spares `real == 0.5` the choice between this and the built-in comparison of doubles.
    friend bool operator==(Real a, double b) noexcept { return a == Real(b); }

    /// The integer part of a server double, without undefined behaviour: truncated toward zero,
    /// saturated at the 32-bit range, NaN giving 0.
    static int truncateToInt(double value) noexcept {
        if (std::isnan(value))
            return 0;
        if (value >= double(std::numeric_limits<int>::max()))
            return std::numeric_limits<int>::max();
        if (value <= double(std::numeric_limits<int>::min()))
            return std::numeric_limits<int>::min();
        return int(std::trunc(value));
    }

    /// truncateToInt(value) + 1, the quotient clamped first so the sum cannot overflow.
    static int truncateToIntPlusOne(double value) noexcept {
        const int whole = truncateToInt(value);
        return whole == std::numeric_limits<int>::max() ? whole : whole + 1;
    }

private:
    double m_value;
};

namespace json {
template <> struct CodecFor<Real> {
    static constexpr unsigned contexts = AllContextBits;
    static void write(Real v, JsonWriter& w, const Options& o) { detail::writeDouble(v.value(), w, o); }
    static void read(JsonReader& r, Real& out, const Options& o) {
        out = Real(r.readDouble(o.namedFloatingLiterals));
    }
};
} // namespace json

} // namespace nv
