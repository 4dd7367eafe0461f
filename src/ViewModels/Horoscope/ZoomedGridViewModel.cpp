/*
 * Copies the rows when made, but looks the title up at each call, in the language current at that
 * moment.
 */
#include "ViewModels/Horoscope/ZoomedGridViewModel.h"

#include "Services/Localization/LocalizationService.h"

namespace nv::ui {

ZoomedGridViewModel::ZoomedGridViewModel(const QList<TathKalaGridRowDto>& rows, QObject* parent)
    : ViewModelBase(parent)
    , m_rows(rows) {}

QString ZoomedGridViewModel::title() const {
    return LocalizationService::getString(QStringLiteral("NvString.Window.ZoomedGrid.Title"));
}

} // namespace nv::ui
