/*
 * Draws one of two charts from a shared view model, the moment chart or the gochara chart, as
 * decided once in the constructor from the source. Changes reported by the view model all end in
 * showChart, which copies the whole state into the chart control again. The context menu is built
 * on demand by buildMenu, and its division items are remade by rebuildDivisionMenu each time the
 * menu is about to open.
 */
#include "Views/Horoscope/Regions/TathKalaChartWidget.h"

#include "Controls/Horoscope/NatalChartControl.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/TathKala/TathKalaChartSource.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Horoscope/Regions/ChartMenus.h"

#include <QActionGroup>
#include <QMenu>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// A brush with no style is passed on as no value, so the chart control can tell an unset brush
// from one to draw with.
std::optional<QBrush> brushOf(const QBrush& brush) {
    return brush.style() == Qt::NoBrush ? std::nullopt : std::optional<QBrush>(brush);
}

} // namespace

TathKalaChartWidget::TathKalaChartWidget(TathKalaChartSource* source, QWidget* parent)
    : WidgetFrame(parent)
    , m_viewModel(source ? source->viewModel() : nullptr)
    , m_isMomentChart(source && source->isMomentChart()) {
    setObjectName(m_isMomentChart ? QStringLiteral("TathKalaMomentChart") : QStringLiteral("TathKalaGocharaChart"));
    m_chart = addChart(QStringLiteral("TathKalaChart"));

    // Offered before the view model is checked, so a widget without one still has a menu, holding
    // just the chart styles.
    offerWidgetMenu([this] { buildMenu(); }, m_chart);
    TathKalaViewModel* vm = m_viewModel;
    if (!vm)
        return;
    // Only the moment chart reports clicked houses and follows the highlights; hover goes to the
    // view model from both charts.
    if (m_isMomentChart) {
        m_chart->setHouseClickedCommand(vm->houseClickedCommand());
        connect(vm, &TathKalaViewModel::highlightChanged, this, &TathKalaChartWidget::showChart);
    } else {
        m_chart->setShowHouseNumbers(false);
    }
    m_chart->setHoverChangedCommand(vm->hoverChangedCommand());
    // The signals can share one list because their member pointers have the same type; one with
    // other parameters would need its own connect.
    for (auto signal : {&TathKalaViewModel::chartsChanged, &TathKalaViewModel::selectedChartStyleChanged,
                        &TathKalaViewModel::chartBrushesChanged})
        connect(vm, signal, this, &TathKalaChartWidget::showChart);
    // The signals tell only of later changes, so the present state is drawn once here.
    showChart();
}

void TathKalaChartWidget::showChart() {
    TathKalaViewModel* vm = m_viewModel;
    if (!vm)
        return;
    // Each chart reads its own set of houses, names and ascendant. Highlights go to the moment
    // chart alone and the first sign number to the gochara chart alone, while style and brushes
    // below are common to both.
    if (m_isMomentChart) {
        m_chart->setHouses(vm->temporaryChartHouses());
        m_chart->setChartTypeName(vm->temporaryChartTypeName());
        m_chart->setAscendantName(vm->temporaryAscendantName());
        m_chart->setAscendantSputa(vm->temporaryAscendantSputa());
        m_chart->setHighlightedHouseNumbers(vm->highlightedHouseNumbers());
    } else {
        m_chart->setHouses(vm->transitChartHouses());
        m_chart->setChartTypeName(vm->transitChartTypeName());
        m_chart->setAscendantName(vm->transitAscendantName());
        m_chart->setAscendantSputa(vm->transitAscendantSputa());
        m_chart->setFirstSignNumber(vm->gocharaFirstRashiSign());
    }
    m_chart->setChartStyle(vm->selectedChartStyle());
    m_chart->setForeground(brushOf(vm->chartForeground()));
    m_chart->setLineBrush(brushOf(vm->chartLineBrush()));
}

void TathKalaChartWidget::buildMenu() {
    QMenu* menu = widgetMenu();
    menu->setObjectName(QStringLiteral("ChartContextMenu"));
    TathKalaViewModel* vm = m_viewModel;
    ChartMenus::addChartStyles(menu, vm ? vm->selectChartStyleCommand() : nullptr);
    // Returning here leaves both division submenus null, which makes rebuildDivisionMenu do
    // nothing for the gochara chart.
    if (!m_isMomentChart || !vm)
        return;
    // Refilling on each opening brings in the options, the selected division and the language as
    // they are then.
    connect(menu, &QMenu::aboutToShow, this, &TathKalaChartWidget::rebuildDivisionMenu);

    menu->addSeparator();
    m_divisionalChartMenu = ChartMenus::submenu(menu, QStringLiteral("NvString.Main.Context.DivisionalChart"),
                                                QStringLiteral("DivisionalChartMenu"));
    // The Parivritti submenu hangs inside the divisional one, so it is made second.
    m_parivrittiChartMenu = ChartMenus::submenu(m_divisionalChartMenu, QStringLiteral("NvString.Main.Context.ParivrittiChart"),
                                    QStringLiteral("ParivrittiChartMenu"));
    // Filled once now as well, so the submenu has its items for callers that reach it before the
    // menu is first opened.
    rebuildDivisionMenu();
    menu->addSeparator();
    ChartMenus::entry(menu, QStringLiteral("NvString.Main.Context.HighlightAragala"),
                      vm->toggleHighlightAragalaCommand());
    ChartMenus::entry(menu, QStringLiteral("NvString.Main.Context.HighlightVirodhaAragala"),
                      vm->toggleHighlightVirodharagalaCommand());
    ChartMenus::entry(menu, QStringLiteral("NvString.Main.Context.AspectedByThisRashi"),
                      vm->showRashiAspectsCommand());
}

void TathKalaChartWidget::rebuildDivisionMenu() {
    TathKalaViewModel* vm = m_viewModel;
    // Callers may come before the menu is built or after the view model is gone; both cases leave
    // the items alone.
    if (!vm || !m_divisionalChartMenu)
        return;
    // One radio group over both menus: a Parivritti choice unchecks a plain division.
    for (QActionGroup* group : m_divisionalChartMenu->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly))
        group->deleteLater();
    // The group is a child of the submenu so that the next refill finds it by the direct-children
    // search above and retires it.
    auto* group = new QActionGroup(m_divisionalChartMenu);
    int index = 0;
    Command* select = vm->selectNatalDivisionCommand();
    const NatalChartDivisionOption selected = vm->selectedNatalDivision();
    // The function refers to local variables, so it must be called before this method returns. It
    // runs once for each action made, with the menu that is to own it.
    ChartMenus::refillDivisions(m_divisionalChartMenu, m_parivrittiChartMenu, vm->natalDivisionOptions(),
                                [&](const NatalChartDivisionOption& option, QMenu* owner) {
                                    auto* action = new QAction(option.toString(), owner);
                                    action->setCheckable(true);
                                    action->setActionGroup(group);
                                    action->setChecked(option == selected);
                                    // The command gets the action's position in the order of
                                    // creation, counted on across both menus: the first action
                                    // sends 0, the second 1. The order therefore has to agree with
                                    // the view model's list of options.
                                    Bind::command(action, select, index++);
                                    return action;
                                });
}

} // namespace nv::ui
