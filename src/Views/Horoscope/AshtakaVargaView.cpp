/*
 * Builds a scrolling tab page that shows one view model twice: as a four by two grid of charts
 * and, below it, as a table. The constructor makes the widgets once; later updates only refill
 * them. bind() connects the view model's two change signals to showCharts() and showTable(), then
 * runs both so the tab starts from the current data. The order of m_charts ties a chart's place to
 * its title key and to the index passed to pointsOf(). Titles are fetched again when the language
 * changes, and colours are set again from ThemeBind callbacks.
 */
#include "Views/Horoscope/AshtakaVargaView.h"

#include "Controls/Horoscope/AshtakaVargaChartControl.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/AshtakaVargaViewModel.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/LocalizedTableModel.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// Indexed by a chart's position in m_charts, so the order and the count must match the eight
// charts the constructor makes.
const char* const chartTitleKeys[] = {
    "NvString.Planet.Sun",     "NvString.Planet.Moon",  "NvString.Planet.Mars",   "NvString.Planet.Mercury",
    "NvString.Planet.Jupiter", "NvString.Planet.Venus", "NvString.Planet.Saturn", "NvString.Common.Total"};

// Endings of resource keys, in column order: entry 0 heads table column 1, entry 11 heads column
// 12.
const char* const signKeys[] = {"Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",      "Virgo",
                                "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

// The table has 14 columns: the name at 0, the twelve signs at 1 to 12 and the total at 13. These
// two must agree with the order in which tableHeaderKeys() and tableWidths() append.
constexpr int nameColumn = 0;
constexpr int totalColumn = 13;

QStringList tableHeaderKeys() {
    QStringList keys{QStringLiteral("NvString.Main.Grid.Planet")};
    // "Aries" becomes "NvString.SignShort.Aries"; what goes in the list is the key, not the
    // translated text.
    for (const char* sign : signKeys)
        keys << QStringLiteral("NvString.SignShort.") + QLatin1String(sign);
    keys << QStringLiteral("NvString.Common.Total");
    return keys;
}

// One width per heading key, in the same order: 100 + 12 * 45 + 60 gives 700 pixels for the 14
// columns.
QList<int> tableWidths() {
    QList<int> widths{100};
    for (int i = 0; i < 12; ++i)
        widths << 45;
    widths << 60;
    return widths;
}

} // namespace

AshtakaVargaView::AshtakaVargaView(QWidget* parent)
    : TabViewBase(parent) {
    setObjectName(QStringLiteral("AshtakaVargaView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("AshtakaVargaScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The page follows the width of the viewport, so it is only ever scrolled up and down.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("AshtakaVargaPage"));
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(20);

    auto* chartGrid = new QWidget;
    chartGrid->setObjectName(QStringLiteral("AshtakaVargaCharts"));
    // With no margins or spacing and equal row stretch, the two rows of charts get 300 pixels
    // each.
    chartGrid->setFixedHeight(600);
    auto* grid = new QGridLayout(chartGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int i = 0; i < 8; ++i) {
        auto* chart = new AshtakaVargaChartControl;
        chart->setObjectName(QStringLiteral("AshtakaVargaChart%1").arg(i));
        // Fills row by row: chart 3 lands at row 0, column 3 and chart 4 at row 1, column 0.
        grid->addWidget(chart, i / 4, i % 4);
        m_charts << chart;
    }
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, 1);
    for (int row = 0; row < 2; ++row)
        grid->setRowStretch(row, 1);
    // The brush is handed to the charts as a value, so a change of theme has to set it again. The
    // callback reads m_charts when it runs, not when it is registered.
    ThemeBind::onEveryTheme(chartGrid, [this] {
        for (AshtakaVargaChartControl* chart : std::as_const(m_charts))
            chart->setForeground(
                UiThemeManager::brush(QStringLiteral("SystemControlForegroundBaseHighBrush")));
    });
    retitleCharts();
    // setTitle() is given finished text rather than a key, so the titles must be looked up again
    // for a new language.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            &AshtakaVargaView::retitleCharts);
    stack->addWidget(chartGrid);

    auto* border = new QFrame;
    border->setObjectName(QStringLiteral("AshtakaVargaTableBorder"));
    auto* inside = new QVBoxLayout(border);
    // Leaves one pixel on every side, so the table does not cover the frame's border line.
    inside->setContentsMargins(1, 1, 1, 1);
    m_model = new LocalizedTableModel(tableHeaderKeys(), this);
    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("AshtakaVargaTable"));
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setShowGrid(true);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As tall as its lines: the page scrolls, not the table.
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The fixed vertical policy holds the table to its size hint, which is what makes the
    // adjustment to its contents decide the height.
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // 28 pixels high, or as high as a line of a larger text size or of Sinhala needs.
    m_table->verticalHeader()->setMinimumSectionSize(28);
    m_table->verticalHeader()->setDefaultSectionSize(28);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(false);
    LocalizedTableModel::setStartWidths(m_table, tableWidths());
    // The rule names the frame by its object name because a QTableView is a QFrame too; a plain
    // QFrame selector would draw the same border around the table inside.
    ThemeBind::onEveryTheme(border, [border] {
        border->setStyleSheet(
            QStringLiteral("QFrame#AshtakaVargaTableBorder { border: 1px solid %1; "
                           "border-radius: 4px; }")
                .arg(ThemeBind::colorText(QStringLiteral("SystemControlForegroundBaseLowBrush"))));
    });
    inside->addWidget(m_table);
    stack->addWidget(border);
    // Takes up the spare height of a tall window, so the charts and the table stay at the top.
    stack->addStretch(1);
    scroll->setWidget(page);

    // There is no view model yet, so these two put the charts and the table in their empty state.
    // They need m_charts and m_model to be in place.
    showCharts();
    showTable();
}

