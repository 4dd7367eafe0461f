#include "Views/Horoscope/ChartsView.h"

#include "Controls/ClearScrollArea.h"
#include "Controls/Horoscope/NatalChartControl.h"
#include "Controls/Horoscope/SarvatobhadraGridControl.h"
#include "Controls/Horoscope/SudarshanaChakraControl.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/ChartSlotViewModel.h"
#include "ViewModels/Horoscope/ChartsViewModel.h"
#include "ViewModels/Horoscope/SarvatobhadraCell.h"
#include "ViewModels/Kit/Command.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace nv::ui {

namespace {

constexpr int mostGalleryColumns = 4;
// A card's width beyond its chart: the cell's margins, the card's padding and frame, the chart's margins.
constexpr int cardFrame = 2 * 4 + 2 * 8 + 2 + 2 * 8;

/// A gallery chart: as tall as it is wide.
class SquareChart : public NatalChartControl {
public:
    using NatalChartControl::NatalChartControl;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return width; }
};

/// A "mainPanel" frame inside the view's margin of 16, with `padding` around its content.
QFrame* panel(QStackedWidget* stack, const QString& name, int padding, QWidget* content) {
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(16, 16, 16, 16);
    auto* frame = new QFrame;
    StyleClasses::add(frame, QStringLiteral("mainPanel"));
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(padding, padding, padding, padding);
    inner->addWidget(content);
    outer->addWidget(frame);
    stack->addWidget(page);
    return frame;
}

} // namespace

ChartsView::ChartsView(QWidget* parent)
    : TabViewBase(parent) {
    setObjectName(QStringLiteral("ChartsView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_panels = new QStackedWidget;
    m_panels->setObjectName(QStringLiteral("ChartsPanels"));
    outer->addWidget(m_panels);

    m_gallery = new QScrollArea;
    m_gallery->setObjectName(QStringLiteral("GalleryPanel"));
    m_gallery->setFrameShape(QFrame::NoFrame);
    m_gallery->setWidgetResizable(true);
    m_gallery->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_gallery->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_panels->addWidget(m_gallery);
    m_gallery->installEventFilter(this);

    m_chakra = new SudarshanaChakraControl;
    m_chakra->setObjectName(QStringLiteral("SudarshanaChakra"));
    // The wheel is drawn no smaller than its labels need at the smallest text size: a smaller tab scrolls.
    panel(m_panels, QStringLiteral("SudarshanaPanel"), 24,
          clearScrollArea(QStringLiteral("SudarshanaScroll"), m_chakra));

    m_grid = new SarvatobhadraGridControl;
    m_grid->setObjectName(QStringLiteral("SarvatobhadraGrid"));
    QFrame* gridFrame = panel(m_panels, QStringLiteral("SarvatobhadraPanel"), 24, m_grid);
    ThemeBind::background(gridFrame, QStringLiteral("SystemControlBackgroundAltHighBrush"));
    connect(m_grid, &SarvatobhadraGridControl::cellClicked, this, [this](int row, int column) {
        if (ChartsViewModel* vm = viewModel())
            vm->selectSarvaCellCommand()->execute(QVariant::fromValue(vm->cellAt(row, column)));
    });

    ThemeBind::onEveryTheme(this, [this] { restyle(); });
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            &ChartsView::arrangeGallery);
    bind();
}

ChartsView::~ChartsView() {
    // The gallery outlives its charts while the children go: it must not ask them for their room then.
    m_gallery->removeEventFilter(this);
    m_charts.clear();
    m_cards = nullptr;
}

void ChartsView::setViewModel(ChartsViewModel* viewModel) {
    setViewModelObject(viewModel);
}

ChartsViewModel* ChartsView::viewModel() const {
    return qobject_cast<ChartsViewModel*>(viewModelObject());
}

QList<QWidget*> ChartsView::panels() const {
    return {m_panels->widget(0), m_panels->widget(1), m_panels->widget(2)};
}

bool ChartsView::accepts(const QObject* viewModel) const {
    return qobject_cast<const ChartsViewModel*>(viewModel) != nullptr;
}

void ChartsView::bind() {
    if (ChartsViewModel* vm = viewModel()) {
        connect(vm, &ChartsViewModel::selectedViewModeChanged, this, &ChartsView::showMode);
        connect(vm, &ChartsViewModel::gallerySlotsChanged, this, &ChartsView::rebuildGallery);
        connect(vm, &ChartsViewModel::chartBrushesChanged, this, &ChartsView::showBrushes);
        connect(vm, &ChartsViewModel::calculationResultChanged, this, &ChartsView::showChart);
        connect(vm, &ChartsViewModel::sarvatobhadraCellsChanged, this, &ChartsView::showCells);
    }
    showMode();
    rebuildGallery();
    showChart();
    showCells();
}

void ChartsView::showMode() {
    const ChartsViewModel* vm = viewModel();
    m_panels->setCurrentIndex(vm ? vm->selectedViewModeIndex() : 0);
}

void ChartsView::rebuildGallery() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("GalleryCards"));
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setSpacing(0);
    m_titles.clear();
    m_charts.clear();
    m_cells.clear();
    m_columns = 0;
    m_cards = grid;

    const QList<ChartSlotViewModel*> slotModels =
        viewModel() ? viewModel()->gallerySlots() : QList<ChartSlotViewModel*>();
    for (int index = 0; index < slotModels.size(); ++index) {
        auto* card = new QFrame;
        card->setObjectName(QStringLiteral("ChartCard"));
        StyleClasses::add(card, QStringLiteral("mainPanel"));
        auto* dock = new QVBoxLayout(card);
        dock->setContentsMargins(8, 8, 8, 8);
        dock->setSpacing(0);
        auto* title = new QLabel;
        title->setObjectName(QStringLiteral("ChartTitle"));
        title->setTextFormat(Qt::PlainText);
        title->setAlignment(Qt::AlignHCenter);
        title->setWordWrap(true);
        StyleClasses::add(title, QStringLiteral("sectionTitle"));
        dock->addWidget(title);
        dock->addSpacing(8);

        auto* chart = new SquareChart;
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        chart->setSizePolicy(policy);
        chart->setShowHouseNumbers(false);
        // What these would do is not settled; they are shown, and do nothing.
        chart->setContextMenuPolicy(Qt::ActionsContextMenu);
        for (const char* label : {"Change Division...", "Rotate Chart...", "", "Open Full View"}) {
            auto* action = new QAction(QString::fromLatin1(label), chart);
            action->setSeparator(*label == '\0');
            action->setEnabled(false);
            chart->addAction(action);
        }
        auto* chartBox = new QVBoxLayout;
        chartBox->setContentsMargins(8, 8, 8, 8);
        chartBox->addWidget(chart);
        dock->addLayout(chartBox);

        auto* cell = new QVBoxLayout;
        cell->setContentsMargins(4, 4, 4, 4);
        cell->addWidget(card);
        m_cells << cell;
        m_titles << title;
        m_charts << chart;

        connect(slotModels.at(index), &ChartSlotViewModel::chartChanged, chart,
                [this, index] { showSlot(index); });
        connect(slotModels.at(index), &ChartSlotViewModel::chartStyleChanged, chart,
                [this, index] { showSlot(index); });
        showSlot(index);
    }
    m_gallery->setWidget(content); // deletes the previous cards
    showBrushes();
    restyle();
}

