/*
 * Fills the tab's tables, cusps, bodies and chart from the latest calculation. The chart already
 * held when the model is made and the later ChartCalculatedMessage results both end in
 * updateFromRequest. That method takes the chart first, then refills the two table lists in place,
 * and last replaces and announces the two plain lists.
 */
#include "ViewModels/Horoscope/SripatiViewModel.h"

#include "Models/Messages/ChartCalculatedMessage.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Messaging/Messenger.h"

namespace nv::ui {

SripatiViewModel::SripatiViewModel(QObject* parent)
    : ViewModelBase(parent)
    , m_bhavaRows(new ObservableList<SripatiBhavaRowDto>(this))
    , m_grahaRows(new ObservableList<SripatiGrahaRowDto>(this)) {
    Messenger::instance().subscribe<ChartCalculatedMessage>(
        this, [this](const ChartCalculatedMessage& message) { receive(message); });
    // The subscription brings only later charts, so one calculated before this model was made is
    // taken here. It needs both a request and a result.
    const CalculationBoundary::Chart current = CalculationBoundary::currentChart();
    if (const CalculationBoundary::Result result = CalculationBoundary::currentResult();
        current.request && result)
        updateFromRequest(current.request.get(), result->tathKalaChart, result->sripati);
}

void SripatiViewModel::setIsBhavaChart(bool value) {
    setField(m_isBhavaChart, value, "IsBhavaChart", &SripatiViewModel::isBhavaChartChanged);
}

void SripatiViewModel::setIsBhavaSummary(bool value) {
    setField(m_isBhavaSummary, value, "IsBhavaSummary", &SripatiViewModel::isBhavaSummaryChanged);
}

void SripatiViewModel::setIsGrahaSummary(bool value) {
    setField(m_isGrahaSummary, value, "IsGrahaSummary", &SripatiViewModel::isGrahaSummaryChanged);
}

void SripatiViewModel::updateFromRequest(const TathKalaCalculationRequest*,
                                         const std::optional<ChartDto>& chart,
                                         const std::optional<SripatiResultDto>& sripati) {
    setField(m_currentChart, chart, "CurrentChart", &SripatiViewModel::currentChartChanged);
    if (!sripati)
        return;
    m_bhavaRows->clear();
    // value_or returns a list by value, which the loop keeps alive until it ends; a missing list
    // leaves the table cleared.
    for (const SripatiBhavaRowDto& row : sripati->bhavaRows.value_or(QList<SripatiBhavaRowDto>()))
        m_bhavaRows->append(row);
    m_grahaRows->clear();
    for (const SripatiGrahaRowDto& row : sripati->grahaRows.value_or(QList<SripatiGrahaRowDto>()))
        m_grahaRows->append(row);
    // Each chart's lists are new ones: announced even when equal, so the chart redraws.
    emit propertyChanging(QStringLiteral("Bhavas"));
    // Assigned between the two announcements, so a listener to propertyChanging still reads the
    // old list and one to propertyChanged the new.
    m_bhavas = sripati->bhavas.value_or(QList<HouseCuspDto>());
    emit propertyChanged(QStringLiteral("Bhavas"));
    emit bhavasChanged();
    emit propertyChanging(QStringLiteral("Planets"));
    m_planets = sripati->planets.value_or(QList<PlanetPositionDto>());
    emit propertyChanged(QStringLiteral("Planets"));
    emit planetsChanged();
}

void SripatiViewModel::receive(const ChartCalculatedMessage& message) {
    // A message without a result changes nothing, so even the chart shown before stays.
    if (!message.result)
        return;
    updateFromRequest(message.request.get(), message.result->tathKalaChart, message.result->sripati);
}

} // namespace nv::ui