void AshtakaVargaView::setViewModel(AshtakaVargaViewModel* viewModel) {
    setViewModelObject(viewModel);
}

AshtakaVargaViewModel* AshtakaVargaView::viewModel() const {
    return qobject_cast<AshtakaVargaViewModel*>(viewModelObject());
}

// The cast also yields null for a null object, so this answers false for one.
bool AshtakaVargaView::accepts(const QObject* viewModel) const {
    return qobject_cast<const AshtakaVargaViewModel*>(viewModel) != nullptr;
}

// The signals are connected first and the current data is shown afterwards. With no view model
// nothing is connected, and the two calls clear what was shown before.
void AshtakaVargaView::bind() {
    if (const auto* vm = viewModel()) {
        connect(vm, &AshtakaVargaViewModel::ashtakaVargaChanged, this, &AshtakaVargaView::showCharts);
        connect(vm, &AshtakaVargaViewModel::tableRowsChanged, this, &AshtakaVargaView::showTable);
    }
    showCharts();
    showTable();
}

void AshtakaVargaView::showCharts() {
    for (int i = 0; i < m_charts.size(); ++i)
        m_charts.at(i)->setPoints(viewModel() ? viewModel()->pointsOf(i) : std::nullopt);
}

void AshtakaVargaView::showTable() {
    const QList<AshtakaVargaTableRow> rows =
        viewModel() ? viewModel()->tableRows() : QList<AshtakaVargaTableRow>();
    // The callback keeps its own copy of the rows, so cells asked for later still match the row
    // count given here, even if the view model has moved on to other rows.
    m_model->replaceRows(int(rows.size()), [rows](int row, int column, int role) -> QVariant {
        const AshtakaVargaTableRow& line = rows.at(row);
        // Only the weight is set on the font; Qt's standard item delegate fills in the family and
        // size from the table's own font.
        if (role == Qt::FontRole && column == totalColumn) {
            QFont bold;
            bold.setWeight(QFont::Bold);
            return bold;
        }
        // The name column falls through to the empty answer below and so keeps the default
        // alignment.
        if (role == Qt::TextAlignmentRole && column != nameColumn)
            return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole)
            return {};
        if (column == nameColumn)
            return line.name;
        // A short or missing row leaves its cells empty rather than reading past its end.
        const std::optional<int> value = column == totalColumn ? line.total() : line.r(column);
        // The test is whether there is a value, not whether it differs from zero: 0 is shown as
        // "0", while no value leaves the cell blank.
        return value ? QVariant(QString::number(*value)) : QVariant();
    });
}

void AshtakaVargaView::retitleCharts() {
    for (int i = 0; i < m_charts.size(); ++i)
        m_charts.at(i)->setTitle(LocalizationService::getString(QString::fromLatin1(chartTitleKeys[i])));
}

} // namespace nv::ui
