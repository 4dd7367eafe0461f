/*
 * Shows one chart instance in a chart control and gives that control a context menu made only when
 * wanted. Setting a model drops the old one's connections and menu entries, connects the new one's
 * signals, and pushes its state into the control; each later signal pushes the whole state again.
 * The menu is made in two steps, the fixed entries first and then the list of divisions, and a
 * flag for each step records whether it is still due. Copy requests come in through the messenger
 * and are answered when they are meant for this chart.
 */
#include "Views/Horoscope/Regions/HoroscopeChartWidget.h"

#include "Controls/Horoscope/NatalChartControl.h"
#include "Models/Horoscope/FirstRashiMode.h"
#include "Models/Messages/RequestChartCopyMessage.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/ChartInstanceViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/ControlImageClipboard.h"
#include "Views/Horoscope/Regions/ChartMenus.h"

#include <QActionGroup>
#include <QMenu>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// One entry of the first-rashi submenu: the localization key of its text, read as Latin-1, and the
// mode that is passed as an int to the command shared by the whole submenu.
struct FirstRashiEntry {
    const char* key;
    FirstRashiMode mode;
};

// Three groups: the ascendant; the lagnas and arudhas; the bodies. `Manual` is kept, never chosen.
const QList<QList<FirstRashiEntry>> firstRashiGroups = {
    {{"NvString.Main.Context.AscendantLagnaya", FirstRashiMode::Ascendant}},
    {{"NvString.Main.Context.ArudhaLagna", FirstRashiMode::ArudhaLagna},
     {"NvString.Main.Context.UpapadaLagna", FirstRashiMode::UpapadaLagna},
     {"NvString.Main.Context.Arudha2", FirstRashiMode::A2},
     {"NvString.Main.Context.Arudha3", FirstRashiMode::A3},
     {"NvString.Main.Context.Arudha4", FirstRashiMode::A4},
     {"NvString.Main.Context.Arudha5", FirstRashiMode::A5},
     {"NvString.Main.Context.Arudha6", FirstRashiMode::A6},
     {"NvString.Main.Context.Arudha7", FirstRashiMode::A7},
     {"NvString.Main.Context.Arudha8", FirstRashiMode::A8},
     {"NvString.Main.Context.Arudha9", FirstRashiMode::A9},
     {"NvString.Main.Context.Arudha10", FirstRashiMode::A10},
     {"NvString.Main.Context.Arudha11", FirstRashiMode::A11}},
    {{"NvString.Planet.Sun", FirstRashiMode::Sun},
     {"NvString.Planet.Moon", FirstRashiMode::Moon},
     {"NvString.Planet.Mars", FirstRashiMode::Mars},
     {"NvString.Planet.Mercury", FirstRashiMode::Mercury},
     {"NvString.Planet.Jupiter", FirstRashiMode::Jupiter},
     {"NvString.Planet.Venus", FirstRashiMode::Venus},
     {"NvString.Planet.Saturn", FirstRashiMode::Saturn},
     {"NvString.Main.Context.Rahu", FirstRashiMode::Rahu},
     {"NvString.Main.Context.Ketu", FirstRashiMode::Ketu}},
};

} // namespace

HoroscopeChartWidget::HoroscopeChartWidget(QWidget* parent)
    : WidgetFrame(parent) {
    // Made before the menu is offered, because the control is handed over as the place the menu
    // belongs to.
    m_mainChart = addChart(QStringLiteral("MainChart"));

    // The menu belongs to the chart control, not to the frame: its 10-pixel margin opens nothing.
    // Its entries are bound to the model's commands, and most charts shown are never asked for their
    // menu: they are made for the present model as the menu opens (or is asked for), the divisions
    // listed afresh at every opening.
    offerWidgetMenu(
        [this] {
            QMenu* menu = widgetMenu();
            menu->setObjectName(QStringLiteral("ChartContextMenu"));
            // QMenu emits aboutToShow before it appears, so entries added here are in place for
            // that same opening. The flag keeps the fixed entries from being appended a second
            // time at later openings.
            connect(menu, &QMenu::aboutToShow, this, [this] {
                if (!m_chartMenuBuilt)
                    buildChartMenu();
                buildDivisionalChartMenu();
            });
        },
        m_mainChart);

    // Held weakly by the messenger: the registration ends with the widget.
    Messenger::instance().subscribe<RequestChartCopyMessage>(
        this, [this](const RequestChartCopyMessage& message) { answer(message); });
}

