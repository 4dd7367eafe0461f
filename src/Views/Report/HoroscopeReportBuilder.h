#pragma once

#include "Models/Chart/ChartDto.h"
#include "Models/Chart/ChartRenderingModel.h"
#include "Models/Report/HoroscopeReportViewModel.h"
#include "Models/Settings/DisplayChartSettings.h"

#include <QDateTime>

#include <memory>

namespace nv::ui {

class MainHoroscopeViewModel;

/// Fills the HTML report's model from the current chart, the stored settings and the main tab: titles,
/// person and place, panchanga, planet and dasa tables, localized labels and the rasi and navamsa charts
/// as SVG text.
class HoroscopeReportBuilder {
public:
    /// `horoscope` may be null (no dasa rows, the ascendant's sign first). `now` dates the footer.
    /// A failure of the settings, the chart mapping or the drawing reaches the caller.
    [[nodiscard]] static HoroscopeReportViewModel build(const MainHoroscopeViewModel* horoscope,
                                                        const QDateTime& now = QDateTime::currentDateTime());
    /// The label dictionary the template reads as "L", in the current language.
    [[nodiscard]] static OrderedMap<QString, QString> labels();
    /// The rasi picture's model; without `horoscope` no centre texts and the ascendant's sign first.
    [[nodiscard]] static ChartRenderingModel natalChartModel(const std::shared_ptr<const ChartDto>& chart,
                                                             const DisplayChartSettings& settings,
                                                             const MainHoroscopeViewModel* horoscope);
    /// The navamsa picture's model; its first sign is that of house 1, else 1.
    [[nodiscard]] static ChartRenderingModel navamsaChartModel(const std::shared_ptr<const ChartDto>& chart,
                                                               const DisplayChartSettings& settings);
};

} // namespace nv::ui
