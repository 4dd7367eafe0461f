#pragma once

#include "Models/Chart/NatalChartHouse.h"

#include <QList>
#include <QString>

#include <optional>

namespace nv::ui {

/// The one-line description of a hovered sign (name, lord, house, planetary and sign aspects) and the
/// body-label localization the chart boxes share.
class ChartHoverText {
public:
    /// A body code in the current language; "(Sa)", a retrograde body, keeps its parentheses.
    [[nodiscard]] static QString localizeBody(const QString& label);
    [[nodiscard]] static QString signName(int sign);
    [[nodiscard]] static QString lordName(int sign);

    /// Whether `body` (exact code) casts its planetary aspect from house `from` onto house `to`.
    [[nodiscard]] static bool isAspecting(const QString& body, int from, int to);
    /// Labels (as given) of bodies whose planetary aspect falls on `house`, or the "None" text.
    [[nodiscard]] static QString grahaDrushti(const QList<NatalChartHouse>& houses, int house);
    /// Labels (as given) of bodies in signs that aspect `sign` by sign aspect, or the "None" text.
    [[nodiscard]] static QString rashiDrushti(const QList<NatalChartHouse>& houses, int sign);

    /// The whole hover line; empty when no sign is hovered.
    [[nodiscard]] static QString text(const QList<NatalChartHouse>& houses, std::optional<int> sign,
                                      std::optional<int> house);
};

} // namespace nv::ui
