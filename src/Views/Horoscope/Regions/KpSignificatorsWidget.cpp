/*
 * Shows a section's significators as a seven-column table whose cells are read from the view model
 * at the moment the table asks for them. A new view model, or a reset of its significators model,
 * runs showRows, which gives the table model a row count and a cell function and then has fitRows
 * set the row heights. Resizing or showing the header also leads to fitRows, which does nothing
 * while the stored fit still matches the table.
 */
#include "Views/Horoscope/Regions/KpSignificatorsWidget.h"

#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "Views/Controls/LocalizedTableModel.h"
#include "Views/Horoscope/Regions/KpDenseTable.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// An absent value becomes an empty string, so its cell stays blank.
QString plain(const std::optional<QString>& text) {
    return text.value_or(QString());
}

} // namespace

KpSignificatorsWidget::KpSignificatorsWidget(QWidget* parent)
    : WidgetFrame(parent) {
    setObjectName(QStringLiteral("KpSignificatorsWidget"));
    HeadBand head = addHeadBand(QStringLiteral("NvString.Kp.Significators"));
    head.row->setContentsMargins(8, 6, 8, 2);
    m_model = new LocalizedTableModel(
        {QStringLiteral("NvString.Kp.Col.House"), QStringLiteral("NvString.Kp.Sig.HouseLord"),
         QStringLiteral("NvString.Kp.Col.StarLord"), QStringLiteral("NvString.Kp.Col.SubLord"),
         QStringLiteral("NvString.Kp.Sig.Residence"), QStringLiteral("NvString.Kp.Sig.NakshatraSig"),
         QStringLiteral("NvString.Kp.Sig.Aspecting")},
        this);
    // The order must match the header keys above, one tooltip for each column.
    m_model->setHeaderToolTipKeys(
        {QStringLiteral("NvString.Kp.House"), QStringLiteral("NvString.Kp.Sig.HouseLord"),
         QStringLiteral("NvString.Kp.StarLord"), QStringLiteral("NvString.Kp.SubLord"),
         QStringLiteral("NvString.Kp.Sig.Residence"), QStringLiteral("NvString.Kp.Sig.NakshatraSig"),
         QStringLiteral("NvString.Kp.Sig.Aspecting")});
    m_table = new KpDenseTable(this, m_model, QStringLiteral("significators"),
                               QStringLiteral("34,*,*,*,*,2*,*"), 720, true);
    QTableView* view = m_table->table();
    // Rows are as tall as their longest list at the columns' present widths.
    view->horizontalHeader()->installEventFilter(this);
    view->installEventFilter(this);
    // Sections can change width while the header keeps its overall size and gets no Resize event,
    // so the signal is needed beside the event filter.
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { fitRows(); });
    column()->addWidget(m_table, 1);
}

void KpSignificatorsWidget::setViewModel(KpSectionDashboardViewModel* viewModel) {
    // The binding object is the context of the reset connection, so deleting it disconnects the
    // previous view model. With a null view model no binding is made, and showRows empties the
    // table.
    delete m_binding;
    m_binding = nullptr;
    m_viewModel = viewModel;
    if (viewModel) {
        m_binding = new QObject(this);
        connect(viewModel->significators(), &QAbstractItemModel::modelReset, m_binding,
                [this] { showRows(); });
    }
    showRows();
}

bool KpSignificatorsWidget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Events of the table itself only drop the stored fit; the next header event or section resize
    // measures again. The second branch therefore serves the header.
    if (m_table && watched == m_table->table()) {
        // A sheet or font of the table's own changes how tall its cells draw.
        if (type == QEvent::StyleChange || type == QEvent::FontChange)
            m_fitted.reset();
    } else if (type == QEvent::Resize || type == QEvent::Show) {
        fitRows();
    }
    return WidgetFrame::eventFilter(watched, event);
}

void KpSignificatorsWidget::showRows() {
    // The cell function keeps its own guarded pointer, so a cell asked for after the view model is
    // gone comes back empty.
    const QPointer<KpSectionDashboardViewModel> section(m_viewModel);
    const int count = section ? section->significators()->size() : 0;
    m_model->replaceRows(count, [section](int row, int column, int role) -> QVariant {
        // The count was fixed when the rows were replaced, while the list is read live and may
        // have become shorter since.
        if (!section || row >= section->significators()->size())
            return {};
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignLeft | Qt::AlignTop);
        if (role == Qt::FontRole)
            return column == 0 ? QVariant(KpDenseTable::semiboldFont()) : QVariant();
        if (role != Qt::DisplayRole)
            return {};
        const KpSignificatorRowDto& r = section->significators()->items().at(row);
        switch (column) {
        case 0:
            return plain(r.house);
        case 1:
            return plain(r.houseLord);
        case 2:
            return plain(r.starLord);
        case 3:
            return plain(r.subLord);
        case 4:
            return plain(r.residencePlanets);
        case 5:
            return plain(r.nakshatraSignificators);
        default:
            return plain(r.aspectingPlanets);
        }
    });
    // New contents at unchanged widths would compare equal to the old fit, so it has to be cleared
    // before fitting.
    m_fitted.reset();
    fitRows();
}

void KpSignificatorsWidget::fitRows() {
    QTableView* view = m_table->table();
    const QHeaderView* header = view->horizontalHeader();
    Fit fit{{}, header->height(), view->font()};
    for (int column = 0; column < header->count(); ++column)
        fit.columns << header->sectionSize(column);
    // An empty m_fitted never equals a fit, so the rows are measured after every reset. Otherwise
    // one section going from 180 to 150 pixels is enough to make the lists differ.
    if (m_fitted == fit)
        return;
    view->resizeRowsToContents();
    m_fitted = std::move(fit);
}

} // namespace nv::ui
