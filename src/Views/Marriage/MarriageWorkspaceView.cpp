/*
 * Builds the marriage workspace's four tabs once and then keeps them in step with the view model.
 * The build functions create the widgets and leave empty slots where the number of rows depends on
 * the data; the show functions copy the model's current state into them when it signals a change.
 * Rows on hidden pages are only marked stale and built when the page is shown. fitCharts() decides
 * the arrangement and least heights of the matching page, and scheduleFit() merges repeated
 * requests for it. The radios display the model's flags and keep no choice of their own.
 */
#include "Views/Controls/ColumnScrollArea.h"
#include "Views/Marriage/MarriageWorkspaceView.h"

#include "Controls/ClearScrollArea.h"
#include "Controls/Horoscope/NatalChartControl.h"
#include "Controls/Marriage/DualSudarshanaChakraControl.h"
#include "Controls/Marriage/KutaMarkerControl.h"
#include "Controls/Marriage/TraditionFlagControl.h"
#include "Controls/Marriage/TraditionFlagPainter.h"
#include "Core/Text/CompositeFormat.h"
#include "Services/Localization/DasaNames.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/PlanetRowNames.h"
#include "Services/Ui/AppStyleSheet.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Marriage/KutaFamilyViewModel.h"
#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/FlowLayout.h"
#include "Views/Controls/LeftTabBar.h"
#include "Views/Marriage/KutaFamilyCard.h"
#include "Views/Marriage/MarriageTabIcons.h"
#include "Views/Marriage/MarriageViewParts.h"
#include "Views/Marriage/PersonDetailsWidget.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace nv::ui {

namespace {
using Parts = MarriageViewParts;

// The looks of the classes this view gives its own elements; the shared classes (panels, chips, pills,
// markers, cards) come from the application style sheet.
const QString localRules = QStringLiteral(R"(
QLabel[nvClass~="kutaName"] { font-size: ${NvFontSizeControl}; font-weight: 700; color: ${NvTextPrimaryBrush}; background: transparent; }
QLabel[nvClass~="fieldLabel"] { font-size: ${NvFontSizeDense}; color: ${NvTextMutedBrush}; background: transparent; }
QLabel[nvClass~="fieldValue"] { font-size: ${NvFontSizeDense}; font-weight: 700; color: ${NvTextPrimaryBrush}; background: transparent; }
QLabel[nvClass~="bigNumber"] { font-size: ${NvFontSizeSectionTitle}; font-weight: 700; color: ${NvTextPrimaryBrush}; }
QLabel[nvClass~="midNumber"] { font-size: ${NvFontSizeControl}; font-weight: 700; color: ${NvTextPrimaryBrush}; }
QLabel[nvClass~="panelTitle"] { font-size: ${NvFontSizeControl}; font-weight: 700; color: ${NvTextPrimaryBrush}; background: transparent; }
QLabel[nvClass~="semibold"] { font-weight: 600; color: ${NvTextPrimaryBrush}; background: transparent; }
QLabel[nvClass~="legendLine"] { font-size: ${NvFontSizeDense}; color: ${NvTextMutedBrush}; background: transparent; }
QFrame[nvClass~="roleBadge"] { border: 0px; border-radius: 12px; padding: 2px 10px; background: ${NvAccentTintBrush}; }
QFrame[nvClass~="roleBadge"] > QLabel { font-size: ${NvFontSizeStatus}; font-weight: 700; color: ${NvAccentBrush}; background: transparent; }
QFrame[nvClass~="summaryRow"] { border: 0px; border-top: 1px solid ${NvSubtleBorderBrush}; background: transparent; }
QSplitter#MatchingSplitter::handle { background: transparent; }
QScrollArea[nvClass~="plainScroll"], QScrollArea[nvClass~="plainScroll"] > QWidget > QWidget { background: transparent; border: 0px; }
)");

// Installs the layout on `owner`, which must not have one yet. Margins are set even when none are
// given, since a fresh layout would otherwise take the style's default margins.
QVBoxLayout* vbox(QWidget* owner, int spacing, QMargins margins = {}) {
    auto* v = new QVBoxLayout(owner);
    v->setContentsMargins(margins);
    v->setSpacing(spacing);
    return v;
}

QHBoxLayout* hbox(QWidget* owner, int spacing) {
    auto* h = new QHBoxLayout(owner);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(spacing);
    return h;
}

QFrame* mainPanel() {
    auto* frame = new QFrame;
    StyleClasses::set(frame, {QStringLiteral("mainPanel")});
    return frame;
}

// The content takes the whole width through its stretch of 1, so a stretch or an expanding name
// inside it can push the other parts to the edge.
QFrame* panelHead(QWidget* content) {
    auto* head = new QFrame;
    StyleClasses::set(head, {QStringLiteral("panelHead")});
    // The class's own padding (12, 8) frames the content.
    auto* h = hbox(head, 8);
    h->addWidget(content, 1);
    return head;
}

// A panel with a title head over its body, as the summary, kuja and visha kanya panels are.
QFrame* titledPanel(const QString& titleKey, QWidget* body) {
    // The head is the layout's first item and the body the second. fitCharts() reads the head's
    // height as item 0 of the summary panel, so nothing may be put before it.
    QFrame* panel = mainPanel();
    auto* v = vbox(panel, 0, QMargins(1, 1, 1, 1));
    v->addWidget(panelHead(Parts::localized({QStringLiteral("kutaName")}, titleKey)));
    v->addWidget(body, 1);
    return panel;
}

// Up and down only, and never narrower than what it holds: the page makes the room, or scrolls sideways.
QScrollArea* scroller(QWidget* content) {
    auto* area = new ColumnScrollArea;
    StyleClasses::set(area, {QStringLiteral("plainScroll")});
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

// The pixmap is allocated in device pixels but painted in logical ones: at a ratio of 2 it holds
// 44 by 30 pixels while the flag is still drawn into 22 by 15. The transparent fill is needed
// because a new pixmap's content is undefined.
QPixmap flagPixmap(KutaTradition tradition, qreal dpr) {
    QPixmap image(QSize(22, 15) * dpr);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    TraditionFlagPainter::paint(painter, QRectF(0, 0, 22, 15), tradition);
    return image;
}

QWidget* flagAndText(KutaTradition tradition, const QString& key) {
    auto* box = new QWidget;
    auto* h = hbox(box, 6);
    h->addWidget(new TraditionFlagControl(tradition));
    h->addWidget(Parts::localized({QStringLiteral("fieldValue")}, key));
    h->addStretch();
    return box;
}

QWidget* legend(KutaMarkerControl::Kind kind, const QString& key) {
    auto* box = new QWidget;
    auto* h = hbox(box, 6);
    h->addWidget(new KutaMarkerControl(kind));
    h->addWidget(Parts::localized({QStringLiteral("fieldLabel")}, key));
    return box;
}

// A tab widget answers every layout request by placing its bar and page again and repainting itself
// whole, children and all; and one reaches it whenever anything on a page changes its size hint: the
// count line's text, a filter radio turning bold when checked, a card that grows. While its bar keeps
// its size hint, placing them again changes nothing: the request is then only passed on as the size
// hint change it is, and the page's own layouts move and repaint what changed.
class TabRepaintGuard : public QObject {
public:
    // As a child of the tab widget the guard is deleted with it, so callers create it and keep no
    // pointer.
    explicit TabRepaintGuard(QTabWidget* tabs)
        : QObject(tabs) {
        tabs->installEventFilter(this);
    }

protected:
    // Returning false lets the tab widget handle the request in the normal way; returning true
    // ends it here.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::LayoutRequest)
            return false;
        auto* tabs = static_cast<QTabWidget*>(watched);
        const QSize barHint = tabs->tabBar()->sizeHint();
        // The remembered sizes start out invalid and so differ from any real size, which lets the
        // first request through. After that a changed bar hint, a resized widget or a hidden one
        // still gets the full layout; only a request that would place bar and page just where they
        // are is held back.
        if (barHint != m_barHint || tabs->size() != m_size || !tabs->isVisible()) {
            m_barHint = barHint;
            m_size = tabs->size();
            return false;
        }
        // Without this the parent layout would never hear that a page now asks for another size,
        // since the swallowed request would have told it.
        tabs->updateGeometry();
        return true;
    }

private:
    QSize m_barHint;
    QSize m_size;
};

QString textOf(const std::optional<QString>& text) {
    return text.value_or(QString());
}

// Empties the layout at once and keeps the layout itself for refilling. takeAt(0) is repeated
// until it returns null, so no index shifts under the loop. A nested layout is emptied first and
// then deleted as the item it is; a widget has to be deleted separately, because its item does not
// own it.
void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget())
            delete w;
        else if (QLayout* inner = item->layout())
            clearLayout(inner);
        delete item;
    }
}

} // namespace