void HoroscopeChartWidget::setViewModel(ChartInstanceViewModel* viewModel) {
    // The model's signals are connected with this object as their context, so deleting it cuts all
    // of them at once and the old model can no longer trigger a redraw. On the first call it is
    // null, and the delete does nothing.
    delete m_binding;
    m_binding = nullptr;
    // Set before the menu is dealt with, since a rebuild further down reads the model from this
    // member.
    m_viewModel = viewModel;
    // A new model gets a new menu: every entry is bound to the model's commands.
    QMenu* menu = madeWidgetMenu();
    if (menu) {
        // clear() removes the actions, but submenus are child widgets and would stay behind, so
        // they are deleted separately. Only direct children are listed: a nested submenu goes with
        // its parent, and listing it too would delete it twice.
        menu->clear();
        qDeleteAll(menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    }
    // These pointed into the submenus just deleted. Resetting them together with both flags makes
    // the next request build everything from the start.
    m_divisionalChartMenu = nullptr;
    m_parivrittiChartMenu = nullptr;
    m_chartMenuBuilt = false;
    m_divisionsFilled = false;
    // A menu that is open has just been emptied, and aboutToShow will not come again until its
    // next opening, so it is refilled at once.
    if (menu && menu->isVisible())
        ensureChartMenu();
    if (!viewModel)
        return;
    m_binding = new QObject(this);
    // The slot ignores which property changed: showChart always pushes the complete state, so no
    // signal needs handling of its own.
    connect(viewModel, &ViewModelBase::propertyChanged, m_binding, [this] { showChart(); });
    for (auto signal :
         {&ChartInstanceViewModel::chartChanged, &ChartInstanceViewModel::highlightChanged,
          &ChartInstanceViewModel::chartBrushesChanged, &ChartInstanceViewModel::selectedChartStyleChanged,
          &ChartInstanceViewModel::selectedDivisionChanged})
        connect(viewModel, signal, m_binding, [this] { showChart(); });
    m_mainChart->setHouseClickedCommand(viewModel->houseClickedCommand());
    m_mainChart->setHoverChangedCommand(viewModel->hoverChangedCommand());
    // The signals report later changes only, so the present state has to be pushed once here.
    showChart();
}

ChartInstanceViewModel* HoroscopeChartWidget::viewModel() const {
    return m_viewModel;
}

// Copies the model's whole state into the control. The model is held by a QPointer, which turns
// null when the model is destroyed; the control then keeps its last picture.
void HoroscopeChartWidget::showChart() {
    ChartInstanceViewModel* vm = m_viewModel;
    if (!vm)
        return;
    m_mainChart->setHouses(vm->natalChartHouses());
    m_mainChart->setChartStyle(vm->selectedChartStyle());
    m_mainChart->setChartTypeName(vm->selectedDivisionName());
    m_mainChart->setAscendantName(vm->ascendantName());
    m_mainChart->setAscendantSputa(vm->ascendantSputa());
    m_mainChart->setHighlightedHouseNumbers(vm->highlightedHouseNumbers());
    m_mainChart->setFirstSignNumber(vm->firstRashiSign());
    m_mainChart->setFirstRashiLabel(vm->firstRashiLabel().value_or(QString()));
    m_mainChart->setExchanges(vm->parivartanaExchanges());
    // A brush without a style, such as a default-constructed QBrush, stands for "not set" and is
    // passed on as an empty optional instead of as a brush that paints nothing.
    const auto brush = [](const QBrush& b) {
        return b.style() == Qt::NoBrush ? std::nullopt : std::optional<QBrush>(b);
    };
    m_mainChart->setForeground(brush(vm->chartForeground()));
    m_mainChart->setLineBrush(brush(vm->chartLineBrush()));
    m_mainChart->setHighlightBrush(brush(vm->chartHighlightBrush()));
}

QMenu* HoroscopeChartWidget::chartContextMenu() {
    ensureChartMenu();
    return widgetMenu();
}

// The member is read after the build, which is what assigns it. Callers should not hold on to the
// result across setViewModel, which deletes the submenus.
QMenu* HoroscopeChartWidget::divisionalChartMenu() {
    ensureChartMenu();
    return m_divisionalChartMenu;
}

QMenu* HoroscopeChartWidget::parivrittiChartMenu() {
    ensureChartMenu();
    return m_parivrittiChartMenu;
}

// Makes only what is missing, whereas an opening of the menu always refills the divisions. Without
// a model the divisions flag stays false, so they are tried again at the next call.
void HoroscopeChartWidget::ensureChartMenu() {
    if (!m_chartMenuBuilt)
        buildChartMenu();
    if (!m_divisionsFilled)
        buildDivisionalChartMenu();
}

void HoroscopeChartWidget::buildChartMenu() {
    m_chartMenuBuilt = true;
    QMenu* menu = widgetMenu();
    ChartInstanceViewModel* vm = m_viewModel;
    // Without a model the entries are there, disabled, so the menu keeps its shape.
    const auto run = [vm](Command* (ChartInstanceViewModel::*command)()) {
        // Calls the getter given as a member pointer on the model, or yields null when there is
        // none, so the entries below need no check of their own.
        return vm ? (vm->*command)() : nullptr;
    };

    ChartMenus::addChartStyles(menu, run(&ChartInstanceViewModel::selectChartStyleCommand));
    menu->addSeparator();

    QMenu* firstRashi = ChartMenus::submenu(menu, QStringLiteral("NvString.Main.Context.FirstRashi"));
    firstRashi->setObjectName(QStringLiteral("FirstRashiMenu"));
    Command* setFirstRashi = run(&ChartInstanceViewModel::setFirstRashiModeCommand);
    // Separators go between groups, not before the first: the three groups of 1, 12 and 9 entries
    // give 22 entries with separators ahead of the second and third.
    for (qsizetype g = 0; g < firstRashiGroups.size(); ++g) {
        if (g > 0)
            firstRashi->addSeparator();
        for (const FirstRashiEntry& e : firstRashiGroups.at(g))
            ChartMenus::entry(firstRashi, QString::fromLatin1(e.key), setFirstRashi, static_cast<int>(e.mode));
    }
    menu->addSeparator();

    ChartMenus::entry(menu, QStringLiteral("NvString.Main.Context.HighlightAragala"),
          run(&ChartInstanceViewModel::toggleHighlightAragalaCommand));
    ChartMenus::entry(menu, QStringLiteral("NvString.Main.Context.HighlightVirodhaAragala"),
          run(&ChartInstanceViewModel::toggleHighlightVirodharagalaCommand));
    ChartMenus::entry(menu, QStringLiteral("NvString.Main.Context.AspectedByThisRashi"),
          run(&ChartInstanceViewModel::showRashiAspectsCommand));
    menu->addSeparator();

    // Both submenus are made here without their divisions, which fillDivisionMenus adds. The
    // second one sits inside the first.
    m_divisionalChartMenu = ChartMenus::submenu(menu, QStringLiteral("NvString.Main.Context.DivisionalChart"),
                                    QStringLiteral("DivisionalChartMenu"));
    m_parivrittiChartMenu =
        ChartMenus::submenu(m_divisionalChartMenu, QStringLiteral("NvString.Main.Context.ParivrittiChart"),
                QStringLiteral("ParivrittiChartMenu"));
    menu->addSeparator();

    ChartMenus::entry(menu, QStringLiteral("NvString.Main.Context.ShowShadvargaSummary"),
          run(&ChartInstanceViewModel::showShadvargaCommand));
    QMenu* information = ChartMenus::submenu(menu, QStringLiteral("NvString.Toolbar.Information"));
    ChartMenus::entry(information, QStringLiteral("NvString.Main.Section.Information"),
          run(&ChartInstanceViewModel::showInformationCommand));
    ChartMenus::entry(information, QStringLiteral("NvString.Window.Astronomy.Title"),
          run(&ChartInstanceViewModel::showAstronomyInformationCommand));
    ChartMenus::entry(information, QStringLiteral("NvString.Window.Aspects.Title"),
          run(&ChartInstanceViewModel::showAspectsCommand));
    ChartMenus::entry(menu, QStringLiteral("NvString.Main.Context.DasaForThisChart"),
          run(&ChartInstanceViewModel::showDasaForChartCommand));
    ChartMenus::entry(menu, QStringLiteral("NvString.Main.Context.AnalysisWindow"),
          run(&ChartInstanceViewModel::showAnalysisCommand));
    addCopyEntry(run(&ChartInstanceViewModel::copyChartToClipboardCommand));

    if (!vm) {
        // Covers the menu's own level only. Actions that open a submenu are skipped, so the
        // submenus can still be opened.
        for (QAction* action : menu->actions())
            if (!action->menu() && !action->isSeparator())
                action->setEnabled(false);
    }
}

void HoroscopeChartWidget::buildDivisionalChartMenu() {
    if (m_viewModel)
        fillDivisionMenus(m_viewModel->owner()->divisions());
}

void HoroscopeChartWidget::fillDivisionMenus(const QList<NatalChartDivisionOption>& divisions) {
    ChartInstanceViewModel* vm = m_viewModel;
    if (!vm)
        return;
    // A caller may come here before the menu was ever opened, when the two submenus do not exist
    // yet. buildChartMenu does not fill the divisions itself, so this cannot recurse.
    if (!m_chartMenuBuilt)
        buildChartMenu();
    // Also set for a list supplied by the caller, so the menu getters leave that list alone until
    // the widget is next shown, the model changes or the menu opens.
    m_divisionsFilled = true;
    ChartMenus::refillDivisions(m_divisionalChartMenu, m_parivrittiChartMenu, divisions,
                                [this, vm](const NatalChartDivisionOption& option, QMenu*) {
                                    return createDivisionMenuItem(vm, option);
                                });
}

QAction* HoroscopeChartWidget::createDivisionMenuItem(ChartInstanceViewModel* viewModel,
                                                      const NatalChartDivisionOption& option) {
    // Owned by its menu; the name is already in the user's language.
    auto* action = new QAction(option.toString(), option.kind == NatalChartDivisionKind::Parivritti
                                                      ? static_cast<QObject*>(m_parivrittiChartMenu)
                                                      : m_divisionalChartMenu);
    action->setCheckable(true);
    // The mark is set before the connection is made, and setChecked does not emit triggered
    // anyway, so filling the menu never selects a division.
    action->setChecked(viewModel->selectedDivision() == option);
    // The action can outlive the model, so the model is watched through a QPointer; the option is
    // captured by value and does not depend on the list it came from.
    QPointer<ChartInstanceViewModel> target = viewModel;
    connect(action, &QAction::triggered, this, [this, target, option] {
        if (!target)
            return;
        target->setSelectedDivision(option);
        // Qt flips a checkable action's own tick on a click, so choosing the division already
        // selected would clear its mark. Refilling takes the marks from the model again, and the
        // entries from the owner's list.
        buildDivisionalChartMenu();
    });
    return action;
}

void HoroscopeChartWidget::showEvent(QShowEvent* event) {
    WidgetFrame::showEvent(event);
    // Listed again when next wanted, as the menu opens, rather than at every show.
    m_divisionsFilled = false;
}

void HoroscopeChartWidget::answer(const RequestChartCopyMessage& message) {
    // A request without an id is answered by every widget of this kind. One with an id is answered
    // only where the model's id equals it, so a widget without a model ignores it.
    if (message.chartId && (!m_viewModel || m_viewModel->chartId() != *message.chartId))
        return;
    // The copy finishes on its own; nothing waits for it here.
    [[maybe_unused]] QCoro::Task<void> copy = copyChartToClipboard();
}

// A QCoro task starts running when called and goes on after its Task object is dropped, which is
// what lets answer discard it. Nothing of this widget is used after the co_await.
QCoro::Task<void> HoroscopeChartWidget::copyChartToClipboard() {
    if (m_mainChart)
        co_await ControlImageClipboard::copyAsync(m_mainChart);
}

} // namespace nv::ui
