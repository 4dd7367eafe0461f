/*
 * Shows the view model's rows as a read-only table of texts under a header band. One static array
 * describes the columns, and both the constructor and showRows() read it: the first takes headings
 * and starting widths from it, the second the field each cell displays. bind() connects the change
 * signal and shows the rows at once, and every later change replaces the table's rows as a whole.
 */
#include "Views/Horoscope/AstronomyView.h"

#include "ViewModels/Horoscope/AstronomyViewModel.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/LocalizedTableModel.h"
#include "Views/Horoscope/TabHeaderBand.h"

#include <QFrame>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// Ties a heading key to the row field shown beneath it and to a starting width in pixels. The
// member pointer only fits fields that are optional strings.
struct Column {
    const char* headerKey;
    std::optional<QString> AstronomyRowDto::*member;
    int width;
};

// The position in this array is the column number in the table, so moving an entry moves its
// heading, width and values together. The widths add up to 1190 pixels; a narrower tab scrolls
// sideways.
const Column columns[] = {
    {"NvString.Main.Grid.Planet", &AstronomyRowDto::planet, 120},
    {"NvString.Main.Grid.Longitude", &AstronomyRowDto::longitude, 150},
    {"NvString.Astronomy.Latitude", &AstronomyRowDto::latitude, 140},
    {"NvString.Astronomy.Distance", &AstronomyRowDto::distance, 130},
    {"NvString.Astronomy.SpeedLong", &AstronomyRowDto::speedLongitude, 130},
    {"NvString.Astronomy.SpeedLat", &AstronomyRowDto::speedLatitude, 130},
    {"NvString.Astronomy.SpeedDist", &AstronomyRowDto::speedDistance, 130},
    {"NvString.Astronomy.Rectascension", &AstronomyRowDto::rectascension, 130},
    {"NvString.Astronomy.Declination", &AstronomyRowDto::declination, 130},
};

} // namespace

AstronomyView::AstronomyView(QWidget* parent)
    : TabViewBase(parent) {
    setObjectName(QStringLiteral("AstronomyView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("AstronomyPanel"));
    StyleClasses::add(panel, QStringLiteral("mainPanel"));
    outer->addWidget(panel);
    auto* dock = new QVBoxLayout(panel);
    dock->setContentsMargins(1, 1, 1, 1);
    dock->setSpacing(0);
    dock->addWidget(TabHeaderBand::build(QStringLiteral("NvString.Window.Astronomy.Title")));

    // Both lists come from the same loop, so they cannot differ in length or order.
    QStringList keys;
    QList<int> widths;
    for (const Column& column : columns) {
        keys << QString::fromLatin1(column.headerKey);
        widths << column.width;
    }
    m_model = new LocalizedTableModel(keys, this);
    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("AstronomyTable"));
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setShowGrid(true);
    m_table->verticalHeader()->hide();
    // The user may drag the columns; the widths set below are where they start, and the last one
    // is not stretched to fill the table.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(false);
    ThemeBind::onEveryTheme(m_table, [this] {
        m_table->setStyleSheet(QStringLiteral("QTableView { background: transparent; gridline-color: %1; }")
                                   .arg(ThemeBind::colorText(QStringLiteral("NvSubtleBorderBrush"))));
    });
    // Comes after setModel(), since the header has no sections to size until a model supplies the
    // columns.
    LocalizedTableModel::setStartWidths(m_table, widths);
    dock->addWidget(m_table, 1);
}

void AstronomyView::setViewModel(AstronomyViewModel* viewModel) {
    setViewModelObject(viewModel);
}

AstronomyViewModel* AstronomyView::viewModel() const {
    return qobject_cast<AstronomyViewModel*>(viewModelObject());
}

bool AstronomyView::accepts(const QObject* viewModel) const {
    return qobject_cast<const AstronomyViewModel*>(viewModel) != nullptr;
}

// Shows the rows even without a view model, which empties the table.
void AstronomyView::bind() {
    if (const auto* vm = viewModel())
        connect(vm, &AstronomyViewModel::rowsChanged, this, &AstronomyView::showRows);
    showRows();
}

void AstronomyView::showRows() {
    const QList<AstronomyRowDto> rows = viewModel() ? viewModel()->rows() : QList<AstronomyRowDto>();
    // Server texts: a QTableView cell never renders markup, so they show as sent.
    m_model->replaceRows(int(rows.size()), [rows](int row, int column, int role) -> QVariant {
        if (role != Qt::DisplayRole)
            return {};
        // The column number picks the field: column 2 reads latitude through its member pointer. A
        // field without a value gives an empty text.
        return (rows.at(row).*(columns[column].member)).value_or(QString());
    });
}

} // namespace nv::ui