// The order matters. The tabs are built first because everything after them writes into their
// widgets: relabelTabs() needs the sub-tabs, applyTheme() the charts, the wheel and the tradition
// radios. The model's signals are connected next, and the show calls at the end bring in the state
// the model already has, which no signal would announce.
MarriageWorkspaceView::MarriageWorkspaceView(MarriageWorkspaceViewModel* viewModel, QWidget* parent)
    : QWidget(parent)
    , m_vm(viewModel) {
    setObjectName(QStringLiteral("MarriageWorkspaceView"));
    // The view's own rules are in place before its children arrive, so each is styled once as it joins
    // rather than the whole view styled again once it is built.
    setStyleSheet(localSheet());
    auto* root = new QGridLayout(this);
    root->setContentsMargins(0, 0, 0, 0);

    m_tabs = new LeftTabWidget;
    m_tabs->setObjectName(QStringLiteral("MarriageTabs"));
    StyleClasses::add(m_tabs, QStringLiteral("leftTabs"));
    new TabRepaintGuard(m_tabs);
    root->addWidget(m_tabs, 0, 0);
    // Adds its page to the tabs itself and so has to run first: the page must become tab 0, ahead
    // of the three added below.
    buildMatchingTab();
    m_planetsPage = buildPlanetsTab();
    // The Show event of this page is what builds its rows when they have gone stale while it was
    // hidden.
    m_planetsPage->installEventFilter(this);
    m_tabs->addTab(m_planetsPage, QString());
    m_tabs->addTab(buildChakraTab(), QString());
    m_tabs->addTab(buildBhavaTab(), QString());
    // Tab index and icon index are the same number, so the order in which the tabs are added has
    // to match the order of the icon shapes. The colour is left to the bar, which asks for the
    // icon with the stroke, size and pixel ratio it needs.
    for (int i = 0; i < MarriageTabIcons::count; ++i)
        m_tabs->leftTabBar()->setTabIcon(i, [i](const QColor& stroke, int size, qreal dpr) {
            return MarriageTabIcons::pixmap(i, stroke, size, dpr);
        });

    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("MarriageProgress"));
    // A range of 0 to 0 puts the bar in its busy state, with no fraction done to report.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(3);
    // The bar shares the grid cell of the tabs and is aligned to its top, so it lies over them and
    // showing or hiding it moves nothing.
    root->addWidget(m_progress, 0, 0, Qt::AlignTop);

    relabelTabs();
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] {
        // New texts change the widths and line counts the matching page is fitted to, so a new fit
        // follows. It is queued, which lets the other labels take their new language first.
        relabelTabs();
        scheduleFit();
    });
    ThemeBind::onEveryTheme(this, [this] { applyTheme(); });

    // The names also head the columns of the kuja table, which is built with its texts in place,
    // so a new name means refreshing that part as well.
    connect(m_vm, &MarriageWorkspaceViewModel::namesChanged, this, [this] {
        showNames();
        showKuja();
    });
    connect(m_vm, &MarriageWorkspaceViewModel::detailsShownChanged, this, &MarriageWorkspaceView::showLayers);
    connect(m_vm, &MarriageWorkspaceViewModel::housesChanged, this, &MarriageWorkspaceView::showHouses);
    connect(m_vm, &MarriageWorkspaceViewModel::resultChanged, this, &MarriageWorkspaceView::showResult);
    // A new answer or filter changes many cards at once: they are built while the columns are hidden and
    // shown together, so the columns are laid out once rather than once for every row that appears.
    connect(m_vm, &ViewModelBase::propertyChanging, this, [this](const QString& name) {
        if (name == QLatin1String("ShowAllVariants") || name == QLatin1String("TraditionFilter"))
            beginCardChanges();
    });
    // Ends what the changing signal began for the same two properties. If columns were not
    // suspended, the call does nothing.
    connect(m_vm, &ViewModelBase::propertyChanged, this, [this](const QString& name) {
        if (name == QLatin1String("ShowAllVariants") || name == QLatin1String("TraditionFilter"))
            endCardChanges();
    });
    connect(m_vm, &MarriageWorkspaceViewModel::kutaFamiliesChanged, this,
            &MarriageWorkspaceView::showFamilies);
    connect(m_vm, &MarriageWorkspaceViewModel::traditionFilterChanged, this,
            &MarriageWorkspaceView::showFilters);
    connect(m_vm, &MarriageWorkspaceViewModel::showAllVariantsChanged, this,
            &MarriageWorkspaceView::showFilters);
    Bind::watch(m_vm, "hiddenVariantsText", m_countLine,
                [this] { m_countLine->setText(m_vm->hiddenVariantsText()); });
    Bind::watch(m_vm, "isCalculating", m_progress, [this] { m_progress->setVisible(m_vm->isCalculating()); });

    showNames();
    showLayers();
    showHouses();
    showResult();
    showFamilies();
    showFilters();
}

QList<KutaFamilyCard*> MarriageWorkspaceView::familyCards() const {
    return m_cards;
}

// The pattern keeps at most one decimal and drops a trailing zero: 72.5 becomes 72.5% and 70
// becomes 70%. The decimal sign follows the current locale.
QString MarriageWorkspaceView::percentText(double percentage) {
    return CompositeFormat::format(u"{0:0.#}%", {QVariant(percentage)}, LocalizationService::currentLocale());
}

// The denominator is fixed text, so the caller must pass points out of 36 and not a percentage: 27
// gives "27 / 36".
QString MarriageWorkspaceView::ashtakutaText(int value) {
    return CompositeFormat::format(u"{0} / 36", {QVariant(value)}, LocalizationService::currentLocale());
}

// The order is good, neutral, bad: 12, 5 and 3 give "12 ✓ · 5 – · 3 ✕".
QString MarriageWorkspaceView::countsText(int good, int neutral, int bad) {
    return CompositeFormat::format(u"{0} ✓ · {1} – · {2} ✕",
                                   {QVariant(good), QVariant(neutral), QVariant(bad)},
                                   LocalizationService::currentLocale());
}

QString MarriageWorkspaceView::dasaDateText(const DateTime& date) {
    return CompositeFormat::format(u"{0:yyyy/MM/dd}", {QVariant::fromValue(date)},
                                   LocalizationService::currentLocale());
}

void MarriageWorkspaceView::relabelTabs() {
    // Listed in the order in which the constructor adds the tabs; a tab moved there has to be
    // moved here and among the icons too.
    static const char* const keys[] = {"NvString.Marriage.Tab.Matching",
                                       "NvString.Marriage.Tab.PlanetsAndDasa", "NvString.Book.Sudarshana",
                                       "NvString.Marriage.Tab.BhavaAnalysis"};
    for (int i = 0; i < 4; ++i)
        m_tabs->setTabText(i, LocalizationService::getString(QString::fromLatin1(keys[i])));
    // A tab text's "&" marks a shortcut; the labels mean the sign itself.
    const auto literal = [](const char* key) {
        return LocalizationService::getString(QString::fromLatin1(key))
            .replace(QLatin1Char('&'), QStringLiteral("&&"));
    };
    m_subTabs->setTabText(0, literal("NvString.Marriage.Tab.PorondamTable"));
    m_subTabs->setTabText(1, literal("NvString.Marriage.Tab.KujaVishaKanya"));
}

// The rules name sizes and colours as ${...} keys; the sheet is only valid once they are filled
// from the current theme's resources, so it has to be made again for each theme.
QString MarriageWorkspaceView::localSheet() {
    return AppStyleSheet::fill(localRules, UiThemeManager::resources());
}

// Runs on each theme change and passes on what the style sheet cannot reach: the brushes of the
// self-drawn charts and wheel, and the flag icons. The ink counts as light from a lightness of 128
// on a scale of 0 to 255, so black ink (0) leaves the wheel with its own colour and white ink
// (255) is used as it is.
void MarriageWorkspaceView::applyTheme() {
    // Setting a style sheet restyles the view and all its children, so it is done only when the
    // filled text really differs. The constructor has already set the sheet for the theme in force
    // at that moment.
    if (const QString sheet = localSheet(); styleSheet() != sheet)
        setStyleSheet(sheet);
    const QBrush ink = UiThemeManager::brush(QStringLiteral("NvTextPrimaryBrush"));
    const QBrush lines = UiThemeManager::brush(QStringLiteral("NvTextMutedBrush"));
    for (PersonCard* card : {&m_girl, &m_boy}) {
        card->chartControl->setForeground(ink);
        card->chartControl->setLineBrush(lines);
    }
    // The wheel's rings are dark in every theme: a light theme's dark ink would vanish on them, so the
    // wheel then keeps its own light grey.
    m_chakra->setForeground(ink.color().lightness() >= 128 ? std::optional<QBrush>(ink) : std::nullopt);
    m_chakra->setLineBrush(lines);
    // The flags are painted for the view's pixel ratio at this moment, so that they are not scaled
    // on a dense screen.
    const qreal dpr = devicePixelRatioF();
    m_traditionSl->setIcon(flagPixmap(KutaTradition::SriLankan, dpr));
    m_traditionIn->setIcon(flagPixmap(KutaTradition::Indian, dpr));
    // A theme may bring other font sizes, and with them other least sizes for cards, summary and
    // filter bar.
    scheduleFit();
}

// ---- Matching tab ----

