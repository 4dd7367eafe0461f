#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <tuple>
#include <utility>

namespace nv {

/// Wire records compare their doubles by value with two NaN values equal, so a record read twice from
/// the same text compares equal even where the server sent "NaN". Other members use their own ==.
inline bool sameWireValue(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

inline bool sameWireValue(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || sameWireValue(*a, *b));
}

template <class T> bool sameWireValue(const T& a, const T& b) {
    return a == b;
}

/// Member-wise equality of two records given as std::tie of their members in declaration order.
template <class... T>
bool sameWireMembers(const std::tuple<const T&...>& a, const std::tuple<const T&...>& b) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (sameWireValue(std::get<I>(a), std::get<I>(b)) && ...);
    }
    (std::index_sequence_for<T...>{});
}

} // namespace nv
