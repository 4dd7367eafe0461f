/*
 * Lists a chart's maha periods in a table whose visible columns and rows depend on the window's
 * width. setDataContext copies the view model's rows into m_rows as text; applyWidth then decides
 * what is visible and shares out the width. It runs after each fill and each resize, because new
 * rows start visible and the choice depends on both. The threshold is read once, in the
 * constructor, so it stays the same while the window is open.
 */
#include "Views/Horoscope/Windows/DasaDetailWindow.h"

#include "Converters/ValueConverters.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "Services/Ui/LayoutConstants.h"
#include "ViewModels/Horoscope/DasaDetailViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Horoscope/Windows/InfoWindowParts.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

const char* const headerKeys[] = {"NvString.Main.Dasa.Header", "NvString.Main.Dasa.Start", "NvString.Main.Dasa.End"};

} // namespace

DasaDetailWindow::DasaDetailWindow(QWidget* parent)
    : QWidget(parent)
    , m_threshold(LayoutConstants::dasaWidthThreshold()) {
    setObjectName(QStringLiteral("DasaDetailWindow"));
    resize(500, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QLabel* title = InfoWindowParts::band(layout, this, QStringLiteral("NvPanelHeaderBrush"),
                                          QStringLiteral("NvTextPrimaryBrush"), 18, 600, 12);
    title->setObjectName(QStringLiteral("DasaDetailTitle"));

    m_rows = new QStandardItemModel(0, 3, this);
    m_table = new QTableView(this);
    m_table->setModel(m_rows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(true);
    auto* tableBox = new QVBoxLayout;
    tableBox->setContentsMargins(12, 12, 12, 12);
    tableBox->addWidget(m_table);
    layout->addLayout(tableBox, 1);

    for (int column = 0; column < 3; ++column) {
        auto* header = new QStandardItem;
        m_rows->setHorizontalHeaderItem(column, header);
    }
    // Used for the first labels and again on each language change. It writes into the header items
    // made above, which must exist by then.
    const auto relabel = [this] {
        for (int column = 0; column < 3; ++column)
            m_rows->horizontalHeaderItem(column)->setText(
                LocalizationService::getString(QString::fromLatin1(headerKeys[column])));
    };
    relabel();
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, relabel);
    InfoWindowParts::centreOnScreen(this);
}

void DasaDetailWindow::setDataContext(QObject* model) {
    m_model = model;
    auto* detail = qobject_cast<DasaDetailViewModel*>(model);
    if (!detail)
        return;
    setWindowTitle(detail->title());
    // Found by the object name set in the constructor; the two must stay equal or the band keeps
    // its old title.
    if (auto* title = findChild<QLabel*>(QStringLiteral("DasaDetailTitle")))
        title->setText(detail->title());
    // Only the rows go: clear() would also remove the header items, which relabel uses without a
    // check.
    m_rows->setRowCount(0);
    for (const DasaGridRow& row : detail->mahaDasaRows()) {
        QList<QStandardItem*> cells{new QStandardItem(row.name),
                                    new QStandardItem(LocalizedDateFormatter::formatShortDate(row.date)),
                                    new QStandardItem(LocalizedDateFormatter::formatShortDate(row.endDate()))};
        m_rows->appendRow(cells);
    }
    applyWidth();
}

void DasaDetailWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyWidth();
}

void DasaDetailWindow::applyWidth() {
    const double w = width();
    m_table->setColumnHidden(2, !ValueConverters::greaterThan(w, m_threshold));
    for (int row = 0; row < m_rows->rowCount(); ++row) {
        // The decision needs the row's name as well as the width, since the closing row follows a
        // different rule from the periods.
        const QString name = m_rows->item(row, 0)->text();
        m_table->setRowHidden(row, !ValueConverters::boundaryRowVisibility({name, w}, m_threshold));
    }
    // Three equal columns over the table's width.
    const int shown = m_table->isColumnHidden(2) ? 2 : 3;
    // A viewport 476 wide with three columns gives 476 / 3 = 158 for the first two, and the
    // stretched last one takes the other 160. At 90 wide the share of 30 is raised to 40.
    const int each = std::max(40, m_table->viewport()->width() / shown);
    for (int column = 0; column < shown - 1; ++column)
        m_table->setColumnWidth(column, each);
}

} // namespace nv::ui
