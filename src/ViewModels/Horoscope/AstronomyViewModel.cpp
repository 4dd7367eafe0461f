/*
 * Holds the astronomy rows of one chart; showChart unpacks the optional rows and hands them to
 * setRows, which stores them and names rowsChanged as the signal.
 */
#include "ViewModels/Horoscope/AstronomyViewModel.h"

#include "Models/Chart/TathKalaCalculationResult.h"

namespace nv::ui {

AstronomyViewModel::AstronomyViewModel(QObject* parent)
    : ViewModelBase(parent) {}

void AstronomyViewModel::setRows(const QList<AstronomyRowDto>& rows) {
    setField(m_rows, rows, "rows", &AstronomyViewModel::rowsChanged);
}

void AstronomyViewModel::showChart(const TathKalaCalculationResult& result) {
    setRows(result.astronomyRows.value_or(QList<AstronomyRowDto>()));
}

} // namespace nv::ui
