#include "Controls/Dashboard/ResizableTableColumns.h"

#include "Views/Binding/StyleClasses.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

namespace nv::ui {

namespace {

bool g_splittersEnabled = false;

constexpr int splitterWidth = 8;

/// All lengths when every text is present and parses.
std::optional<QList<GridLength>> parseTexts(const QList<std::optional<QString>>& texts) {
    QList<GridLength> lengths;
    for (const auto& text : texts) {
        const auto length = text ? GridLength::parse(*text) : std::nullopt;
        if (!length)
            return std::nullopt;
        lengths << *length;
    }
    return lengths;
}

/// The drag handle on the boundary before a column: drags report the pointer's travel since the press.
class ColumnSplitter : public QFrame {
public:
    ColumnSplitter(int column, QWidget* parent)
        : QFrame(parent)
        , m_column(column) {
        StyleClasses::set(this, {QStringLiteral("tableColSplitter")});
        setAttribute(Qt::WA_StyledBackground, true);
        setAttribute(Qt::WA_Hover, true);
        setCursor(Qt::SplitHCursor);
        setFixedWidth(splitterWidth);
    }

    [[nodiscard]] int column() const { return m_column; }

    std::function<void(int column)> pressed;
    std::function<void(int column, double travel)> dragged;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return QFrame::mousePressEvent(event);
        m_pressX = event->globalPosition().x();
        m_dragging = true;
        if (pressed)
            pressed(m_column);
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!m_dragging || !(event->buttons() & Qt::LeftButton))
            return QFrame::mouseMoveEvent(event);
        if (dragged)
            dragged(m_column, event->globalPosition().x() - m_pressX);
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        m_dragging = false;
        event->accept();
    }

private:
    int m_column;
    double m_pressX = 0;
    bool m_dragging = false;
};

/// A drag keeps the column's unit: a star column's share grows with its width.
GridLength resized(const GridLength& length, double oldWidth, double newWidth) {
    if (length.unit == GridLength::Unit::Star && oldWidth > 0)
        return GridLength::star(length.value * newWidth / oldWidth);
    return GridLength::pixels(newWidth);
}

} // namespace

/// The widths of one table group of one widget, and the tables that show them. A child of the widget,
/// so it goes when the widget goes.
class TableColumnsController : public QObject {
    Q_OBJECT
public:
    TableColumnsController(const QString& group, QWidget* widget)
        : QObject(widget)
        , m_group(group) {}

    [[nodiscard]] const QString& group() const { return m_group; }
    [[nodiscard]] const std::optional<QList<GridLength>>& widths() const { return m_widths; }
    /// A growing table's fitting width, or none when `table` is not one of this controller's.
    [[nodiscard]] std::optional<int> fittingWidth(const QTableView* table) const {
        for (const Table& t : m_tables)
            if (t.view == table)
                return t.fitting;
        return std::nullopt;
    }

