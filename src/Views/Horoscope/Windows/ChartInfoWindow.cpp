/*
 * Supplies what is particular to this kind of planet rows window: what to read, which columns to
 * show and how the table sits under the title band. read() takes the title and rows out of the
 * view model, columns() says which field of a row goes under which heading, and place() puts the
 * table into the layout where the constructor has already put the band. The rows are copied, so
 * later changes in the view model need another read.
 */
#include "Views/Horoscope/Windows/ChartInfoWindow.h"

#include "ViewModels/Horoscope/ChartInfoViewModel.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Horoscope/Windows/InfoWindowParts.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

using Row = TathKalaGridRowDto;

// Built on the first call and kept for the life of the program, so columns() can hand out a
// reference.
const QList<PlanetRowColumn>& chartInfoColumns() {
    static const QList<PlanetRowColumn> list{
        {QStringLiteral("NvString.Main.Grid.Planet"), &Row::planet, 60},
        {QStringLiteral("NvString.ChartInfo.Rashi"), &Row::sign, 100},
        {QStringLiteral("NvString.ChartInfo.Sputa"), &Row::longitude, 100},
        {QStringLiteral("NvString.Main.Grid.House"), &Row::house, 60},
        {QStringLiteral("NvString.Main.Grid.Nakshatra"), &Row::nakshatra, 120},
        {QStringLiteral("NvString.Main.Grid.Pada"), &Row::pada, 50},
        {QStringLiteral("NvString.Main.Grid.Status"), &Row::status, 100},
        {QStringLiteral("NvString.Main.Grid.Avastha"), &Row::avastha, 80},
        {QStringLiteral("NvString.Main.Grid.Lord"), &Row::lord, 60},
        {QStringLiteral("NvString.Main.Grid.Sub"), &Row::sub, 60},
        {QStringLiteral("NvString.ChartInfo.SubSub"), &Row::subSub, 60},
        {QStringLiteral("NvString.Main.Grid.Sayanadi"), &Row::sayanadi, 100},
    };
    return list;
}

} // namespace

ChartInfoWindow::ChartInfoWindow(QWidget* parent)
    : PlanetRowsWindow(parent) {
    setObjectName(QStringLiteral("ChartInfoWindow"));
    resize(950, 500);
    m_title = InfoWindowParts::band(m_layout, this, QStringLiteral("NvPanelHeaderBrush"),
                                    QStringLiteral("NvTextPrimaryBrush"), 18, 600, 12);
    InfoWindowParts::centreOnScreen(this);
}

// A null model or one of another class gives false, with title and rows untouched.
bool ChartInfoWindow::read(QObject* model, QString& title, QList<TathKalaGridRowDto>& rows) const {
    auto* info = qobject_cast<ChartInfoViewModel*>(model);
    if (!info)
        return false;
    title = info->title();
    rows = info->rows();
    return true;
}

const QList<PlanetRowColumn>& ChartInfoWindow::columns() const {
    return chartInfoColumns();
}

void ChartInfoWindow::place(QTableView* table) {
    table->horizontalHeader()->setFixedHeight(32);
    // The sheet holds the colours as plain text, so it has to be built again when the theme
    // changes.
    ThemeBind::onEveryTheme(table, [table] {
        table->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background: %1; color: %2; font-weight: 600; }")
                .arg(ThemeBind::colorText(QStringLiteral("NvPanelBackgroundBrush")),
                     ThemeBind::colorText(QStringLiteral("NvTextPrimaryBrush"))));
    });
    auto* margin = new QVBoxLayout;
    margin->setContentsMargins(12, 12, 12, 12);
    margin->addWidget(table);
    m_layout->addLayout(margin, 1);
}

} // namespace nv::ui
