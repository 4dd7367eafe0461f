#include "ViewModels/Horoscope/ZoomedGridViewModel.h"

namespace nv::ui {

ZoomedGridViewModel::ZoomedGridViewModel(const QList<TathKalaGridRowDto>& rows, QObject* parent)
    : ViewModelBase(parent)
    , m_rows(rows) {}

} // namespace nv::ui
