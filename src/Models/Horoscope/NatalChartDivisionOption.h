#pragma once

#include "Models/Horoscope/NatalChartDivisionKind.h"

#include <QString>

#include <optional>

namespace nv {

/// One divisional chart (varga) choice: what the chart mapper draws and the divisional stores fetch.
/// Equality includes the name; code that asks "the same division?" compares division keys instead.
struct NatalChartDivisionOption {
    std::optional<QString> name;
    int division = 0;
    int variant = 1;
    NatalChartDivisionKind kind = NatalChartDivisionKind::Legacy;

    NatalChartDivisionOption() = default;
    NatalChartDivisionOption(std::optional<QString> name, int division, int variant = 1,
                             NatalChartDivisionKind kind = NatalChartDivisionKind::Legacy)
        : name(std::move(name))
        , division(division)
        , variant(variant)
        , kind(kind) {}

    bool operator==(const NatalChartDivisionOption&) const = default;

    /// The name alone, so a list of options shows their names.
    QString toString() const { return name.value_or(QString()); }
};

void describeJson(JsonTable<NatalChartDivisionOption>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
