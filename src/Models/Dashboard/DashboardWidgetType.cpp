/*
 * Turns a widget kind into text in three ways: a localization key, a caption for kinds without a
 * key, and the member name. For a caption, ask for the key first and use the fallback only when
 * there is none. All three accept numbers outside the enumeration, since a layout can hold them.
 */
#include "Models/Dashboard/DashboardWidgetType.h"

namespace nv {

QString dashboardWidgetTypeName(DashboardWidgetType type) {
    // Indexed by the enum's value, so the order must follow the enumerators from LeftRail at 0 to
    // KpInfo at 18. A name put in the middle shifts all later ones.
    static const char* const names[] = {
        "LeftRail",       "Chart",       "Dasa",           "SubGrid",         "Aspect",
        "Yoga",           "PlanetGrid",  "TathKalaDateTime", "HouseChart",    "HouseCuspsGrid",
        "KpChart",        "KpBhavaGrid", "KpGrahaGrid",    "KpRulingPlanets", "KpSignificators",
        "KpDasa",         "KpHoraryInput", "KpStepBar",    "KpInfo"};
    const int value = static_cast<int>(type);
    // Tested before the array is read: 19 gives "19" and -1 gives "-1".
    if (value < 0 || value >= int(std::size(names)))
        return QString::number(value);
    return QString::fromLatin1(names[value]);
}

std::optional<QString> dashboardWidgetCaptionKey(DashboardWidgetType type) {
    // Without a default case, a compiler that warns about unhandled enumerators can point out a
    // new kind. A number that names no kind matches nothing and reaches the final return.
    switch (type) {
    case DashboardWidgetType::LeftRail:
        // Keys can't be built from member names: LeftRail uses InfoRail, and several Kp keys lack
        // the Widget part.
        return QStringLiteral("NvString.Dashboard.Widget.InfoRail");
    case DashboardWidgetType::Chart:
        return QStringLiteral("NvString.Dashboard.Widget.Chart");
    case DashboardWidgetType::Dasa:
        return QStringLiteral("NvString.Dashboard.Widget.Dasa");
    case DashboardWidgetType::SubGrid:
        return QStringLiteral("NvString.Dashboard.Widget.SubGrid");
    case DashboardWidgetType::Aspect:
        return QStringLiteral("NvString.Dashboard.Widget.Aspect");
    case DashboardWidgetType::Yoga:
        return QStringLiteral("NvString.Dashboard.Widget.Yoga");
    case DashboardWidgetType::PlanetGrid:
        return QStringLiteral("NvString.Dashboard.Widget.PlanetGrid");
    case DashboardWidgetType::TathKalaDateTime:
        return QStringLiteral("NvString.Dashboard.Widget.DateTime");
    case DashboardWidgetType::HouseChart:
        return QStringLiteral("NvString.Dashboard.Widget.HouseChart");
    case DashboardWidgetType::HouseCuspsGrid:
        return QStringLiteral("NvString.Dashboard.Widget.HouseCusps");
    case DashboardWidgetType::KpChart:
        return QStringLiteral("NvString.Kp.Widget.Chart");
    case DashboardWidgetType::KpBhavaGrid:
        return QStringLiteral("NvString.Kp.BhavaTable");
    case DashboardWidgetType::KpGrahaGrid:
        return QStringLiteral("NvString.Kp.GrahaTable");
    case DashboardWidgetType::KpRulingPlanets:
        return QStringLiteral("NvString.Kp.RulingPlanets");
    case DashboardWidgetType::KpSignificators:
        return QStringLiteral("NvString.Kp.Significators");
    case DashboardWidgetType::KpDasa:
        return QStringLiteral("NvString.Kp.Dasa.Title");
    case DashboardWidgetType::KpInfo:
        return QStringLiteral("NvString.Kp.Widget.Info");
    // Listed though they have no key, so that the switch names every kind.
    case DashboardWidgetType::KpHoraryInput:
    case DashboardWidgetType::KpStepBar:
        break;
    }
    return std::nullopt;
}

QString dashboardWidgetFallbackCaption(DashboardWidgetType type) {
    switch (type) {
    case DashboardWidgetType::KpHoraryInput:
        return QStringLiteral("KpHoraryInput");
    case DashboardWidgetType::KpStepBar:
        return QStringLiteral("KpStepBar");
    default:
        // A kind that has a key also lands here, so Chart would give "1".
        return QString::number(static_cast<int>(type));
    }
}

} // namespace nv
