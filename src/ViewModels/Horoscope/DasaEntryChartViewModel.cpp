/*
 * Holds a title, a chart and an information text for one window. The text is composed once, in the
 * constructor, from two optional records; afterwards the three values are independent and change
 * only through their setters.
 */
#include "ViewModels/Horoscope/DasaEntryChartViewModel.h"

#include "Services/Localization/LocalizationService.h"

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
    // A missing record and a missing field both end as an empty string, so callers need not tell
    // them apart.
    const auto of = [](const auto& record, auto member) {
        return record ? ((*record).*member).value_or(QString()) : QString();
    };
    // The name completes the localization key: "Sunrise" looks up NvString.Main.EntryInfo.Sunrise.
    const auto line = [](const char* name, const QString& value) {
        return LocalizationService::getString(QStringLiteral("NvString.Main.EntryInfo.") + QLatin1String(name)) +
               QStringLiteral(": ") + value;
    };
    // The text has ten lines whatever is missing; the empty fifth one separates the times from the
    // panchanga values.
    const QStringList lines{
        line("SiderealTime", of(extraDetails, &TathKalaExtraDetailsDto::siderealTime)),
        line("Sunrise", of(panchanga, &PanchangaDto::sunrise)),
        line("Sunset", of(panchanga, &PanchangaDto::sunset)),
        line("NextSunrise", of(panchanga, &PanchangaDto::nextSunrise)),
        QString(),
        line("Thithi", of(panchanga, &PanchangaDto::thithi)),
        line("Yoga", of(panchanga, &PanchangaDto::yoga)),
        line("Karana", of(panchanga, &PanchangaDto::karana)),
        line("Nakshatra", of(panchanga, &PanchangaDto::nakshatra)),
        line("Hora", of(panchanga, &PanchangaDto::hora)),
    };
    return lines.join(QLatin1Char('\n'));
}

void DasaEntryChartViewModel::setTitle(const QString& title) {
    setField(m_title, title, "Title", &DasaEntryChartViewModel::titleChanged);
}

// Replaces the chart alone. The information text still describes the earlier chart until
// setInfoText is called.
void DasaEntryChartViewModel::setChart(const ChartDto& chart) {
    setField(m_chart, chart, "Chart", &DasaEntryChartViewModel::chartChanged);
}

void DasaEntryChartViewModel::setInfoText(const QString& text) {
    setField(m_infoText, text, "InfoText", &DasaEntryChartViewModel::infoTextChanged);
}

} // namespace nv::ui
