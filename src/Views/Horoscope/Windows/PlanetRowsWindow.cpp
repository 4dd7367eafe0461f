/*
 * Fills the window once, from the first model that the subclass's read() accepts; the subclass
 * must have set m_title by then.
 */
#include "Views/Horoscope/Windows/PlanetRowsWindow.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace nv::ui {

PlanetRowsWindow::PlanetRowsWindow(QWidget* parent)
    : QWidget(parent) {
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void PlanetRowsWindow::setDataContext(QObject* model) {
    m_model = model;
    QString title;
    QList<TathKalaGridRowDto> rows;
    // Later models leave the first table standing; a refused one lets the next call try again.
    if (m_table || !read(model, title, rows))
        return;
    m_title->setText(title);
    setWindowTitle(title);
    m_table = InfoWindowParts::planetRowTable(this, rows, columns(), tableRule());
    place(m_table);
}

} // namespace nv::ui
