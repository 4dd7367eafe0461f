/*
 * Shows the section's ruling planets as a two-column grid, role on the left and planet on the
 * right, inside a scroll area. Setting a view model or a reset of its list clears the grid and
 * fills it again, so a grid row always matches the list index it was built from.
 */
#include "Views/Horoscope/Regions/KpRulingPlanetsWidget.h"

#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "Views/Binding/StyleClasses.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

QLabel* cell(const QString& text, bool semibold) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    StyleClasses::set(label, {QStringLiteral("denseCell")});
    label->setContentsMargins(8, 3, 8, 3);
    if (semibold) {
        QFont font = label->font();
        font.setWeight(QFont::DemiBold);
        label->setFont(font);
    }
    return label;
}

} // namespace

KpRulingPlanetsWidget::KpRulingPlanetsWidget(QWidget* parent)
    : WidgetFrame(parent) {
    setObjectName(QStringLiteral("KpRulingPlanetsWidget"));
    HeadBand head = addHeadBand(QStringLiteral("NvString.Kp.RulingPlanets"));
    head.row->setContentsMargins(8, 6, 8, 6);

    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("RulingRows"));
    auto* column = new QVBoxLayout(m_rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_grid = new QGridLayout;
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    m_grid->setColumnStretch(1, 1);
    column->addLayout(m_grid);
    // Keeps the rows at the top when the area is taller than they are.
    column->addStretch(1);

    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(m_rows);
    // The local layout `column` hides the base class method of that name, hence `this->`.
    this->column()->addWidget(scroller, 1);
}

void KpRulingPlanetsWidget::setViewModel(KpSectionDashboardViewModel* viewModel) {
    // Deleting the binding drops the connection to the previous section; null then leaves the grid
    // empty.
    delete m_binding;
    m_binding = nullptr;
    m_viewModel = viewModel;
    if (viewModel) {
        m_binding = new QObject(this);
        connect(viewModel->rulingPlanets(), &QAbstractItemModel::modelReset, m_binding,
                [this] { showRows(); });
    }
    showRows();
}

void KpRulingPlanetsWidget::showRows() {
    // The labels are deleted along with their layout items, so a pointer from `roleLabel` or
    // `planetLabel` is valid only until the next refill.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!m_viewModel)
        return;
    const QList<KpRulingPlanetDto>& planets = m_viewModel->rulingPlanets()->items();
    for (int row = 0; row < planets.size(); ++row) {
        // An absent role or planet becomes an empty label, so both cells exist in each row.
        m_grid->addWidget(cell(planets.at(row).role.value_or(QString()), false), row, 0);
        m_grid->addWidget(cell(planets.at(row).planet.value_or(QString()), true), row, 1);
    }
}

// Counted from the view model's list, not from the grid.
int KpRulingPlanetsWidget::rowCount() const {
    return m_viewModel ? m_viewModel->rulingPlanets()->size() : 0;
}

// Null for a row the grid doesn't have, including one emptied by a shorter list.
QLabel* KpRulingPlanetsWidget::roleLabel(int row) const {
    QLayoutItem* item = m_grid->itemAtPosition(row, 0);
    return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

QLabel* KpRulingPlanetsWidget::planetLabel(int row) const {
    QLayoutItem* item = m_grid->itemAtPosition(row, 1);
    return item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

} // namespace nv::ui
