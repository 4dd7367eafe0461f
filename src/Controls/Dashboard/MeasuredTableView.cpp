#include "Controls/Dashboard/MeasuredTableView.h"

#include <QEvent>

namespace nv::ui {

MeasuredTableView::MeasuredTableView(QWidget* parent)
    : QTableView(parent) {}

void MeasuredTableView::updateGeometries() {
    if (!m_shown && !isVisible()) {
        m_geometriesPending = true;
        return;
    }
    m_geometriesPending = false;
    QTableView::updateGeometries();
}

void MeasuredTableView::shown() {
    if (m_shown || !isVisible())
        return;
    m_shown = true;
    if (m_geometriesPending)
        updateGeometries();
}

bool MeasuredTableView::viewportEvent(QEvent* event) {
    // The viewport shows with the table and before the table's own show event, which the filters on the
    // table see first: they find the headers and the viewport where they stay.
    if (event->type() == QEvent::Show)
        shown();
    return QTableView::viewportEvent(event);
}

void MeasuredTableView::showEvent(QShowEvent* event) {
    shown();
    QTableView::showEvent(event);
}

} // namespace nv::ui