void MarriageWorkspaceView::buildMatchingTab() {
    // The splitter is the whole page: the two person cards and the summary above, the sub-tabs
    // below. The heights given here are only starting values, since fitCharts() replaces them once
    // the page has a size.
    m_splitter = new QSplitter(Qt::Vertical);
    m_splitter->setObjectName(QStringLiteral("MatchingSplitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(8);
    // Where the window is too small for both charts at their readable side and the table below, the
    // page scrolls rather than shrinking the charts' text. The scroll area keeps a sheet of its own, and
    // a widget with one is styled again whole, children and all, whenever it is moved: it joins the tabs
    // while still empty, and the page is built into it in place.
    m_matchingScroll = clearScrollArea(QStringLiteral("MatchingScroll"), m_splitter);
    m_tabs->addTab(m_matchingScroll, QString());

    auto* upper = new QWidget;
    upper->setObjectName(QStringLiteral("MatchingUpperRow"));
    upper->setMinimumHeight(240);
    upper->setMaximumHeight(400);
    auto* row = new QGridLayout(upper);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Both cards and the summary must exist before placeUpperRow(), which puts all three into the
    // grid.
    buildPersonCard(true, m_girl);
    buildPersonCard(false, m_boy);
    m_summaryPanel = buildSummary();
    m_upperRow = upper;
    // The grid is still empty here, so its item count differs from 3 and the call places the
    // panels even if the remembered shape is already Row.
    placeUpperRow(UpperRowShape::Row);

    m_subTabs = new QTabWidget;
    m_subTabs->setObjectName(QStringLiteral("MarriageSubTabs"));
    StyleClasses::add(m_subTabs, QStringLiteral("subTabs"));
    m_subTabs->setMinimumHeight(160);
    new TabRepaintGuard(m_subTabs);
    m_subTabs->addTab(buildPorondamTab(), QString());
    m_kujaPage = buildKujaTab();
    // The Show event of this page triggers the building of a stale kuja table.
    m_kujaPage->installEventFilter(this);
    m_subTabs->addTab(m_kujaPage, QString());

    m_splitter->addWidget(upper);
    m_splitter->addWidget(m_subTabs);
    m_splitter->setStretchFactor(0, 4);
    m_splitter->setStretchFactor(1, 5);

    // The viewport's Resize and Show events are what make the page fit itself to the window.
    m_matchingScroll->viewport()->installEventFilter(this);
    // The summary's and the filter bar's texts set the heights they ask for below the cards.
    m_summaryScroll->widget()->installEventFilter(this);
    m_filterBar->installEventFilter(this);
    // A wheel over the sub-tab bar scrolls the page on, as everywhere else on it, rather than switching
    // the sub-tab under the pointer in passing.
    m_subTabs->tabBar()->installEventFilter(this);
    for (const PersonCard* card : {&m_girl, &m_boy}) {
        // The charts then report the side they need as their least size. That feeds the card sizes
        // fitCharts() reads, so a change of the readable size has to lead to a new fit.
        card->chartControl->setHoldsReadableSize(true);
        connect(card->chartControl, &NatalChartControl::readableSizeChanged, this,
                &MarriageWorkspaceView::scheduleFit);
    }
}

// Moves the three existing panels between grid cells; they are never created again, so charts,
// texts and scroll positions survive a change of shape. The early return for an unchanged shape
// matters because the page is fitted on every resize.
void MarriageWorkspaceView::placeUpperRow(UpperRowShape shape) {
    auto* row = static_cast<QGridLayout*>(m_upperRow->layout());
    if (shape == m_upperShape && row->count() == 3)
        return;
    m_upperShape = shape;
    // Takes the panels out of the grid only; they stay children of the row and keep their
    // contents. Without it a panel would be listed in the grid twice.
    for (QWidget* w : {static_cast<QWidget*>(m_girl.panel), static_cast<QWidget*>(m_boy.panel), m_summaryPanel})
        row->removeWidget(w);
    for (int i = 0; i < 3; ++i) {
        // Stretch factors belong to the grid and outlive its items. Left from the Row shape, the
        // 12 on column 2 would give a third of the width to an empty column in the other two
        // shapes.
        row->setColumnStretch(i, 0);
        row->setRowStretch(i, 0);
    }
    switch (shape) {
    case UpperRowShape::Row:
        row->addWidget(m_girl.panel, 0, 0);
        row->addWidget(m_boy.panel, 0, 1);
        row->addWidget(m_summaryPanel, 0, 2);
        // The summary gets a little more than a card: with 1600 pixels to share and no least width
        // in the way, the columns become 500, 500 and 600.
        row->setColumnStretch(0, 10);
        row->setColumnStretch(1, 10);
        row->setColumnStretch(2, 12);
        row->setRowStretch(0, 1);
        break;
    case UpperRowShape::PairOverSummary:
        row->addWidget(m_girl.panel, 0, 0);
        row->addWidget(m_boy.panel, 0, 1);
        // Spans both columns, so the summary is as wide as the pair above it. Its row has no
        // stretch: height to spare goes to the charts, while the summary has the least height
        // fitCharts() gives it.
        row->addWidget(m_summaryPanel, 1, 0, 1, 2);
        row->setColumnStretch(0, 1);
        row->setColumnStretch(1, 1);
        row->setRowStretch(0, 1);
        break;
    case UpperRowShape::Stacked:
        row->addWidget(m_girl.panel, 0, 0);
        row->addWidget(m_boy.panel, 1, 0);
        row->addWidget(m_summaryPanel, 2, 0);
        row->setColumnStretch(0, 1);
        // Both card rows stretch alike so the two charts stay the same height and can be compared.
        row->setRowStretch(0, 1);
        row->setRowStretch(1, 1);
        break;
    }
}

// Many events of one change ask for a fit. The flag lets the first one queue it and the others
// return, so one fit runs after the pending layout work rather than one for each event. Since this
// view is the context of the queued call, it is dropped when the view is destroyed.
void MarriageWorkspaceView::scheduleFit() {
    if (m_fitPending)
        return;
    m_fitPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the fit, so a request raised while fitting queues another one instead
            // of being lost.
            m_fitPending = false;
            fitCharts();
        },
        Qt::QueuedConnection);
}

// Makes a radio that runs `command` with `parameter` and shows what the model says. The person
// cards use it with "chart" and "details", the filter bar with the traditions and the variants.
QRadioButton* MarriageWorkspaceView::mirrorRadio(const QString& key, Command* command,
                                                 const QString& parameter) {
    auto* radio = new QRadioButton;
    StyleClasses::set(radio, {QStringLiteral("NvSegmentedRadioButton")});
    // The checked state is the view model's: a click runs the command, and the flags answer.
    radio->setAutoExclusive(false);
    radio->setMinimumHeight(36);
    Bind::text(radio, key);
    Bind::command(radio, command, parameter);
    // With exclusivity off, a click on a checked radio would uncheck it even though the model's
    // choice is the same and nothing is signalled. Reading all flags back after each click puts
    // the check marks right in that case too.
    connect(radio, &QAbstractButton::clicked, this, [this] {
        showLayers();
        showFilters();
    });
    return radio;
}

// Fills `card` with pointers to the parts later updated and returns the panel without placing it;
// placeUpperRow() does that. Bride and groom get the same card, with only the texts, object names
// and commands chosen by `girl`.
QFrame* MarriageWorkspaceView::buildPersonCard(bool girl, PersonCard& card) {
    QFrame* panel = mainPanel();
    panel->setObjectName(girl ? QStringLiteral("GirlCard") : QStringLiteral("BoyCard"));
    card.panel = panel;
    auto* v = vbox(panel, 0, QMargins(1, 1, 1, 1));

    auto* header = new QWidget;
    auto* h = hbox(header, 8);
    h->addWidget(Parts::roleBadge(girl ? QStringLiteral("NvString.Marriage.GirlShort")
                                       : QStringLiteral("NvString.Marriage.BoyShort")));
    card.name = new ElidedLabel;
    card.name->setObjectName(QStringLiteral("PersonName"));
    card.name->setTextFormat(Qt::PlainText);
    StyleClasses::set(card.name, {QStringLiteral("kutaName")});
    // The name takes the width the badge and radios leave and is elided when it is too long, so a
    // long name does not push the radios out of the card.
    card.name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    h->addWidget(card.name, 1);
    Command* show = girl ? m_vm->showGirlChartCommand() : m_vm->showBoyChartCommand();
    card.chart = mirrorRadio(QStringLiteral("NvString.Marriage.Card.Chart"), show, QStringLiteral("chart"));
    card.details =
        mirrorRadio(QStringLiteral("NvString.Marriage.Card.Details"), show, QStringLiteral("details"));
    // Undoes the least height of 36 from mirrorRadio(), which suits the filter bar but would make
    // this header needlessly tall.
    card.chart->setMinimumHeight(0);
    card.details->setMinimumHeight(0);
    h->addWidget(card.chart);
    h->addWidget(card.details);
    v->addWidget(panelHead(header));

    auto* body = new QWidget;
    // The chart is added first and the details second. showLayers() picks them by these positions,
    // 0 and 1.
    card.layers = new QStackedLayout(body);
    card.layers->setContentsMargins(8, 8, 8, 8);
    card.chartControl = new NatalChartControl;
    card.chartControl->setObjectName(QStringLiteral("PersonChart"));
    card.layers->addWidget(card.chartControl);

    auto* detailsContent = new QWidget;
    auto* dv = vbox(detailsContent, 12, QMargins(4, 4, 4, 4));
    card.detailsWidget = new PersonDetailsWidget;
    dv->addWidget(card.detailsWidget);
    auto* buttons = new FlowLayout(8, 8);
    const auto button = [&](const QString& key, Command* command) {
        auto* b = new QPushButton;
        b->setMinimumHeight(44);
        Bind::text(b, key);
        Bind::command(b, command);
        buttons->addWidget(b);
    };
    button(QStringLiteral("NvString.Marriage.Card.OpenInHoroscope"),
           girl ? m_vm->openGirlInHoroscopeCommand() : m_vm->openBoyInHoroscopeCommand());
    button(QStringLiteral("NvString.Marriage.Card.UseActiveChart"),
           girl ? m_vm->importCurrentChartAsGirlCommand() : m_vm->importCurrentChartAsBoyCommand());
    dv->addLayout(buttons);
    dv->addStretch();
    // The details scroll within the card, so a long list does not force the card, and with it the
    // chart, to a greater height.
    QScrollArea* detailsLayer = scroller(detailsContent);
    detailsLayer->setObjectName(QStringLiteral("PersonDetailsLayer"));
    card.layers->addWidget(detailsLayer);
    v->addWidget(body, 1);
    return panel;
}

