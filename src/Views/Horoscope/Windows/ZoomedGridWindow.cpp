/*
 * Supplies what the base window leaves open for the enlarged planet grid: the title band, the
 * columns, the table's style and its place. The base's setDataContext calls read() first and, if
 * that succeeds, builds the table and hands it to place().
 */
#include "Views/Horoscope/Windows/ZoomedGridWindow.h"

#include "ViewModels/Horoscope/ZoomedGridViewModel.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Horoscope/Windows/InfoWindowParts.h"

#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

using Row = TathKalaGridRowDto;

// Built on first use and kept for the whole run, so the returned reference stays valid. The widths
// add up to 1360, more than the window's 1200, so the twelve columns do not all fit side by side
// at these sizes.
const QList<PlanetRowColumn>& zoomedColumns() {
    static const QList<PlanetRowColumn> list{
        {QStringLiteral("NvString.Main.Grid.Planet"), &Row::planet, 120},
        {QStringLiteral("NvString.Table.Sign"), &Row::sign, 120},
        {QStringLiteral("NvString.Main.Grid.Longitude"), &Row::longitude, 160},
        {QStringLiteral("NvString.Main.Grid.House"), &Row::house, 80},
        {QStringLiteral("NvString.Main.Grid.Nakshatra"), &Row::nakshatra, 140},
        {QStringLiteral("NvString.Main.Grid.Pada"), &Row::pada, 80},
        {QStringLiteral("NvString.Main.Grid.Lord"), &Row::lord, 100},
        {QStringLiteral("NvString.Main.Grid.Sub"), &Row::sub, 100},
        {QStringLiteral("NvString.Main.Grid.SubSub"), &Row::subSub, 100},
        {QStringLiteral("NvString.Main.Grid.Avastha"), &Row::avastha, 120},
        {QStringLiteral("NvString.Main.Grid.Sayanadi"), &Row::sayanadi, 120},
        {QStringLiteral("NvString.Main.Grid.Status"), &Row::status, 120},
    };
    return list;
}

} // namespace

ZoomedGridWindow::ZoomedGridWindow(QWidget* parent)
    : PlanetRowsWindow(parent) {
    setObjectName(QStringLiteral("ZoomedGridWindow"));
    resize(1200, 700);
    ThemeBind::background(this, QStringLiteral("NvMainBackgroundBrush"));
    // The base writes to m_title without a check, so it must be set here, before any model
    // arrives. Padding is 0 because the fixed height of 40 sets the band's size.
    m_title = InfoWindowParts::band(m_layout, this, QStringLiteral("NvAccentBrush"),
                                    QStringLiteral("NvTextOnAccentBrush"), 16, 600, 0, 40);
    m_title->setAlignment(Qt::AlignCenter);
    InfoWindowParts::centreOnScreen(this);
}

bool ZoomedGridWindow::read(QObject* model, QString& title, QList<TathKalaGridRowDto>& rows) const {
    auto* zoomed = qobject_cast<ZoomedGridViewModel*>(model);
    // Refusing leaves title and rows untouched, and the base then builds no table.
    if (!zoomed)
        return false;
    title = zoomed->title();
    rows = zoomed->rows();
    return true;
}

const QList<PlanetRowColumn>& ZoomedGridWindow::columns() const {
    return zoomedColumns();
}

QString ZoomedGridWindow::tableRule() const {
    // The window's own background shows through.
    return QStringLiteral("background: transparent; border: 0px;");
}

void ZoomedGridWindow::place(QTableView* table) {
    // The stretch gives the table all the height below the band.
    m_layout->addWidget(table, 1);
}

} // namespace nv::ui