// Four charts a row where each is drawn large enough for its bodies at the smallest text size, else as
// many as are; the gallery scrolls down to the rest.
void ChartsView::arrangeGallery() {
    // The grid being built, which the gallery shows only once every card is in.
    QGridLayout* grid = m_cards;
    if (!grid)
        return;
    int need = 0;
    for (const NatalChartControl* chart : std::as_const(m_charts))
        need = std::max(need, chart->readableSide());
    // The scroll bar's room is kept whether it shows or not, so its coming does not change the count.
    const int room = m_gallery->width() - m_gallery->verticalScrollBar()->sizeHint().width() -
                     grid->contentsMargins().left() - grid->contentsMargins().right();
    const int columns = std::clamp(room / std::max(1, need + cardFrame), 1, mostGalleryColumns);
    // Fewer charts a row are drawn at the side they need, in the middle of their cards, not as wide as
    // their share of the row; four a row fill their cards.
    const int side = std::min(std::max(need, room / mostGalleryColumns - cardFrame), room - cardFrame);
    for (NatalChartControl* chart : std::as_const(m_charts)) {
        const bool held = columns < mostGalleryColumns;
        if (held) {
            chart->setFixedSize(side, side);
        } else {
            chart->setMinimumSize(0, 0);
            chart->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        const QLayout* dock = chart->parentWidget()->layout();
        for (int i = 0; i < dock->count(); ++i)
            if (QLayout* box = dock->itemAt(i)->layout(); box && box->indexOf(chart) >= 0)
                box->setAlignment(chart, held ? Qt::AlignHCenter : Qt::Alignment());
    }
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (QLayout* cell : std::as_const(m_cells))
        grid->removeItem(cell);
    for (int row = 0; row <= static_cast<int>(m_cells.size()); ++row)
        grid->setRowStretch(row, 0);
    for (int column = 0; column < mostGalleryColumns; ++column)
        grid->setColumnStretch(column, column < columns ? 1 : 0);
    for (int index = 0; index < m_cells.size(); ++index)
        grid->addLayout(m_cells.at(index), index / columns, index % columns, Qt::AlignTop);
    grid->setRowStretch((static_cast<int>(m_cells.size()) + columns - 1) / columns, 1);
}

bool ChartsView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_gallery && event->type() == QEvent::Resize)
        arrangeGallery();
    return TabViewBase::eventFilter(watched, event);
}