// Lays out three score blocks, each with a column per tradition, and the two dosha verdicts below.
// The value labels are created empty and kept in members; showSummary() fills them. Index 0 is the
// Sri Lankan and index 1 the Indian tradition in all the pairs, matching the flags in the head.
QFrame* MarriageWorkspaceView::buildSummary() {
    auto* content = new QWidget;
    auto* v = vbox(content, 10, QMargins(14, 8, 14, 12));

    auto* head = new QWidget;
    auto* hg = new QGridLayout(head);
    hg->setContentsMargins(0, 0, 0, 0);
    hg->setHorizontalSpacing(14);
    hg->addWidget(
        flagAndText(KutaTradition::SriLankan, QStringLiteral("NvString.Marriage.Tradition.SriLankan")), 0, 0);
    hg->addWidget(flagAndText(KutaTradition::Indian, QStringLiteral("NvString.Marriage.Tradition.Indian")), 0,
                  1);
    v->addWidget(head);

    // `values` is a reference to the caller's array, so the labels made here land directly in it.
    // `counts` is a pointer because only the first block has a line of counts; the others pass
    // null and get the number alone.
    const auto scoreBlock = [&](const char* title, const char* subtitle, const char* valueClass,
                                QLabel*(&values)[2], QLabel*(*counts)[2]) {
        auto* block = new QFrame;
        StyleClasses::set(block, {QStringLiteral("summaryRow")});
        auto* g = new QGridLayout(block);
        g->setContentsMargins(0, 8, 0, 8);
        g->setHorizontalSpacing(14);
        auto* titles = new QWidget;
        auto* th = hbox(titles, 8);
        th->addWidget(Parts::localized({QStringLiteral("fieldValue")}, QString::fromLatin1(title)));
        th->addWidget(Parts::localized({QStringLiteral("fieldLabel")}, QString::fromLatin1(subtitle)));
        th->addStretch();
        g->addWidget(titles, 0, 0, 1, 2);
        for (int i = 0; i < 2; ++i) {
            values[i] = Parts::label({QString::fromLatin1(valueClass)});
            auto* cell = new QWidget;
            auto* cv = vbox(cell, 0);
            cv->addWidget(values[i]);
            if (counts) {
                (*counts)[i] = Parts::label({QStringLiteral("fieldLabel")});
                cv->addWidget((*counts)[i]);
            }
            g->addWidget(cell, 1, i);
        }
        g->setColumnStretch(0, 1);
        g->setColumnStretch(1, 1);
        v->addWidget(block);
    };
    QLabel* visiValues[2] = {};
    QLabel* visiCounts[2] = {};
    scoreBlock("NvString.Marriage.Summary.Visi", "NvString.Marriage.Summary.All20", "bigNumber", visiValues,
               &visiCounts);
    scoreBlock("NvString.Marriage.Summary.Dasa", "NvString.Marriage.Summary.First10", "midNumber", m_dasa,
               nullptr);
    scoreBlock("NvString.Marriage.Summary.Ashta", "NvString.Marriage.Summary.Points36", "midNumber", m_ashta,
               nullptr);
    for (int i = 0; i < 2; ++i) {
        // The first block's labels are collected in local arrays, as m_visi holds value and counts
        // together for each tradition while scoreBlock() fills them as separate arrays.
        m_visi[i] = {visiValues[i], visiCounts[i]};
        m_visi[i].value->setObjectName(i == 0 ? QStringLiteral("VisiSl") : QStringLiteral("VisiIn"));
        m_visi[i].counts->setObjectName(i == 0 ? QStringLiteral("VisiSlCounts")
                                               : QStringLiteral("VisiInCounts"));
        m_dasa[i]->setObjectName(i == 0 ? QStringLiteral("DasaSl") : QStringLiteral("DasaIn"));
        m_ashta[i]->setObjectName(i == 0 ? QStringLiteral("AshtaSl") : QStringLiteral("AshtaIn"));
    }

    auto* verdicts = new QFrame;
    StyleClasses::set(verdicts, {QStringLiteral("summaryRow")});
    auto* vv = vbox(verdicts, 6, QMargins(0, 8, 0, 8));
    vv->addWidget(
        Parts::localized({QStringLiteral("fieldLabel")}, QStringLiteral("NvString.Marriage.Kuja.Title")));
    m_summaryKuja = Parts::label({QStringLiteral("fieldValue")});
    m_summaryKuja->setObjectName(QStringLiteral("SummaryKuja"));
    m_summaryKuja->setWordWrap(true);
    vv->addWidget(m_summaryKuja);
    vv->addWidget(Parts::localized({QStringLiteral("fieldLabel")},
                                   QStringLiteral("NvString.Marriage.VishaKanya.Title")));
    m_summaryVisha = Parts::label({QStringLiteral("fieldValue")});
    m_summaryVisha->setObjectName(QStringLiteral("SummaryVisha"));
    m_summaryVisha->setWordWrap(true);
    vv->addWidget(m_summaryVisha);
    v->addWidget(verdicts);
    v->addStretch();

    // Kept in a member because fitCharts() measures its content and sets its least height, and
    // because the content's layout requests start a new fit.
    m_summaryScroll = scroller(content);
    QFrame* panel = titledPanel(QStringLiteral("NvString.Marriage.Summary"), m_summaryScroll);
    panel->setObjectName(QStringLiteral("SummaryPanel"));
    return panel;
}

// ---- Porondam / Kuta sub-tab ----

QWidget* MarriageWorkspaceView::buildPorondamTab() {
    // Stacks the filter bar over the scrolling kuta columns. The bar stays outside the scroll
    // area, so the filters remain in reach however far the cards are scrolled. Its flow layout
    // wraps on a narrow page, which is why its height depends on the width.
    auto* page = new QWidget;
    auto* v = vbox(page, 0);

    auto* bar = new QWidget;
    m_filterBar = bar;
    auto* flow = new FlowLayout(24, 8, bar);
    flow->setContentsMargins(4, 8, 4, 6);
    // Puts a caption and its radios in one box, so the flow wraps them to the next line as a group
    // and never separates a caption from its choices.
    const auto group = [&](const QString& key, const QList<QRadioButton*>& radios) {
        auto* box = new QWidget;
        auto* h = hbox(box, 8);
        h->addWidget(Parts::localized({QStringLiteral("fieldValue")}, key));
        for (QRadioButton* r : radios)
            h->addWidget(r);
        flow->addWidget(box);
    };
    Command* tradition = m_vm->selectTraditionCommand();
    m_traditionBoth =
        mirrorRadio(QStringLiteral("NvString.Marriage.Tradition.Both"), tradition, QStringLiteral("Both"));
    m_traditionSl =
        mirrorRadio(QStringLiteral("NvString.Marriage.Tradition.SriLankan"), tradition, QStringLiteral("SL"));
    m_traditionIn =
        mirrorRadio(QStringLiteral("NvString.Marriage.Tradition.Indian"), tradition, QStringLiteral("IN"));
    // The same 22 by 15 that flagPixmap() paints, so the flags are not scaled. The icons
    // themselves are set in applyTheme().
    m_traditionSl->setIconSize(QSize(22, 15));
    m_traditionIn->setIconSize(QSize(22, 15));
    m_traditionBoth->setObjectName(QStringLiteral("TraditionBoth"));
    m_traditionSl->setObjectName(QStringLiteral("TraditionSriLankan"));
    m_traditionIn->setObjectName(QStringLiteral("TraditionIndian"));
    group(QStringLiteral("NvString.Marriage.Tradition"), {m_traditionBoth, m_traditionSl, m_traditionIn});
    Command* variants = m_vm->setShowAllVariantsCommand();
    m_defaultsOnly =
        mirrorRadio(QStringLiteral("NvString.Marriage.DefaultsOnly"), variants, QStringLiteral("defaults"));
    m_allVariants =
        mirrorRadio(QStringLiteral("NvString.Marriage.AllVariants"), variants, QStringLiteral("all"));
    m_defaultsOnly->setObjectName(QStringLiteral("DefaultsOnly"));
    m_allVariants->setObjectName(QStringLiteral("AllVariants"));
    group(QStringLiteral("NvString.Marriage.Show"), {m_defaultsOnly, m_allVariants});
    m_countLine = Parts::label({QStringLiteral("fieldLabel")});
    m_countLine->setObjectName(QStringLiteral("KutaCountLine"));
    // As tall as the radios' least height, so the text sits in line with them when they share a
    // row of the flow.
    m_countLine->setMinimumHeight(36);
    flow->addWidget(m_countLine);
    flow->addWidget(
        legend(KutaMarkerControl::Kind::Default, QStringLiteral("NvString.Marriage.Legend.Default")));
    flow->addWidget(
        legend(KutaMarkerControl::Kind::Variant, QStringLiteral("NvString.Marriage.Legend.Variant")));
    QLabel* points =
        Parts::localized({QStringLiteral("fieldLabel")}, QStringLiteral("NvString.Marriage.Legend.Points"));
    points->setMinimumHeight(36);
    flow->addWidget(points);
    v->addWidget(bar);

    auto* columns = new QWidget;
    // This is the widget that is hidden while cards are exchanged; the filter bar lies outside it
    // and stays visible throughout.
    m_familyContent = columns;
    auto* grid = new QGridLayout(columns);
    grid->setContentsMargins(4, 0, 4, 8);
    grid->setHorizontalSpacing(16);
    const auto column = [&](int index, const char* title, const char* subtitle) {
        auto* box = new QWidget;
        auto* cv = vbox(box, 8);
        auto* head = new QWidget;
        auto* hh = hbox(head, 10);
        hh->addWidget(Parts::localized({QStringLiteral("kutaName")}, QString::fromLatin1(title)));
        hh->addWidget(Parts::localized({QStringLiteral("fieldLabel")}, QString::fromLatin1(subtitle)));
        hh->addStretch();
        cv->addWidget(head);
        // The cards get a layout of their own between the column's heading and its closing
        // stretch. showFamilies() can therefore simply append to it, and the cards stay packed at
        // the top under the heading.
        m_familyColumns[index] = new QVBoxLayout;
        m_familyColumns[index]->setSpacing(10);
        cv->addLayout(m_familyColumns[index]);
        cv->addStretch();
        grid->addWidget(box, 0, index);
        grid->setColumnStretch(index, 1);
    };
    column(0, "NvString.Marriage.Col1Title", "NvString.Marriage.Col1Sub");
    column(1, "NvString.Marriage.Col2Title", "NvString.Marriage.Col2Sub");
    v->addWidget(scroller(columns), 1);
    return page;
}

