#pragma once

#include "Core/Serialization/NvJsonContext.h"

#include <QString>

#include <optional>

namespace nv {

/// The kinds of widget a dashboard can place. A layout file may hold any other number: it is kept
/// as it is and the dashboard decides what to show for it.
enum class DashboardWidgetType {
    LeftRail = 0,
    Chart = 1,
    Dasa = 2,
    SubGrid = 3,
    Aspect = 4,
    Yoga = 5,
    PlanetGrid = 6,
    TathKalaDateTime = 7,
    HouseChart = 8,
    HouseCuspsGrid = 9,
    KpChart = 10,
    KpBhavaGrid = 11,
    KpGrahaGrid = 12,
    KpRulingPlanets = 13,
    KpSignificators = 14,
    KpDasa = 15,
    KpHoraryInput = 16,
    KpStepBar = 17,
    KpInfo = 18,
};

void describeJson(JsonEnumTable<DashboardWidgetType>& t, JsonIn<NvJsonContext>);

/// The localization key of the caption a dashboard shows for a kind (grip bar, drag ghost, add-widget
/// menu), or none for the kinds captioned by `dashboardWidgetFallbackCaption`.
[[nodiscard]] std::optional<QString> dashboardWidgetCaptionKey(DashboardWidgetType type);
/// The caption of a kind without a key: the member name of the two horary kinds, the decimal digits
/// of a number that names no kind.
[[nodiscard]] QString dashboardWidgetFallbackCaption(DashboardWidgetType type);
/// The kind's member name ("KpChart"); a number outside the enumeration as its digits.
[[nodiscard]] QString dashboardWidgetTypeName(DashboardWidgetType type);

} // namespace nv