void ChartsView::showSlot(int index) {
    const ChartsViewModel* vm = viewModel();
    if (!vm || index >= vm->gallerySlots().size() || index >= m_charts.size())
        return;
    const ChartSlotViewModel* slot = vm->gallerySlots().at(index);
    NatalChartControl* chart = m_charts.at(index);
    m_titles.at(index)->setText(slot->title());
    chart->setHouses(slot->houses().value_or(QList<NatalChartHouse>()));
    chart->setChartStyle(slot->chartStyle());
    chart->setAscendantName(slot->ascendantName());
    chart->setAscendantSputa(slot->ascendantSputa());
    chart->setFirstSignNumber(slot->firstSignNumber());
    arrangeGallery();
}

void ChartsView::showBrushes() {
    const ChartsViewModel* vm = viewModel();
    if (!vm)
        return;
    for (NatalChartControl* chart : std::as_const(m_charts)) {
        chart->setForeground(vm->chartForeground());
        chart->setLineBrush(vm->chartLineBrush());
        chart->setHighlightBrush(vm->chartHighlightBrush());
    }
    m_chakra->setForeground(vm->chartForeground());
    m_chakra->setLineBrush(vm->chartLineBrush());
}

void ChartsView::showChart() {
    const ChartsViewModel* vm = viewModel();
    m_chakra->setChartData(vm && vm->calculationResult() ? vm->calculationResult()->tathKalaChart
                                                         : std::nullopt);
}

void ChartsView::showCells() {
    const ChartsViewModel* vm = viewModel();
    if (!vm) {
        m_grid->setCells({});
        return;
    }
    // The cells are replaced only when the view model rebuilds them all; each one's changes repaint it.
    for (const SarvatobhadraCell* cell : vm->sarvatobhadraCells())
        connect(cell, &SarvatobhadraCell::cellChanged, this, &ChartsView::showCells, Qt::UniqueConnection);
    QList<SarvatobhadraCellLook> looks;
    looks.reserve(vm->sarvatobhadraCells().size());
    for (const SarvatobhadraCell* cell : vm->sarvatobhadraCells())
        looks.append(
            {cell->caption(), cell->planets(), cell->background(), cell->foreground(), cell->fontSize()});
    m_grid->setCells(looks);
}

void ChartsView::restyle() {
    SarvatobhadraGridStyle style;
    style.border = UiThemeManager::color(QStringLiteral("SystemControlForegroundBaseLowBrush"));
    style.planetsSize = UiThemeManager::fontSize(QStringLiteral("NvFontSizeDense"));
    m_grid->setGridStyle(style);

    // The local size and margin win over those of the title's style class.
    const QString titleSheet = QStringLiteral("QLabel#ChartTitle { font-size: %1px; margin-bottom: 0px; }")
                                   .arg(UiThemeManager::fontSize(QStringLiteral("NvFontSizeDense")));
    if (m_gallery->widget())
        m_gallery->widget()->setStyleSheet(titleSheet);

    // The chakra's own ring fills are dark; a light theme takes light fills, as the printed chakra does.
    const bool light = UiThemeManager::requestedVariant() == ToolkitVariant::Light;
    const auto fill = [light](const char* colour) {
        return light ? std::optional(QBrush(QColor(QString::fromLatin1(colour)))) : std::nullopt;
    };
    m_chakra->setOuterRingBrush(fill("#EEF2FF"));
    m_chakra->setLagnaRingBrush(fill("#ECFDF5"));
    m_chakra->setMoonRingBrush(fill("#EFF6FF"));
    m_chakra->setSunRingBrush(fill("#FFF7ED"));
    m_chakra->setCenterFillBrush(fill("#FFFFFF"));
    // The text size moves the charts' labels, and so the size the gallery's charts need.
    arrangeGallery();
}

} // namespace nv::ui
