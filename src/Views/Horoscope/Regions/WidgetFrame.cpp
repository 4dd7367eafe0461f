/*
 * Builds the common shell of a dashboard widget: a bordered column, with helpers for its head
 * band, table, chart, context menu and double clicks. Parts join m_column in call order, except
 * the head band, which goes in at the top. The menu is lazy: offerWidgetMenu() stores a filling,
 * and widgetMenu() creates the QMenu and runs that filling when first asked. For content, rebind()
 * ties a model's connections to a disposable object, and showTexts() hands the row model a
 * function that answers for each cell. onDoubleTap() belongs last, since it watches only the
 * widgets that exist by then.
 */
#include "Views/Horoscope/Regions/WidgetFrame.h"

#include "Controls/Dashboard/MeasuredHeaderView.h"
#include "Controls/Dashboard/MeasuredItemDelegate.h"
#include "Controls/Dashboard/MeasuredTableView.h"
#include "Controls/Dashboard/ResizableTableColumns.h"
#include "Controls/Horoscope/NatalChartControl.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/LocalizedTableModel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

namespace nv::ui {

WidgetFrame::WidgetFrame(QWidget* parent)
    : QFrame(parent) {
    StyleClasses::set(this, {QStringLiteral("mainPanel")});
    m_column = new QVBoxLayout(this);
    // The 1-pixel border is the style's; the parts sit flush inside it.
    m_column->setContentsMargins(1, 1, 1, 1);
    m_column->setSpacing(0);
}

NatalChartControl* WidgetFrame::addChart(const QString& objectName) {
    auto* chart = new NatalChartControl;
    chart->setObjectName(objectName);
    auto* holder = new QVBoxLayout;
    holder->setContentsMargins(10, 10, 10, 10);
    holder->addWidget(chart);
    // Adding the holder to the column also makes the frame the parent of the chart, which was
    // created without one.
    m_column->addLayout(holder, 1);
    // The font list is read again at each theme. value(0) takes the first family and yields an
    // empty string if the list is empty, where at(0) would need an entry.
    ThemeBind::onEveryTheme(chart, [chart] {
        const QStringList families =
            UiThemeManager::resources().value(QStringLiteral("NvFontFamily")).toStringList();
        chart->setFontFamily(families.value(0));
    });
    // The layout caches its size hints, so they are dropped and worked out again before the frame
    // takes the new minimum from them.
    connect(chart, &NatalChartControl::readableSizeChanged, this, [this] {
        m_column->invalidate();
        m_column->activate();
        setMinimumSize(m_column->totalMinimumSize());
    });
    // Switched on after the connection above, so that a size change it announces already reaches
    // the frame's minimum.
    chart->setHoldsReadableSize(true);
    return chart;
}

// The band has no parent yet: it belongs to the caller until it is put into a layout.
WidgetFrame::HeadBand WidgetFrame::makeHeadBand(const QString& titleKey) {
    HeadBand head;
    head.band = new QFrame;
    StyleClasses::set(head.band, {QStringLiteral("panelHead")});
    head.row = new QHBoxLayout(head.band);
    head.row->setContentsMargins(0, 0, 0, 0);
    head.row->setSpacing(8);
    head.label = new ElidedLabel;
    StyleClasses::set(head.label, {QStringLiteral("panelHeadLabel")});
    head.label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A head reads whole: too long for the band's width, it takes a second line.
    head.label->setWrapsBeforeEliding(true);
    if (!titleKey.isEmpty())
        Bind::text(head.label, titleKey);
    head.row->addWidget(head.label, 1);
    return head;
}

WidgetFrame::HeadBand WidgetFrame::addHeadBand(const QString& titleKey) {
    HeadBand head = makeHeadBand(titleKey);
    // Index 0 puts the band above parts added earlier, so it may be made after the table or chart.
    m_column->insertWidget(0, head.band);
    return head;
}

QTableView* WidgetFrame::addTable(QAbstractItemModel* model, const QString& group, const QString& columns,
                                  ResizableTableColumns::Overflow overflow) {
    QTableView* table = makeTable(model, group, columns, overflow);
    m_column->addWidget(table, 1);
    return table;
}

QTableView* WidgetFrame::makeTable(QAbstractItemModel* model, const QString& group, const QString& columns,
                                   ResizableTableColumns::Overflow overflow) {
    // The frame is the parent from the start, so it owns the table even if the caller of
    // makeTable() has not placed it yet.
    auto* table = new MeasuredTableView(this);
    MeasuredHeaderView::install(table);
    MeasuredItemDelegate::install(table);
    StyleClasses::set(table, {QStringLiteral("denseText")});
    StyleClasses::set(table->horizontalHeader(), {QStringLiteral("tableHeader")});
    table->verticalHeader()->hide();
    // The table lays its headers out once it shows; a header shown by hand before then would size itself to
    // its headings at once, in the default font the window's style sheet replaces.
    table->setModel(model);
    table->setShowGrid(false);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // With Clip, columns that do not fit are not reachable by a scroll bar; with Grow the bar
    // appears as soon as they need it.
    table->setHorizontalScrollBarPolicy(overflow == ResizableTableColumns::Overflow::Grow ? Qt::ScrollBarAsNeeded
                                                                                          : Qt::ScrollBarAlwaysOff);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFrameShape(QFrame::NoFrame);
    ResizableTableColumns::registerTable(this, table, group, columns, overflow);
    return table;
}

void WidgetFrame::setSingleLineRows(QTableView* table, int rowHeight) {
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    table->horizontalHeader()->setMinimumHeight(rowHeight);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The minimum stops a row from being made lower than rowHeight, and the default gives new rows
    // exactly that height.
    table->verticalHeader()->setMinimumSectionSize(rowHeight);
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
}

// Connections made with the returned object as their context end when it is deleted here, so the
// caller need not disconnect them one by one. The rows are cleared only when there is no model;
// otherwise the caller fills them.
QObject* WidgetFrame::rebind(const QObject* model, LocalizedTableModel* rows) {
    delete m_binding;
    // Cleared before the early return, or the next call would delete the same object again.
    m_binding = nullptr;
    if (!model) {
        rows->replaceRows(0, {});
        return nullptr;
    }
    m_binding = new QObject(this);
    return m_binding;
}

void WidgetFrame::showTexts(LocalizedTableModel* rows, QList<QStringList> texts) {
    // Counted first, because the list is moved into the lambda below, which then owns it. Each row
    // must hold a cell for each column asked of it: at() does not tolerate a short row.
    const int count = int(texts.size());
    rows->replaceRows(count, [texts = std::move(texts)](int row, int column, int role) -> QVariant {
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        return texts.at(row).at(column);
    });
}

void WidgetFrame::offerWidgetMenu(std::function<void()> fill, QWidget* owner) {
    // Offered again (a new model), the menu takes the new filling; the right click opens it once.
    const bool offered = bool(m_fillMenu);
    m_fillMenu = std::move(fill);
    // The connection below is made once, and a later owner is ignored. The filling runs only when
    // the menu is made, so a replacement counts until then.
    if (offered)
        return;
    QWidget* target = owner ? owner : this;
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(target, &QWidget::customContextMenuRequested, this,
            [this, target](const QPoint& at) { widgetMenu()->popup(target->mapToGlobal(at)); });
}

QMenu* WidgetFrame::widgetMenu() {
    if (m_menu)
        return m_menu;
    m_menu = new QMenu(this);
    // Set before the filling, which asks for the menu again.
    if (m_fillMenu)
        m_fillMenu();
    return m_menu;
}

void WidgetFrame::addModeEntries(Command* command, std::initializer_list<ModeEntry> entries) {
    // If the menu does not exist yet, this call makes and fills it first, so these entries land
    // after those of the filling.
    QMenu* menu = widgetMenu();
    for (const ModeEntry& e : entries) {
        QAction* action = menu->addAction(QString());
        Bind::text(action, QString::fromLatin1(e.key));
        Bind::command(action, command, e.mode);
    }
}

QAction* WidgetFrame::addCopyEntry(Command* copy, bool separated) {
    QMenu* menu = widgetMenu();
    if (separated)
        menu->addSeparator();
    QAction* entry = menu->addAction(QString());
    Bind::text(entry, QStringLiteral("NvString.Main.Context.CopyToClipboard"));
    Bind::command(entry, copy);
    return entry;
}

void WidgetFrame::onDoubleTap(std::function<void()> handler) {
    m_doubleTap = std::move(handler);
    // A table takes its own double clicks, so every part is watched, not only the frame.
    installEventFilter(this);
    for (QWidget* part : findChildren<QWidget*>())
        part->installEventFilter(this);
}

// Events other than a double click, or any while no handler is set, go to the base class. The test
// of m_doubleTap matters because calling an empty std::function throws.
bool WidgetFrame::eventFilter(QObject* watched, QEvent* event) {
    // Taken here: a double click a part leaves unused goes on to its parents, each watched too.
    if (event->type() == QEvent::MouseButtonDblClick && m_doubleTap) {
        m_doubleTap();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace nv::ui