// ---- Kuja Dosha & Visha Kanya sub-tab ----

QWidget* MarriageWorkspaceView::buildKujaTab() {
    // Builds the fixed parts of the page: the verdict labels, which showKuja() fills, and an empty
    // slot and empty panels for the rows, which buildKujaTable() fills. The left column holds the
    // two dosha panels, the right one the cancellation reasons for each person.
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(4, 8, 4, 8);
    grid->setHorizontalSpacing(12);

    auto* left = new QWidget;
    auto* lv = vbox(left, 12);
    auto* kujaBody = new QWidget;
    auto* kv = vbox(kujaBody, 0, QMargins(14, 10, 14, 10));
    // An empty place above the compatibility line. The table is deleted and made anew for each
    // result, and the slot keeps its position fixed.
    m_kujaTableSlot = new QVBoxLayout;
    m_kujaTableSlot->setContentsMargins(0, 0, 0, 0);
    kv->addLayout(m_kujaTableSlot);
    auto* compat = new QFrame;
    StyleClasses::set(compat, {QStringLiteral("summaryRow")});
    auto* cv = vbox(compat, 0, QMargins(0, 8, 0, 8));
    m_kujaCompatibility = Parts::label({QStringLiteral("midNumber")});
    m_kujaCompatibility->setObjectName(QStringLiteral("KujaCompatibility"));
    m_kujaCompatibility->setWordWrap(true);
    cv->addWidget(m_kujaCompatibility);
    kv->addWidget(compat);
    lv->addWidget(titledPanel(QStringLiteral("NvString.Marriage.Kuja.Title"), kujaBody));

    auto* vishaBody = new QWidget;
    auto* vg = new QGridLayout(vishaBody);
    vg->setContentsMargins(14, 10, 14, 10);
    vg->setHorizontalSpacing(14);
    vg->setVerticalSpacing(8);
    // Reused for both chips: each rowFrame() call points it at the new frame's row, so a chip must
    // be filled before the next one is made.
    QHBoxLayout* row = nullptr;
    QFrame* ascChip = Parts::rowFrame({QStringLiteral("methodChip")}, 6, &row);
    row->addWidget(Parts::ascendantGlyph());
    row->addWidget(Parts::localized({}, QStringLiteral("NvString.Marriage.Ref.Ascendant")));
    vg->addWidget(ascChip, 0, 0, Qt::AlignLeft);
    QFrame* moonChip = Parts::rowFrame({QStringLiteral("methodChip")}, 6, &row);
    row->addWidget(Parts::chipIcon(QStringLiteral("NvIconMoon")));
    row->addWidget(Parts::localized({}, QStringLiteral("NvString.PlanetFull.Moon")));
    vg->addWidget(moonChip, 1, 0, Qt::AlignLeft);
    vg->addWidget(
        Parts::localized({QStringLiteral("fieldLabel")}, QStringLiteral("NvString.Marriage.Dosha.Cancelled")),
        2, 0);
    // Pointers to the members, so one loop can create all three labels. The order has to match the
    // captions set above: ascendant in row 0, Moon in row 1, cancellation in row 2, because the
    // loop index is also the grid row.
    QLabel** vishaValues[] = {&m_vishaLagna, &m_vishaMoon, &m_vishaCancellation};
    for (int i = 0; i < 3; ++i) {
        *vishaValues[i] = Parts::label({QStringLiteral("fieldValue")});
        (*vishaValues[i])->setWordWrap(true);
        vg->addWidget(*vishaValues[i], i, 1);
    }
    m_vishaLagna->setObjectName(QStringLiteral("VishaLagna"));
    vg->setColumnStretch(1, 1);
    lv->addWidget(titledPanel(QStringLiteral("NvString.Marriage.VishaKanya.Title"), vishaBody));
    lv->addStretch();
    grid->addWidget(left, 0, 0, Qt::AlignTop);

    auto* right = new QWidget;
    auto* rv = vbox(right, 12);
    for (int i = 0; i < 2; ++i) {
        auto* head = new QWidget;
        auto* hh = hbox(head, 8);
        hh->addWidget(Parts::roleBadge(i == 0 ? QStringLiteral("NvString.Marriage.GirlShort")
                                              : QStringLiteral("NvString.Marriage.BoyShort")));
        hh->addWidget(Parts::localized({QStringLiteral("kutaName")},
                                       QStringLiteral("NvString.Marriage.Dosha.Cancelled")));
        hh->addStretch();
        auto* lines = new QWidget;
        // The cancellation texts go into this layout, which is emptied and refilled for each
        // result. The index is 0 for the girl and 1 for the boy, as everywhere in this view.
        m_cancellationLines[i] = vbox(lines, 0, QMargins(14, 10, 14, 10));
        QFrame* panel = mainPanel();
        panel->setObjectName(i == 0 ? QStringLiteral("GirlCancellations")
                                    : QStringLiteral("BoyCancellations"));
        auto* pv = vbox(panel, 0, QMargins(1, 1, 1, 1));
        pv->addWidget(panelHead(head));
        pv->addWidget(lines);
        m_cancellationPanels[i] = panel;
        // Hidden explicitly, so it does not appear with the page; buildKujaTable() shows it only
        // for a person who has cancellations.
        panel->hide();
        rv->addWidget(panel);
    }
    rv->addStretch();
    grid->addWidget(right, 0, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return scroller(content);
}

// ---- Planets & Dasa, Sudarshana Chakra, Bhava Analysis ----

QFrame* MarriageWorkspaceView::buildPlanetsPanel(PlanetsPanel& panel) {
    // Returns one person's panel with two empty slots, one for the planet rows and one for the
    // dasa periods. Both slots are layouts whose content buildPlanetRows() throws away and
    // replaces, while name, rule and caption stay.
    QFrame* frame = mainPanel();
    auto* v = vbox(frame, 10, QMargins(12, 12, 12, 12));
    panel.name = Parts::label({QStringLiteral("panelTitle")});
    v->addWidget(panel.name);
    panel.planetSlot = new QVBoxLayout;
    panel.planetSlot->setContentsMargins(0, 0, 0, 0);
    v->addLayout(panel.planetSlot);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    ThemeBind::background(rule, QStringLiteral("NvSubtleBorderBrush"));
    rule->setFixedHeight(1);
    v->addWidget(rule);
    v->addWidget(
        Parts::localized({QStringLiteral("semibold")}, QStringLiteral("NvString.Print.Page.VimsottariDasa")));
    panel.dasaSlot = new QVBoxLayout;
    panel.dasaSlot->setContentsMargins(0, 0, 0, 0);
    v->addLayout(panel.dasaSlot);
    v->addStretch();
    return frame;
}

QWidget* MarriageWorkspaceView::buildPlanetsTab() {
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(4, 4, 4, 8);
    grid->setHorizontalSpacing(14);
    QFrame* girl = buildPlanetsPanel(m_planets[0]);
    QFrame* boy = buildPlanetsPanel(m_planets[1]);
    girl->setObjectName(QStringLiteral("GirlPlanets"));
    boy->setObjectName(QStringLiteral("BoyPlanets"));
    // Aligned to the top so a panel with fewer rows keeps its own height instead of being drawn
    // out to that of its neighbour.
    grid->addWidget(girl, 0, 0, Qt::AlignTop);
    grid->addWidget(boy, 0, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return scroller(content);
}

QWidget* MarriageWorkspaceView::buildChakraTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(8, 8, 8, 8);
    m_chakra = new DualSudarshanaChakraControl;
    m_chakra->setObjectName(QStringLiteral("DualChakra"));
    grid->addWidget(m_chakra, 0, 0);
    // The legend has a fixed width and the wheel's column has the only stretch, so the width
    // gained by a larger window goes to the wheel.
    QFrame* legendPanel = mainPanel();
    legendPanel->setFixedWidth(260);
    auto* v = vbox(legendPanel, 8, QMargins(14, 14, 14, 14));
    v->addWidget(
        Parts::localized({QStringLiteral("panelTitle")}, QStringLiteral("NvString.Book.Sudarshana")));
    for (const QString& key : {QStringLiteral("NvString.Marriage.Chakra.OuterRings"),
                               QStringLiteral("NvString.Marriage.Chakra.InnerRings")}) {
        QLabel* line = Parts::localized({QStringLiteral("legendLine")}, key);
        line->setObjectName(QStringLiteral("ChakraLegendLine"));
        line->setWordWrap(true);
        v->addWidget(line);
    }
    grid->addWidget(legendPanel, 0, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    return page;
}

QWidget* MarriageWorkspaceView::buildBhavaTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(14);
    // `box` is a reference to the member pointer, so the text field made here is stored there
    // directly. showResult() writes to both fields later.
    const auto column = [&](int index, const char* titleKey, QPlainTextEdit*& box) {
        QFrame* panel = mainPanel();
        auto* v = vbox(panel, 8, QMargins(12, 12, 12, 12));
        // The titles name their houses at length: they wrap rather than widen the module past its window.
        QLabel* title = Parts::localized({QStringLiteral("panelTitle")}, QString::fromLatin1(titleKey));
        title->setWordWrap(true);
        v->addWidget(title);
        box = new QPlainTextEdit;
        box->setReadOnly(true);
        box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        v->addWidget(box, 1);
        grid->addWidget(panel, 0, index);
        grid->setColumnStretch(index, 1);
    };
    column(0, "NvString.Marriage.Analysis.MarriageTitle", m_marriageNarrative);
    column(1, "NvString.Marriage.Analysis.ChildrenTitle", m_childrenNarrative);
    m_marriageNarrative->setObjectName(QStringLiteral("MarriageNarrative"));
    m_childrenNarrative->setObjectName(QStringLiteral("ChildrenNarrative"));
    return page;
}

// ---- following the view model ----

void MarriageWorkspaceView::showNames() {
    // Each name appears on the person's card and above the planet rows. The kuja table has its own
    // copies, which are renewed when that table is rebuilt.
    m_girl.name->setText(m_vm->girlName());
    m_boy.name->setText(m_vm->boyName());
    m_planets[0].name->setText(m_vm->girlName());
    m_planets[1].name->setText(m_vm->boyName());
}

// Sets check marks and layer together from one flag, so they cannot disagree. setChecked() does
// not emit clicked, so this does not run the commands again.
void MarriageWorkspaceView::showLayers() {
    const auto show = [](PersonCard& card, bool details) {
        card.chart->setChecked(!details);
        card.details->setChecked(details);
        card.layers->setCurrentIndex(details ? 1 : 0);
    };
    show(m_girl, m_vm->isGirlDetailsShown());
    show(m_boy, m_vm->isBoyDetailsShown());
}

void MarriageWorkspaceView::showHouses() {
    m_girl.chartControl->setHouses(m_vm->girlHouses());
    m_girl.chartControl->setFirstSignNumber(m_vm->girlFirstSign());
    m_boy.chartControl->setHouses(m_vm->boyHouses());
    m_boy.chartControl->setFirstSignNumber(m_vm->boyFirstSign());
    // Runs directly rather than queued, so the page is already arranged for the new charts when
    // this returns.
    fitCharts();
}

// Each chart keeps the side its bodies read at (it holds it as its least size). The two cards stand side
// by side, for the charts are compared, with the summary beside them where the page is wide enough, else
// below them; only where even two cards do not fit across do they stand one over the other. The upper row
// grows past its usual 400 when the charts need it, and the kuta tabs keep the room their filter bar and a
// few rows need: where the page is too low for both, it scrolls, and the tabs then take a whole view, so the
// table reads in full once scrolled to.
void MarriageWorkspaceView::fitCharts() {
    // The page can only be measured once its scroll area exists. The panels, the summary's scroll
    // area and the filter bar are used below without a check and must have been built as well.
    if (!m_matchingScroll)
        return;
    const int gap = static_cast<QGridLayout*>(m_upperRow->layout())->horizontalSpacing();
    // Takes the larger width and the larger height of the two, each on its own, so both cards are
    // planned at one size and the charts come out alike.
    const QSize card = m_girl.panel->minimumSizeHint().expandedTo(m_boy.panel->minimumSizeHint());
    // The summary beside the cards asks for the width its texts need; below them, for the height its texts
    // need at the row's width, so that it shows whole without a scroll bar of its own.
    const int summaryWidth = m_summaryPanel->sizeHint().width();
    const QMargins frame = m_summaryPanel->layout()->contentsMargins();
    // The height of the summary panel without its body: its frame margins and the title head,
    // which titledPanel() put in first place.
    const int summaryHead = frame.top() + frame.bottom() + m_summaryPanel->layout()->itemAt(0)->sizeHint().height();
    const QWidget* summaryContent = m_summaryScroll->widget();
    // Wrapped text grows taller as it gets narrower, so the height is asked for the width inside
    // the frame. The floor of 1 keeps a very small page from asking for a width of zero or less.
    const auto summaryBody = [&](int width) {
        const int inner = std::max(1, width - frame.left() - frame.right());
        return summaryContent->hasHeightForWidth() ? summaryContent->heightForWidth(inner)
                                                   : summaryContent->sizeHint().height();
    };
    // The result of one trial at a given width. It is computed without touching a widget, so a
    // second trial can replace the first before anything moves. A summaryBody of 0 means the
    // summary stands beside the cards and may scroll within itself.
    struct Plan {
        UpperRowShape shape = UpperRowShape::Row;
        int summaryBody = 0;
        int height = 0;
        int subTabs = 0;
    };
    // With cards of 300 by 320, a summary 260 wide and a gap of 8, a single row needs 2 × 300 +
    // 260 + 16 = 876 and the pair alone 608. A page 900 wide thus gets the row at height 320, one
    // 700 wide the pair over the summary, and one 500 wide the stack.
    const auto plan = [&](int width) {
        Plan p;
        if (width >= 2 * card.width() + summaryWidth + 2 * gap) {
            p.height = card.height();
        } else if (width >= 2 * card.width() + gap) {
            p.shape = UpperRowShape::PairOverSummary;
            p.summaryBody = summaryBody(width);
            p.height = card.height() + gap + summaryHead + p.summaryBody;
        } else {
            p.shape = UpperRowShape::Stacked;
            // On a page narrower than a card the column is still as wide as the card and the page
            // scrolls sideways, so the summary's texts are measured at the card's width.
            p.summaryBody = summaryBody(std::max(width, card.width()));
            // Two cards, each followed by a gap, then the summary: with cards 320 high, a gap of
            // 8, a head of 40 and a body of 180 this is 2 × 328 + 220 = 876.
            p.height = 2 * (card.height() + gap) + summaryHead + p.summaryBody;
        }
        // The same floors the two parts were given when they were built, so small contents cannot
        // shrink them further.
        p.height = std::max(240, p.height);
        p.subTabs = std::max(160, subTabsLeast(width));
        return p;
    };
    // The viewport's size as it would be without scroll bars. The current size would change as
    // soon as the bar appears, and the plan could then flip back and forth between two shapes.
    const QSize view = m_matchingScroll->maximumViewportSize();
    Plan p = plan(view.width());
    const bool scrolls = p.height + m_splitter->handleWidth() + p.subTabs > view.height();
    // The scroll bar takes width, so the page is planned again for what is left. With the numbers
    // above, a view 880 wide fits the row (876), but a bar of 12 leaves 868 and the summary moves
    // below the cards.
    if (scrolls)
        p = plan(view.width() - m_matchingScroll->verticalScrollBar()->sizeHint().width());
    placeUpperRow(p.shape);
    // Below the cards the summary gets its full height and needs no scroll bar. In the Row shape
    // the value is 0, which also takes back the height set for an earlier shape.
    m_summaryScroll->setMinimumHeight(p.summaryBody);
    m_summaryPanel->setMinimumWidth(p.shape == UpperRowShape::Row ? summaryWidth : 0);
    m_upperRow->setMinimumHeight(p.height);
    // Leaves the splitter room to enlarge the upper row up to 400, or fixes it at the planned
    // height when the charts already need more than that.
    m_upperRow->setMaximumHeight(std::max(400, p.height));
    // The decision to scroll is the one from the first plan. When the page scrolls, the sub-tabs
    // get at least the height of the view; otherwise just their least height, and the splitter
    // shares out the rest.
    m_subTabs->setMinimumHeight(scrolls ? std::max(p.subTabs, view.height()) : p.subTabs);
}

// The tab bar, the filter bar at the page's width and room for a kuta card under it.
int MarriageWorkspaceView::subTabsLeast(int width) const {
    // The filter bar wraps, so it is taller on a narrow page. With a tab bar of 36 and a filter
    // bar of 50 the result is 36 + 50 + 140 = 226; if the filters wrap to a bar of 94 it is 270.
    const int bar = m_filterBar->hasHeightForWidth() ? m_filterBar->heightForWidth(width)
                                                     : m_filterBar->sizeHint().height();
    return m_subTabs->tabBar()->sizeHint().height() + bar + 140;
}

// Refreshes everything that depends on the calculated result. The kuta cards and the chart houses
// are not among it: they have signals of their own.
void MarriageWorkspaceView::showResult() {
    // Shows the kuta columns again if a change of the cards has hidden them. Without a suspension
    // it does nothing, so it does not matter whether the cards or the result were signalled first.
    endCardChanges();
    m_girl.detailsWidget->setDetails(m_vm->girlDetails());
    m_boy.detailsWidget->setDetails(m_vm->boyDetails());
    showSummary();
    showKuja();
    showPlanets();
    m_chakra->setGirlChartData(m_vm->girlChartDto());
    m_chakra->setBoyChartData(m_vm->boyChartDto());
    const auto& report = m_vm->analysisReport();
    // Set as plain text, so characters that look like markup appear as they are. Without a report
    // both fields are emptied, and no narrative of an earlier pair remains.
    m_marriageNarrative->setPlainText(report ? textOf(report->fullMarriageNarrative) : QString());
    m_childrenNarrative->setPlainText(report ? textOf(report->fullChildrenNarrative) : QString());
}

// Fills the score and verdict labels, with empty text for whatever is missing: the result, its
// summary or a single score. Changed texts can alter the height of the panel, which reaches
// fitCharts() through the layout request the event filter watches.
void MarriageWorkspaceView::showSummary() {
    const auto& kuta = m_vm->kutaResult();
    const std::optional<KutaSummaryReportDto> summary = kuta ? kuta->summary : std::nullopt;
    // Looks a score up by tradition (0 Sri Lankan, 1 Indian) and set (0 for all 20, 1 for the ten,
    // 2 for the eight). score(1, 2), for example, reads in8. The table holds pointers into
    // `summary`, so it is formed only after the check that there is one.
    const auto score = [&](int tradition, int set) -> std::optional<KutaSummaryScoreDto> {
        if (!summary)
            return std::nullopt;
        const std::optional<KutaSummaryScoreDto>* scores[2][3] = {
            {&summary->sl20, &summary->sl10, &summary->sl8}, {&summary->in20, &summary->in10, &summary->in8}};
        return *scores[tradition][set];
    };
    for (int i = 0; i < 2; ++i) {
        const auto visi = score(i, 0);
        m_visi[i].value->setText(visi ? percentText(visi->percentage) : QString());
        m_visi[i].counts->setText(visi ? countsText(visi->good, visi->neutral, visi->bad) : QString());
        const auto dasa = score(i, 1);
        m_dasa[i]->setText(dasa ? percentText(dasa->percentage) : QString());
        // The eight-kuta score is shown as points, so this uses `value`, where the other two
        // blocks use `percentage`.
        const auto ashta = score(i, 2);
        m_ashta[i]->setText(ashta ? ashtakutaText(ashta->value) : QString());
    }
    const auto& kuja = m_vm->kujaDoshaResult();
    m_summaryKuja->setText(kuja ? textOf(kuja->compatibilityText) : QString());
    const auto& visha = m_vm->vishaKanyaResult();
    m_summaryVisha->setText(visha ? textOf(visha->fromLagnaStatusText) : QString());
}

// Writes the fixed labels at once, since that is cheap, and leaves the rows for when they are
// seen. Called for a new result and also for new names, which the table's header shows.
void MarriageWorkspaceView::showKuja() {
    const auto& kuja = m_vm->kujaDoshaResult();
    m_kujaCompatibility->setText(kuja ? textOf(kuja->compatibilityText) : QString());
    const auto& visha = m_vm->vishaKanyaResult();
    m_vishaLagna->setText(visha ? textOf(visha->fromLagnaStatusText) : QString());
    m_vishaMoon->setText(visha ? textOf(visha->fromMoonStatusText) : QString());
    m_vishaCancellation->setText(visha ? textOf(visha->cancellationText) : QString());

    // The reference rows and the cancellation lines are built when their sub-tab shows.
    m_kujaStale = true;
    // A hidden page is left alone; the event filter finds the flag when the page is shown. While
    // the constructor runs the page is not visible yet, so the first table is also built on first
    // showing.
    if (m_kujaPage->isVisible())
        buildKujaTable();
}

// Builds the table anew from the model and refills the cancellation panels. It may run at any time
// after the page is built, also without a result: then the header stands alone if there are no
// rows, and both cancellation panels are hidden.
void MarriageWorkspaceView::buildKujaTable() {
    m_kujaStale = false;
    // Header and rows share one grid, so the reference column is as wide as its widest label. The table is
    // filled before it joins the shown page, so it shows whole and laid out at once.
    delete m_kujaTable;
    // Deleting the old table above also took it out of the slot, and on the first run there was
    // none, which delete accepts. The new table is therefore the slot's only item.
    m_kujaTable = new QWidget;
    m_kujaTable->setObjectName(QStringLiteral("KujaTable"));
    auto* grid = new QGridLayout(m_kujaTable);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(0);
    grid->addWidget(
        Parts::localized({QStringLiteral("fieldLabel")}, QStringLiteral("NvString.Marriage.Kuja.MarsFrom")),
        0, 0);
    const auto name = [&](const QString& text, int column) {
        auto* label = new ElidedLabel;
        label->setTextFormat(Qt::PlainText);
        StyleClasses::set(label, {QStringLiteral("fieldValue")});
        // The name's own width is ignored, so a long name is elided in its column rather than
        // widening the table; the two name columns then share the width by their equal stretch.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setText(text);
        grid->addWidget(label, 0, column);
        return label;
    };
    m_kujaGirlName = name(m_vm->girlName(), 1);
    m_kujaBoyName = name(m_vm->boyName(), 2);
    grid->setRowMinimumHeight(0, 28);

    // Row 0 holds the header, so the references start at 1.
    int r = 1;
    for (const KujaDoshaReferenceRowDto& row : m_vm->kujaDoshaRows()) {
        auto* line = new QFrame;
        StyleClasses::set(line, {QStringLiteral("summaryRow")});
        // An empty frame across all three columns that draws the separating line on its upper
        // edge. It is added before the cells that share its row, so it lies beneath them.
        grid->addWidget(line, r, 0, 1, 3);
        QHBoxLayout* chipRow = nullptr;
        QFrame* chip = Parts::rowFrame({QStringLiteral("methodChip")}, 6, &chipRow);
        chip->setObjectName(QStringLiteral("KujaReferenceChip"));
        // The marks come before the text in the chip. A reference that is none of the three shows
        // its text alone.
        if (row.isAscendant())
            chipRow->addWidget(Parts::ascendantGlyph());
        if (row.isMoon())
            chipRow->addWidget(Parts::chipIcon(QStringLiteral("NvIconMoon")));
        if (row.isVenus())
            chipRow->addWidget(Parts::chipIcon(QStringLiteral("NvIconVenus")));
        chipRow->addWidget(Parts::label({}, row.referenceText));
        grid->addWidget(chip, r, 0, Qt::AlignLeft | Qt::AlignVCenter);
        QFrame* girl = Parts::pill(row.girlText);
        // Only the two middle levels are used here: no dosha counts as good and a dosha as bad. If
        // neither flag is set, the pill stays neutral.
        Parts::setPillLevel(girl, false, row.girlNone(), row.girlPresent(), false);
        grid->addWidget(girl, r, 1, Qt::AlignLeft | Qt::AlignVCenter);
        QFrame* boy = Parts::pill(row.boyText);
        Parts::setPillLevel(boy, false, row.boyNone(), row.boyPresent(), false);
        grid->addWidget(boy, r, 2, Qt::AlignLeft | Qt::AlignVCenter);
        grid->setRowMinimumHeight(r, 52);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    m_kujaTableSlot->addWidget(m_kujaTable);
    // A layout shows a widget added to a visible page only on a later turn of the event loop.
    // Showing it here makes the table appear in the same step in which the old one went.
    m_kujaTable->show();

    const auto& kuja = m_vm->kujaDoshaResult();
    // Both entries are empty when there is no result, so the loop below needs no separate case for
    // that.
    const std::optional<KujaDoshaPersonResultDto> persons[2] = {kuja ? kuja->girl : std::nullopt,
                                                                kuja ? kuja->boy : std::nullopt};
    for (int i = 0; i < 2; ++i) {
        // Emptied before the check, so the lines of an earlier result are gone even when the panel
        // is now hidden.
        clearLayout(m_cancellationLines[i]);
        // The list of explanations is dereferenced below without a test of its own; this check has
        // to come first. An explanation without text gives an empty line.
        const bool shown = persons[i] && persons[i]->hasCancellations();
        m_cancellationPanels[i]->setVisible(shown);
        if (!shown)
            continue;
        for (const std::optional<QString>& text : *persons[i]->cancellationExplanations) {
            QLabel* line = Parts::label({}, textOf(text));
            line->setWordWrap(true);
            line->setContentsMargins(0, 3, 0, 3);
            ThemeBind::text(line, QStringLiteral("NvFontSizeDense"), QStringLiteral("NvTextPrimaryBrush"));
            m_cancellationLines[i]->addWidget(line);
            line->show();
        }
    }
}

// Works like the kuja rows: marks both persons' rows as stale and builds them at once only if the
// page can be seen. Several results that arrive while another tab is open thus cost a single
// build.
void MarriageWorkspaceView::showPlanets() {
    m_planetsStale = true;
    if (m_planetsPage->isVisible())
        buildPlanetRows();
}

// The flag covers both persons, so it is cleared here and not in the overload that builds one of
// them.
void MarriageWorkspaceView::buildPlanetRows() {
    m_planetsStale = false;
    buildPlanetRows(true);
    buildPlanetRows(false);
}

// Replaces one person's planet grid and dasa grid. Without a result the planet grid stays empty,
// but it is still created, so the slots hold the same widgets in either case.
void MarriageWorkspaceView::buildPlanetRows(bool girl) {
    PlanetsPanel& panel = m_planets[girl ? 0 : 1];
    // The slots are emptied first; otherwise the new grids would be added below the old ones.
    clearLayout(panel.planetSlot);
    clearLayout(panel.dasaSlot);
    const auto& result = girl ? m_vm->girlResult() : m_vm->boyResult();

    // One grid per person, so every row of that person lines up column by column.
    auto* planets = new QWidget;
    planets->setObjectName(QStringLiteral("PlanetRows"));
    auto* pg = new QGridLayout(planets);
    pg->setContentsMargins(0, 0, 0, 0);
    pg->setHorizontalSpacing(6);
    pg->setVerticalSpacing(4);
    // Least widths for planet, sign, longitude and nakshatra. They are the same for both persons,
    // so the two panels line up with each other unless a text needs more. The fifth column, the
    // status, takes the remaining width.
    const int planetMinimum[] = {70, 85, 95, 85};
    for (int c = 0; c < 4; ++c)
        pg->setColumnMinimumWidth(c, planetMinimum[c]);
    pg->setColumnStretch(4, 1);
    // Collects the widest first word of all statuses. It is applied after the loop, because the
    // column has one least width for all rows.
    int statusLeast = 0;
    if (result && result->gridRows) {
        int r = 0;
        for (const TathKalaGridRowDto& wire : *result->gridRows) {
            const TathKalaGridRowDto row = PlanetRowNames::shown(wire);
            pg->addWidget(Parts::label({QStringLiteral("semibold")}, textOf(row.planet)), r, 0);
            pg->addWidget(Parts::label({}, textOf(row.sign)), r, 1);
            pg->addWidget(Parts::label({}, textOf(row.longitude)), r, 2);
            pg->addWidget(Parts::label({}, textOf(row.nakshatra)), r, 3);
            auto* status = new ElidedLabel;
            status->setObjectName(QStringLiteral("PlanetStatus"));
            status->setTextFormat(Qt::PlainText);
            // Gives the label no width of its own to ask for, so a long status cannot widen the
            // page. The column's least width set below is then what keeps it readable.
            status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            status->setText(textOf(row.status));
            // A long status gives way with an ellipsis, but never before its first word, so a narrow
            // window cannot cut "Own" to "O…".
            status->ensurePolished();
            // Empty parts are skipped, so a leading space does not yield an empty word. For "Own
            // House" the column is kept at least as wide as "Own" plus 2 pixels; an empty status
            // asks for 2.
            const QString firstWord =
                status->text().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
            statusLeast = std::max(statusLeast, status->fontMetrics().horizontalAdvance(firstWord) + 2);
            pg->addWidget(status, r, 4);
            ++r;
        }
    }
    pg->setColumnMinimumWidth(4, statusLeast);
    panel.planetSlot->addWidget(planets);
    // Shown directly for the same reason as the kuja table: the layout alone would do it only on a
    // later turn of the event loop.
    planets->show();

    auto* dasa = new QWidget;
    dasa->setObjectName(QStringLiteral("DasaRows"));
    auto* dg = new QGridLayout(dasa);
    dg->setContentsMargins(0, 0, 0, 0);
    dg->setHorizontalSpacing(12);
    dg->setVerticalSpacing(4);
    dg->setColumnMinimumWidth(0, 80);
    dg->setColumnStretch(1, 1);
    dg->setColumnStretch(2, 1);
    int r = 0;
    // One row per period, in the order the model gives them. A period without a name is passed on
    // as empty text, and its dates still appear.
    for (const DasaPeriodDto& period : girl ? m_vm->girlDasaPeriods() : m_vm->boyDasaPeriods()) {
        dg->addWidget(
            Parts::label({QStringLiteral("semibold")}, DasaNames::shortName(period.name.value_or(QString()))), r,
            0);
        dg->addWidget(Parts::label({}, dasaDateText(period.startDate)), r, 1);
        dg->addWidget(Parts::label({}, dasaDateText(period.endDate)), r, 2);
        ++r;
    }
    panel.dasaSlot->addWidget(dasa);
    dasa->show();
}

// Serves several watched widgets: the viewport, the sub-tab bar, the summary's content, the filter
// bar and the two pages built on demand. Except for the wheel, the events are only observed and go
// on to their widgets.
bool MarriageWorkspaceView::eventFilter(QObject* watched, QEvent* event) {
    // Does not return, so the viewport still handles the event itself. The fit runs at once, as
    // the page would otherwise be seen for a moment in its former arrangement.
    if (m_matchingScroll && watched == m_matchingScroll->viewport() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        fitCharts();
    if (event->type() == QEvent::Wheel && m_subTabs && watched == m_subTabs->tabBar()) {
        // The event is handed to the scroll bar, and returning true keeps the tab bar from acting
        // on it as well.
        QApplication::sendEvent(m_matchingScroll->verticalScrollBar(), event);
        return true;
    }
    // These two ask for a new layout when a text or its wrapping changes. The fit is queued rather
    // than run here, because their layouts have not yet dealt with the request.
    if (event->type() == QEvent::LayoutRequest && m_summaryScroll &&
        (watched == m_summaryScroll->widget() || watched == m_filterBar))
        scheduleFit();
    // The build functions clear the flags, so showing a page again without a new result keeps its
    // rows as they are.
    if (event->type() == QEvent::Show) {
        if (watched == m_kujaPage && m_kujaStale)
            buildKujaTable();
        if (watched == m_planetsPage && m_planetsStale)
            buildPlanetRows();
    }
    return QWidget::eventFilter(watched, event);
}

// Hides the kuta columns until endCardChanges(). Calls may overlap: if the columns are already
// hidden, the second call returns and the first suspension stays in force. On a page that cannot
// be seen there is no repainting to save, so nothing is suspended.
void MarriageWorkspaceView::beginCardChanges() {
    if (m_familyContent->isHidden() || !m_familyContent->isVisible())
        return;
    // Remembers that this view hid the columns. endCardChanges() relies on it to tell its own
    // hiding from a page that simply is not open.
    m_cardsSuspended = true;
    m_familyContent->hide();
    // Whatever path changed the cards, they show again once control is back in the event loop.
    QMetaObject::invokeMethod(this, &MarriageWorkspaceView::endCardChanges, Qt::QueuedConnection);
}

// May be called more than once for one suspension: by the property signal, by showResult() and by
// the queued call. The first one shows the columns and the later ones return.
void MarriageWorkspaceView::endCardChanges() {
    if (!m_cardsSuspended)
        return;
    m_cardsSuspended = false;
    m_familyContent->show();
}

// Replaces all cards with one per family of the model. It only begins the suspension; the columns
// return through the property signal, a following result or the queued call, so several changes in
// a row still lead to one layout.
void MarriageWorkspaceView::showFamilies() {
    beginCardChanges();
    // Deleting a card also takes it out of its column's layout, so the columns are empty before
    // the new cards come. The list is cleared after the loop, before anyone can read the dangling
    // pointers.
    for (KutaFamilyCard* card : std::as_const(m_cards))
        delete card;
    m_cards.clear();
    const QList<KutaFamilyViewModel*>* columns[2] = {&m_vm->kutaFamiliesCol1(), &m_vm->kutaFamiliesCol2()};
    for (int i = 0; i < 2; ++i)
        for (KutaFamilyViewModel* family : *columns[i]) {
            // The card is created as a child of the column's box, where it will stay, so it is not
            // moved and styled a second time when it joins the layout. It is bound to the family
            // it displays, in the order of the model's list.
            auto* card = new KutaFamilyCard(family, m_familyColumns[i]->parentWidget());
            m_familyColumns[i]->addWidget(card);
            m_cards << card;
        }
}

// Writes the model's flags to all five radios. Exclusivity is switched off on them, so both the
// newly chosen and the formerly chosen radio have to be set here. setChecked() emits no click, so
// no command runs in return.
void MarriageWorkspaceView::showFilters() {
    m_traditionBoth->setChecked(m_vm->isTraditionBoth());
    m_traditionSl->setChecked(m_vm->isTraditionSriLankan());
    m_traditionIn->setChecked(m_vm->isTraditionIndian());
    m_defaultsOnly->setChecked(!m_vm->showAllVariants());
    m_allVariants->setChecked(m_vm->showAllVariants());
}

} // namespace nv::ui