    void registerTable(QTableView* table, const QList<GridLength>& columns,
                       ResizableTableColumns::Overflow overflow) {
        if (!m_widths) {
            m_widths = columns;
            if (m_pending && m_pending->size() == columns.size())
                if (auto seeded = parseTexts(*m_pending))
                    m_widths = std::move(seeded);
            m_pending.reset();
        }
        if (std::any_of(m_tables.cbegin(), m_tables.cend(),
                        [table](const Table& t) { return t.view == table; }))
            return;
        Table entry{table,
                    int(columns.size()),
                    {},
                    table,
                    overflow != ResizableTableColumns::Overflow::Clip,
                    overflow == ResizableTableColumns::Overflow::GrowToHeadings};
        QHeaderView* header = table->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setStretchLastSection(false);
        header->setMinimumSectionSize(int(GridLength::minimumColumnWidth));
        if (g_splittersEnabled) {
            for (int c = 1; c < columns.size(); ++c) {
                auto* splitter = new ColumnSplitter(c, header);
                splitter->pressed = [this, table](int column) { beginDrag(table, column); };
                splitter->dragged = [this](int column, double travel) { drag(column, travel); };
                entry.splitters << splitter;
            }
        }
        m_tables << entry;
        table->viewport()->installEventFilter(this);
        header->installEventFilter(this);
        connect(header, &QHeaderView::sectionCountChanged, this, [this, table] { layout(table); });
        connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this, table] { placeSplitters(table); });
        if (entry.grow) {
            // New rows, a language's header texts or another text size change what the columns must hold.
            table->installEventFilter(this);
            if (QAbstractItemModel* model = table->model()) {
                const auto relayout = [this, table] {
                    measureAgain(table);
                    layoutSoon(table);
                };
                connect(model, &QAbstractItemModel::modelReset, this, relayout);
                connect(model, &QAbstractItemModel::rowsInserted, this, relayout);
                connect(model, &QAbstractItemModel::dataChanged, this, relayout);
                connect(model, &QAbstractItemModel::headerDataChanged, this, relayout);
            }
        }
        connect(table, &QObject::destroyed, this, [this](QObject* gone) {
            m_tables.removeIf([gone](const Table& t) { return t.object == gone || t.view.isNull(); });
        });
        layout(table);
    }

    /// Seeded texts: kept for the first table, or applied to the tables already there.
    void setWidthsFromTexts(const QList<std::optional<QString>>& texts) {
        if (!m_widths) {
            m_pending = texts;
            return;
        }
        if (texts.size() != m_widths->size())
            return;
        auto lengths = parseTexts(texts);
        if (!lengths)
            return;
        m_widths = std::move(lengths);
        layoutAll();
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::LayoutRequest)
            return QObject::event(event);
        layOutChanged();
        return true;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Resize || type == QEvent::Show || type == QEvent::FontChange ||
            type == QEvent::StyleChange) {
            for (const Table& t : std::as_const(m_tables)) {
                if (t.view && (watched == t.view->viewport() || watched == t.view->horizontalHeader() ||
                               watched == t.view)) {
                    // A new size or a show leaves the texts as they are; a font or style may change how wide
                    // they draw, though a theme's new sheet mostly changes only colours. A new sheet reaches
                    // the table, its header and its viewport, each twice and with their fonts set again:
                    // they are looked at once, after.
                    if (type == QEvent::FontChange || type == QEvent::StyleChange)
                        checkAfterStyleChange(t.view);
                    layout(t.view);
                    break;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Table {
        QPointer<QTableView> view;
        int columnCount = 0;
        QList<ColumnSplitter*> splitters;
        // The table as a plain object, for finding it while it is destroyed, when it is no longer a
        // QTableView and the guarded pointer must not be read as one.
        const QObject* object = nullptr;
        // Pixel columns widen to their content.
        bool grow = false;
        // Only the headings count as content; the cells wrap.
        bool headingsOnly = false;
        // The viewport width at which a growing table's texts all show whole; 0 until laid out.
        int fitting = 0;
        // A growing table's content widths by column, measured once until its texts or fonts change:
        // measuring every cell is most of a layout's cost, and a resize lays the table out many times.
        QList<double> measured;
        int measuredRows = 0;
        // What the measures were taken with, read cheaply: the fonts, each heading's width and each column's
        // first cell. A font or sheet change that leaves these as they were leaves every measure valid.
        struct Sample {
            QFont view;
            QFont header;
            QList<int> cells;
            bool operator==(const Sample&) const = default;
        };
        std::optional<Sample> measuredWith;
    };

    /// What the measures of `view` are taken with; with `measured`, the measures too, each heading's width
    /// serving both.
    static Table::Sample sample(const QTableView* view, bool headingsOnly,
                                QList<double>* measured = nullptr) {
        const QHeaderView* header = view->horizontalHeader();
        Table::Sample taken{view->font(), header->font(), {}};
        const QAbstractItemModel* model = view->model();
        const bool firstRow = !headingsOnly && model && model->rowCount() > 0;
        for (int c = 0; c < header->count(); ++c) {
            const int heading = header->sectionSizeHint(c);
            if (measured)
                *measured << contentWidth(view, c, headingsOnly, heading);
            taken.cells << heading;
            if (firstRow)
                taken.cells << view->sizeHintForIndex(model->index(0, c)).width();
        }
        return taken;
    }

    /// The width the widest header or cell text of column `i` needs, as the view and header draw it.
    static double contentWidth(const QTableView* view, int i, bool headingsOnly = false,
                               std::optional<int> heading = std::nullopt) {
        const double head = heading ? *heading : view->horizontalHeader()->sectionSizeHint(i);
        return headingsOnly
                   ? head
                   : std::max(head,
                              double(static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(i)));
    }

    int& fittingOf(const QTableView* view) {
        for (Table& t : m_tables)
            if (t.view == view)
                return t.fitting;
        static int none = 0;
        return none;
    }

    void measureAgain(const QTableView* view) {
        for (Table& t : m_tables)
            if (t.view == view) {
                t.measured.clear();
                t.measuredRows = 0;
                t.measuredWith.reset();
            }
    }

    /// True when the measures were thrown away.
    bool measureAgainIfDrawnWider(const QTableView* view) {
        for (Table& t : m_tables)
            if (t.view == view && !t.measured.isEmpty() && t.measuredWith != sample(view, t.headingsOnly)) {
                measureAgain(view);
                return true;
            }
        return false;
    }

    void checkAfterStyleChange(QTableView* view) {
        if (!m_styleChanged.contains(view))
            m_styleChanged << view;
        postLaidOut();
    }

    /// Measures and lays out `view` once the changes of this turn are made: a language change resets a
    /// table's headings and then every cell, rows arrive in steps, and each would measure every cell.
    void layoutSoon(QTableView* view) {
        if (!m_toLayOut.contains(view))
            m_toLayOut << view;
        postLaidOut();
    }

    // Before the window paints: the toolkit posts its paints at a lower priority. Posted as a layout request,
    // so that a switch which lays the window out before it returns lays the tables out with it.
    void postLaidOut() {
        if (m_layoutPosted)
            return;
        m_layoutPosted = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }

    // The view fits its header's height to new headings on a timer, after the switch that changed them has
    // been painted; fitted with the columns, the first paint shows the header and the rows where they stay.
    // A table not shown yet is fitted when it shows, its headings measured in its sheet.
    static void fitHeaderHeight(QTableView* view) {
        const QHeaderView* header = view->horizontalHeader();
        if (view->isVisible() && !header->isHidden() && header->sizeHint().height() != header->height())
            QMetaObject::invokeMethod(view, "updateGeometries", Qt::DirectConnection);
    }

    void layOutChanged() {
        m_layoutPosted = false;
        QList<QPointer<QTableView>> views = std::exchange(m_toLayOut, {});
        const qsizetype newTexts = views.size();
        for (const QPointer<QTableView>& view : std::exchange(m_styleChanged, {}))
            if (view && measureAgainIfDrawnWider(view) && !views.contains(view))
                views << view;
        for (qsizetype i = 0; i < views.size(); ++i) {
            QTableView* view = views.at(i);
            if (!view)
                continue;
            const int fitting = fittingOf(view);
            layout(view);
            if (i < newTexts)
                fitHeaderHeight(view);
            // A dashboard that read the old fitting width lays its slots out again.
            if (fittingOf(view) != fitting)
                view->updateGeometry();
        }
    }

    /// The content widths of a growing table's columns, from its measures, which are taken first when there
    /// are none; none while the table is hidden (the other lord level, a section not shown): it is measured
    /// when it shows.
    const QList<double>* measures(QTableView* view) {
        if (!view->isVisible())
            return nullptr;
        for (Table& t : m_tables) {
            if (t.view != view)
                continue;
            // Headings do not change with the rows in sight; asking which rows are in sight would fit rows
            // sized to their contents to the widths this layout is about to replace.
            if (t.headingsOnly) {
                if (t.measured.size() != view->horizontalHeader()->count()) {
                    t.measured.clear();
                    t.measuredWith = sample(view, true, &t.measured);
                }
                return &t.measured;
            }
            // The view measures the rows it shows: more rows in sight may be wider ones.
            const int last = view->rowAt(view->viewport()->height() - 1);
            const int shown = last < 0 ? view->model()->rowCount() : last + 1;
            if (t.measured.size() != view->horizontalHeader()->count() || shown > t.measuredRows) {
                t.measured.clear();
                t.measuredWith = sample(view, t.headingsOnly, &t.measured);
                t.measuredRows = shown;
            }
            return &t.measured;
        }
        return nullptr;
    }

    [[nodiscard]] const Table* find(const QTableView* view) const {
        for (const Table& t : m_tables)
            if (t.view == view)
                return &t;
        return nullptr;
    }

    void layoutAll() {
        for (const Table& t : std::as_const(m_tables))
            if (t.view)
                layout(t.view);
    }

    /// Pixel and automatic columns take their width (never below the minimum); star columns share
    /// what is left of the viewport by their shares.
    void layout(QTableView* view) {
        const Table* table = find(view);
        if (!table || !m_widths || m_widths->isEmpty() || m_widths->size() != table->columnCount)
            return;
        QHeaderView* header = view->horizontalHeader();
        const int count = std::min<int>(int(m_widths->size()), header->count());
        const double minimum = GridLength::minimumColumnWidth;
        // Looked up once for the whole layout, when a column first needs it: whether more rows came into
        // sight costs a search of the rows.
        std::optional<const QList<double>*> measured;
        const auto measuredWidth = [&](int i) {
            if (!measured)
                measured = measures(view);
            return *measured && i < (*measured)->size() ? (*measured)->at(i) : 0.0;
        };
        QList<double> sizes(count, 0);
        double fixed = 0;
        double shares = 0;
        for (int i = 0; i < count; ++i) {
            const GridLength& length = m_widths->at(i);
            switch (length.unit) {
            case GridLength::Unit::Pixel:
                sizes[i] = std::max(minimum, length.value);
                if (table->grow)
                    sizes[i] = std::max(sizes[i], measuredWidth(i));
                break;
            case GridLength::Unit::Auto:
                sizes[i] = std::max(minimum, contentWidth(view, i));
                break;
            case GridLength::Unit::Star:
                shares += length.value;
                continue;
            }
            fixed += sizes[i];
        }
        const double left = std::max(0.0, double(view->viewport()->width()) - fixed);
        // What each star column takes before rounding. A growing table's star column never cuts its text:
        // one whose share is narrower than its text takes the text's width (the style lays a text out a
        // pixel wider than the delegate measures it, which would end it in an ellipsis: two pixels to
        // spare), and the others share what it leaves; the table scrolls when the texts need more.
        QList<double> wanted(count, 0);
        QList<bool> held(count, false);
        double rest = left;
        double restShares = shares;
        double needed = 0;
        if (table->grow) {
            QList<double> need(count, 0);
            for (int i = 0; i < count; ++i)
                if (m_widths->at(i).unit == GridLength::Unit::Star) {
                    need[i] = std::max(minimum, std::ceil(measuredWidth(i)) + 2);
                    needed += need[i];
                }
            for (bool again = true; again && restShares > 0;) {
                again = false;
                for (int i = 0; i < count; ++i) {
                    if (m_widths->at(i).unit != GridLength::Unit::Star || held[i])
                        continue;
                    if (std::max(0.0, rest) * m_widths->at(i).value / restShares < need[i]) {
                        held[i] = true;
                        wanted[i] = need[i];
                        rest -= need[i];
                        restShares -= m_widths->at(i).value;
                        again = true;
                    }
                }
            }
        }
        fittingOf(view) = int(std::ceil(fixed + needed));
        for (int i = 0; i < count; ++i)
            if (m_widths->at(i).unit == GridLength::Unit::Star && !held[i])
                wanted[i] = std::max(
                    minimum, restShares > 0 ? std::max(0.0, rest) * m_widths->at(i).value / restShares : 0.0);
        // Star columns are rounded by their running total, so together they fill the space exactly
        // and no scroll bar appears for a pixel of rounding.
        double starTotal = 0;
        long starPixels = 0;
        for (int i = 0; i < count; ++i) {
            if (m_widths->at(i).unit != GridLength::Unit::Star)
                continue;
            starTotal += wanted[i];
            sizes[i] = double(std::lround(starTotal) - starPixels);
            starPixels += long(sizes[i]);
        }
        for (int i = 0; i < count; ++i)
            if (header->sectionSize(i) != int(std::lround(sizes[i])))
                header->resizeSection(i, int(std::lround(sizes[i])));
        placeSplitters(view);
    }

    void placeSplitters(QTableView* view) {
        const Table* table = find(view);
        if (!table)
            return;
        QHeaderView* header = view->horizontalHeader();
        for (ColumnSplitter* splitter : table->splitters) {
            const int x = header->viewport()->x() + header->sectionViewportPosition(splitter->column());
            // Straddles the boundary, half over each column.
            splitter->setGeometry(x - splitterWidth / 2, 0, splitterWidth, header->height());
            splitter->raise();
        }
    }

    void beginDrag(QTableView* view, int column) {
        if (!m_widths)
            return;
        const QHeaderView* header = view->horizontalHeader();
        m_dragStart = *m_widths;
        m_dragSizes = {double(header->sectionSize(column - 1)), double(header->sectionSize(column))};
    }

    void drag(int column, double travel) {
        if (!m_widths || m_dragStart.size() != m_widths->size() || column <= 0 || column >= m_widths->size())
            return;
        const auto [before, after] = m_dragSizes;
        const double minimum = GridLength::minimumColumnWidth;
        const double shift =
            std::clamp(travel, std::min(0.0, minimum - before), std::max(0.0, after - minimum));
        QList<GridLength> widths = m_dragStart;
        widths[column - 1] = resized(m_dragStart.at(column - 1), before, before + shift);
        widths[column] = resized(m_dragStart.at(column), after, after - shift);
        m_widths = std::move(widths);
        layoutAll();
    }

    QString m_group;
    std::optional<QList<GridLength>> m_widths;
    std::optional<QList<std::optional<QString>>> m_pending;
    QList<Table> m_tables;
    QList<QPointer<QTableView>> m_styleChanged;
    QList<QPointer<QTableView>> m_toLayOut;
    bool m_layoutPosted = false;
    QList<GridLength> m_dragStart;
    std::pair<double, double> m_dragSizes{0, 0};
};

namespace {

QList<TableColumnsController*> controllersOf(const QWidget* widget) {
    return widget ? widget->findChildren<TableColumnsController*>(Qt::FindDirectChildrenOnly)
                  : QList<TableColumnsController*>{};
}

TableColumnsController* controllerOf(QWidget* widget, const QString& group) {
    for (TableColumnsController* controller : controllersOf(widget))
        if (controller->group() == group)
            return controller;
    return new TableColumnsController(group, widget);
}

} // namespace

bool ResizableTableColumns::splittersEnabled() {
    return g_splittersEnabled;
}

void ResizableTableColumns::setSplittersEnabled(bool enabled) {
    g_splittersEnabled = enabled;
}

void ResizableTableColumns::registerTable(QWidget* widget, QTableView* table, const QString& group,
                                          const QString& columns, Overflow overflow) {
    if (!widget || !table || group.isEmpty() || columns.trimmed().isEmpty())
        return;
    const auto lengths = GridLength::parseList(columns);
    if (!lengths)
        throw std::invalid_argument("not a column list: " + columns.toStdString());
    controllerOf(widget, group)->registerTable(table, *lengths, overflow);
}

std::optional<TableColumnWidths> ResizableTableColumns::captureWidths(QWidget* widget) {
    TableColumnWidths captured;
    for (const TableColumnsController* controller : controllersOf(widget)) {
        if (!controller->widths())
            continue;
        QList<std::optional<QString>> texts;
        for (const GridLength& length : *controller->widths())
            texts << length.toString();
        captured.insertOrAssign(controller->group(), texts);
    }
    if (captured.isEmpty())
        return std::nullopt;
    return captured;
}

int ResizableTableColumns::fittingWidth(const QTableView* table) {
    for (const QWidget* w = table ? table->parentWidget() : nullptr; w; w = w->parentWidget())
        for (const TableColumnsController* controller : controllersOf(w))
            if (const std::optional<int> fitting = controller->fittingWidth(table))
                return *fitting;
    return 0;
}

void ResizableTableColumns::seedControllers(QWidget* widget, const std::optional<TableColumnWidths>& widths) {
    if (!widget || !widths)
        return;
    for (const auto& [group, texts] : *widths)
        controllerOf(widget, group)->setWidthsFromTexts(texts);
}

} // namespace nv::ui

#include "ResizableTableColumns.moc"
