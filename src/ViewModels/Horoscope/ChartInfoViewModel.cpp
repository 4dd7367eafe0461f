/*
 * Builds the title and rows once in the constructor; no setter changes them later, so another
 * division needs another object.
 */
#include "ViewModels/Horoscope/ChartInfoViewModel.h"

#include "Models/Chart/VargaTables.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "Services/Localization/LocalizationService.h"

namespace nv::ui {

ChartInfoViewModel::ChartInfoViewModel(const VargaTables& tables, const NatalChartDivisionOption& division,
                                       QObject* parent)
    : ViewModelBase(parent)
    , m_title(LocalizationService::getString(QStringLiteral("NvString.Main.Section.Information")) +
              QStringLiteral(" - ") + division.name.value_or(QString())) {
    // Tables without grid rows leave the list empty, and only the BasicBody rows are taken.
    if (tables.gridRows)
        m_rows = tables.gridRows->value(MainGridMode::BasicBody);
}

} // namespace nv::ui
