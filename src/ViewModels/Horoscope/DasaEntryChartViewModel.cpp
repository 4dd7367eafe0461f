#include "ViewModels/Horoscope/DasaEntryChartViewModel.h"

#include <QStringList>

namespace nv::ui {

DasaEntryChartViewModel::DasaEntryChartViewModel(QString title, ChartDto chart,
                                                 const std::optional<TathKalaExtraDetailsDto>& extraDetails,
                                                 const std::optional<PanchangaDto>& panchanga,
                                                 QObject* parent)
    : ViewModelBase(parent)
    , m_title(std::move(title))
    , m_chart(std::move(chart))
    , m_infoText(buildInfoText(extraDetails, panchanga)) {}

QString DasaEntryChartViewModel::buildInfoText(const std::optional<TathKalaExtraDetailsDto>& extraDetails,
                                               const std::optional<PanchangaDto>& panchanga) {
    const auto of = [](const auto& record, auto member) {
        return record ? ((*record).*member).value_or(QString()) : QString();
    };
    const QStringList lines{
        QStringLiteral("Sidereal Time: ") + of(extraDetails, &TathKalaExtraDetailsDto::siderealTime),
        QStringLiteral("Sunrise: ") + of(panchanga, &PanchangaDto::sunrise),
        QStringLiteral("Sunset: ") + of(panchanga, &PanchangaDto::sunset),
        QStringLiteral("Next Sunrise: ") + of(panchanga, &PanchangaDto::nextSunrise),
        QString(),
        QStringLiteral("Thithi: ") + of(panchanga, &PanchangaDto::thithi),
        QStringLiteral("Yoga: ") + of(panchanga, &PanchangaDto::yoga),
        QStringLiteral("Karana: ") + of(panchanga, &PanchangaDto::karana),
        QStringLiteral("Nakshatra: ") + of(panchanga, &PanchangaDto::nakshatra),
        QStringLiteral("Hora: ") + of(panchanga, &PanchangaDto::hora),
    };
    return lines.join(QLatin1Char('\n'));
}

void DasaEntryChartViewModel::setTitle(const QString& title) {
    setField(m_title, title, "Title", &DasaEntryChartViewModel::titleChanged);
}

void DasaEntryChartViewModel::setChart(const ChartDto& chart) {
    setField(m_chart, chart, "Chart", &DasaEntryChartViewModel::chartChanged);
}

void DasaEntryChartViewModel::setInfoText(const QString& text) {
    setField(m_infoText, text, "InfoText", &DasaEntryChartViewModel::infoTextChanged);
}

} // namespace nv::ui
