#pragma once

#include "Core/Collections/OrderedMap.h"
#include "Models/Report/ReportDasaRow.h"
#include "Models/Report/ReportPlanetRow.h"

#include <QList>
#include <QString>

#include <optional>

namespace nv {

/// What the HTML horoscope report shows, filled member by member; a missing text renders empty.
struct HoroscopeReportViewModel {
    std::optional<QString> title;
    std::optional<QString> subtitle;
    std::optional<QString> footer;
    std::optional<QString> name;
    std::optional<QString> sex;
    std::optional<QString> birthDate;
    std::optional<QString> birthTime;
    std::optional<QString> birthPlace;
    std::optional<QString> latitude;
    std::optional<QString> longitude;
    std::optional<QString> timeZone;
    std::optional<QString> natalChartSvg;
    std::optional<QString> navamsaChartSvg;
    std::optional<QString> nakshatra;
    std::optional<QString> tithi;
    std::optional<QString> yoga;
    std::optional<QString> karana;
    std::optional<QList<ReportDasaRow>> dasaPeriods;
    std::optional<QList<ReportPlanetRow>> planetGrid;
    /// Label key ("Planet") to the text of the current language; the template reads it as "L".
    OrderedMap<QString, QString> labels;
};

} // namespace nv
