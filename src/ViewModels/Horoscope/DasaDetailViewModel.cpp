/*
 * Reads the title and rows once, at construction; given no moment, the rows have no part before
 * the chart's moment.
 */
#include "ViewModels/Horoscope/DasaDetailViewModel.h"

#include "Services/Localization/LocalizationService.h"

namespace nv::ui {

DasaDetailViewModel::DasaDetailViewModel(const QList<DasaPeriodDto>& periods, QObject* parent)
    : ViewModelBase(parent)
    , m_title(LocalizationService::getString(QStringLiteral("NvString.Main.Section.DasaAnalysis")))
    , m_rows(DasaGridRow::rowsOf(periods)) {}

} // namespace nv::ui
