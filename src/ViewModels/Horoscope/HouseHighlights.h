#pragma once

#include "Models/Chart/NatalChartHouse.h"

#include <QList>

#include <optional>

namespace nv::ui {

/// The houses a chart's highlight commands mark, counted from the last clicked house; every chart
/// widget with those commands shares them.
class HouseHighlights {
public:
    /// The clicked house and the 2nd, 4th, 5th and 11th from it.
    [[nodiscard]] static QList<int> aragala(int house);
    /// The clicked house and the 3rd, 9th, 10th and 12th from it.
    [[nodiscard]] static QList<int> virodhaAragala(int house);
    /// The clicked house and the houses of the three signs its sign aspects (a movable sign the 5th,
    /// 8th and 11th from it, a fixed one the 3rd, 6th and 9th, a dual one the 4th, 7th and 10th), in the
    /// order of `houses`; none when `houses` has no signed box for the house.
    [[nodiscard]] static std::optional<QList<int>> rashiAspects(int house, const QList<NatalChartHouse>& houses);
    /// What a highlight command leaves: `asked`, or none when it is what `current` already shows (in
    /// any order when `ignoreOrder`), so the same command twice clears it.
    [[nodiscard]] static std::optional<QList<int>> toggled(const std::optional<QList<int>>& current,
                                                           const QList<int>& asked, bool ignoreOrder);
};

} // namespace nv::ui
