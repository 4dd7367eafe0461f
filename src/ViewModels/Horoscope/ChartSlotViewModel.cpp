/*
 * Fills a gallery slot from a calculation result. updateResult maps the chart's ascendant into the
 * slot's division, takes sign, degree text, houses and title from it, and sends one chartChanged
 * if anything differs. It has no load handler of its own, so the caller must call it again once a
 * pending division has arrived.
 */
#include "ViewModels/Horoscope/ChartSlotViewModel.h"

#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/ChartMapper.h"
#include "Services/Calculation/Boundary/VargaStore.h"
#include "Services/Calculation/Boundary/VargaTablesStore.h"

#include <cmath>

namespace nv::ui {

ChartSlotViewModel::ChartSlotViewModel(int slotIndex, std::optional<NatalChartDivisionOption> division,
                                       QObject* parent)
    : ViewModelBase(parent)
    , m_slotIndex(slotIndex)
    , m_selectedDivision(std::move(division)) {}

// Only stores the choice; title and houses stay those of the former division until the next
// updateResult.
void ChartSlotViewModel::setSelectedDivision(std::optional<NatalChartDivisionOption> division) {
    setField(m_selectedDivision, std::move(division), "SelectedDivision");
}

void ChartSlotViewModel::setChartStyle(NatalChartStyle style) {
    setField(m_chartStyle, style, "ChartStyle", &ChartSlotViewModel::chartStyleChanged);
}

void ChartSlotViewModel::updateResult(const std::shared_ptr<const TathKalaCalculationResult>& result,
                                      const DisplayChartSettings& display) {
    const auto chart = VargaTablesStore::chartOf(result);
    // The empty division is ruled out first, so the later dereference is valid.
    if (!m_selectedDivision || !chart || !VargaStore::ready(chart, m_selectedDivision))
        return;
    const double longitude =
        ChartMapper::mapDivisionalLongitude(chart, m_selectedDivision, chart->ascendantLongitude);
    // A mapped longitude of 125 degrees gives floor(4.17) + 1 = sign 5.
    const int sign = int(std::floor(ChartMapper::normalize360(longitude) / 30.0)) + 1;
    bool changed = setField(m_ascendantName, ChartMapper::getDefaultSignName(sign), "AscendantName");
    // Each setField comes before the ||, so an earlier change cannot skip a later store.
    changed =
        setField(m_ascendantSputa, CalculationBoundary::formatDegree(longitude), "AscendantSputa") || changed;
    changed = setField(m_firstSignNumber, sign, "FirstSignNumber") || changed;
    changed = setField(m_houses, std::optional(ChartMapper::mapToHouses(chart, m_selectedDivision, &display)),
                       "Houses") ||
              changed;
    changed = setField(m_title, m_selectedDivision->toString(), "Title") || changed;
    if (changed)
        emit chartChanged();
}

} // namespace nv::ui
