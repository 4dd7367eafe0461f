/*
 * Works out which houses a chart should mark for a clicked house and whether a repeated command
 * clears the marks. The functions hold no state: a caller passes the list built here to `toggled`
 * with the marks now shown, and keeps the answer. Houses and signs both run from 1 to 12 in a
 * circle.
 */
#include "ViewModels/Horoscope/HouseHighlights.h"

#include <algorithm>

namespace nv::ui {

namespace {

/// The k-th house (or sign) from `from`, counting `from` as the first.
int nthFrom(int from, int k) {
    // The 5th from 10 is (10 + 5 - 2) % 12 + 1 = 2, so counting wraps past 12 to 1.
    return ((from + k - 2) % 12 + 12) % 12 + 1;
}

QList<int> sorted(QList<int> list) {
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

QList<int> HouseHighlights::aragala(int house) {
    return {house, nthFrom(house, 2), nthFrom(house, 4), nthFrom(house, 5), nthFrom(house, 11)};
}

QList<int> HouseHighlights::virodhaAragala(int house) {
    return {house, nthFrom(house, 3), nthFrom(house, 9), nthFrom(house, 10), nthFrom(house, 12)};
}

std::optional<QList<int>> HouseHighlights::rashiAspects(int house, const QList<NatalChartHouse>& houses) {
    const auto clicked = std::find_if(houses.cbegin(), houses.cend(),
                                      [&](const NatalChartHouse& box) { return box.houseNumber == house; });
    if (clicked == houses.cend() || clicked->signNumber == 0)
        return std::nullopt;
    const int s = clicked->signNumber;
    // Movable signs aspect from the 5th, fixed from the 3rd, dual from the 4th; then every 4th.
    const int step = s % 3 == 1 ? 5 : s % 3 == 2 ? 3 : 4;
    const int first = nthFrom(s, step);
    const int second = nthFrom(first, 4);
    const QList<int> signs{s, first, second, nthFrom(second, 4)};
    QList<int> marked;
    // Signs become houses here: sign 1 gives signs 1, 5, 8 and 11, and the boxes holding them are
    // marked.
    for (const NatalChartHouse& box : houses) {
        if (signs.contains(box.signNumber))
            marked.append(box.houseNumber.value_or(0));
    }
    return marked;
}

std::optional<QList<int>> HouseHighlights::toggled(const std::optional<QList<int>>& current,
                                                   const QList<int>& asked, bool ignoreOrder) {
    const bool same = current && (ignoreOrder ? sorted(*current) == sorted(asked) : *current == asked);
    return same ? std::nullopt : std::optional(asked);
}

} // namespace nv::ui
