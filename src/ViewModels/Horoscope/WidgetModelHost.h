#pragma once

#include "Models/Horoscope/NatalChartDivisionOption.h"

#include <QString>

#include <optional>

namespace nv::ui {

/// The view model that owns a dashboard's widget models: linked widgets ask it which division the
/// chart they follow shows.
class WidgetModelHost {
public:
    virtual ~WidgetModelHost() = default;

    /// The division of the chart widget model kept under `chartId`; none when there is no such model.
    [[nodiscard]] virtual std::optional<NatalChartDivisionOption>
    chartDivision(const QString& chartId) const = 0;
    /// The division a linked widget falls back to when its chart has no model.
    [[nodiscard]] virtual NatalChartDivisionOption ownerDivision() const = 0;

    /// The division a widget linked to `linkedChartId` ("primary" when none) shows: that chart
    /// widget's, else the owner's.
    [[nodiscard]] NatalChartDivisionOption linkedDivision(const std::optional<QString>& linkedChartId) const {
        if (const auto linked = chartDivision(linkedChartId.value_or(QStringLiteral("primary"))))
            return *linked;
        return ownerDivision();
    }
};

} // namespace nv::ui
