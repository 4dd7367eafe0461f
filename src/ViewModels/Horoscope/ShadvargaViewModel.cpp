/*
 * Keeps its own copy of the rows and replaces it through setField, which is handed rowsChanged as
 * the notification.
 */
#include "ViewModels/Horoscope/ShadvargaViewModel.h"

namespace nv::ui {

ShadvargaViewModel::ShadvargaViewModel(const QList<ShadvargaRowDto>& rows, QObject* parent)
    : ViewModelBase(parent)
    , m_rows(rows) {}

void ShadvargaViewModel::setRows(const QList<ShadvargaRowDto>& rows) {
    setField(m_rows, rows, "rows", &ShadvargaViewModel::rowsChanged);
}

} // namespace nv::ui
