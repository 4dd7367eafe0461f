/*
 * Shows the rows of a planet-grid view model in a table that sits inside a panel scrolling
 * sideways. The constructor builds the table and scroll area without needing a model; setViewModel
 * attaches one, and showRows pulls its rows then and again on each gridRowsChanged. Menu entries
 * and the double click hand their work to commands of the model or its host. The model is held
 * through a QPointer, so it can become null between calls.
 */
#include "Views/Horoscope/Regions/HoroscopePlanetGridView.h"

#include "Controls/Dashboard/ViewportStretchPanel.h"
#include "Models/Chart/MainGridMode.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Horoscope/PlanetGridInstanceViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "Views/Binding/Bind.h"
#include "Views/Controls/LocalizedTableModel.h"
#include "Views/Controls/StatusPillDelegate.h"

#include <QMenu>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// Column indexes count from zero: 11 is the last of the twelve widths passed to makeTable. A
// change in column order must be matched here.
constexpr int gridRowHeight = 34;
constexpr int avasthaColumn = 9;
constexpr int statusColumn = 11;

} // namespace

HoroscopePlanetGridView::HoroscopePlanetGridView(QWidget* parent)
    : WidgetFrame(parent) {
    setObjectName(QStringLiteral("HoroscopePlanetGridView"));
    addHeadBand(QStringLiteral("NvString.Main.Section.Planets"));

    m_rows = new LocalizedTableModel(PlanetGridInstanceViewModel::columnTitleKeys(), this);
    m_table = makeTable(m_rows, QStringLiteral("planets"),
                        QStringLiteral("1.1*,1.1*,1.7*,0.85*,1.35*,0.85*,0.9*,0.9*,0.9*,1.1*,1.2*,1.1*"),
                        ResizableTableColumns::Overflow::Grow);
    m_table->setObjectName(QStringLiteral("PlanetGridTable"));
    m_table->setContentsMargins(12, 0, 12, 0);
    setSingleLineRows(m_table, gridRowHeight);
    // One delegate serves both columns. The table does not take ownership in
    // setItemDelegateForColumn, so the parent given here is what deletes it.
    auto* pills = new StatusPillDelegate(m_table);
    m_table->setItemDelegateForColumn(avasthaColumn, pills);
    m_table->setItemDelegateForColumn(statusColumn, pills);

    // Sideways the whole table scrolls, header included; up and down only the table's own rows do.
    auto* panel = new ViewportStretchPanel;
    panel->setMinContentWidth(minContentWidth);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("PlanetGridScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(panel);
    panel->addWidget(m_table);
    column()->addWidget(m_scroll, 1);

    offerWidgetMenu([this] { buildMenu(); });
    onDoubleTap([this] { openZoomedGrid(); });
}

void HoroscopePlanetGridView::buildMenu() {
    QMenu* menu = widgetMenu();
    // Emptied first because the menu is built again for another model; otherwise its entries would
    // pile up.
    menu->clear();
    PlanetGridInstanceViewModel* vm = m_viewModel;
    using Mode = MainGridMode;
    addModeEntries(vm ? vm->setGridModeCommand() : nullptr,
                   {{"NvString.Main.Grid.AllBody", int(Mode::AllBody)},
                    {"NvString.Main.Grid.BasicBody", int(Mode::BasicBody)},
                    {"NvString.Main.Grid.SpecialLagna", int(Mode::SpecialLagna)},
                    {"NvString.Main.Grid.Upagraha", int(Mode::Upagraha)},
                    {"NvString.Main.Grid.SpecialSputa", int(Mode::SpecialSputa)},
                    {"NvString.Main.Grid.Sahama", int(Mode::Sahama)},
                    {"NvString.Main.Grid.Arudha", int(Mode::Arudha)}});
    addCopyEntry(vm ? vm->copyMainGridCommand() : nullptr);
    QAction* exportCsv = menu->addAction(QString());
    Bind::text(exportCsv, QStringLiteral("NvString.Menu.ExportCsv"));
    Bind::command(exportCsv, vm ? vm->exportMainGridCsvCommand() : nullptr);
}

void HoroscopePlanetGridView::setViewModel(PlanetGridInstanceViewModel* viewModel) {
    // Stored before anything else: buildMenu and showRows read the member, not the parameter.
    m_viewModel = viewModel;
    // Entries of a menu already made are tied to the previous model's commands, so they are built
    // anew, also when the new model is null.
    if (madeWidgetMenu())
        buildMenu();
    QObject* binding = rebind(viewModel, m_rows);
    if (!binding)
        return;
    // With `binding` as context, the connection ends when that object is destroyed. The signal
    // reports only later changes, hence the direct call below.
    connect(viewModel, &PlanetGridInstanceViewModel::gridRowsChanged, binding, [this] { showRows(); });
    showRows();
}

PlanetGridInstanceViewModel* HoroscopePlanetGridView::viewModel() const {
    return m_viewModel;
}

void HoroscopePlanetGridView::showRows() {
    if (!m_viewModel)
        return;
    // The names are looked up as the cells are read, so a language switch only needs the cells redrawn.
    const QList<TathKalaGridRowDto> rows = m_viewModel->gridRows();
    // The lambda keeps its own implicitly shared copy of the list, so row indexes stay valid for
    // the count given here even after the model's rows change.
    m_rows->replaceRows(int(rows.size()), [rows](int row, int column, int role) -> QVariant {
        // A cell has two texts: column 11, for example, gives its entry from cells() for WordRole
        // and from shownCells() for display and tooltip.
        if (role == StatusPillDelegate::WordRole)
            return PlanetGridInstanceViewModel::cells(rows.at(row)).at(column);
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        return PlanetGridInstanceViewModel::shownCells(rows.at(row)).at(column);
    });
}

void HoroscopePlanetGridView::openZoomedGrid() {
    // Only the main tab's owner has a zoomed grid; on other dashboards a double click does nothing.
    if (!m_viewModel)
        return;
    if (auto* main = dynamic_cast<MainHoroscopeViewModel*>(m_viewModel->host()))
        main->showZoomedGridCommand()->execute();
}

} // namespace nv::ui
