/*
 * Lays widgets out in a grid of star and pixel tracks and lets splitters shift space between
 * neighbouring star tracks. setTracks stores the tracks and addWidget records a cell for its
 * widget; at a layout pass setGeometry takes the tracks with their raised minimums from
 * heldTracks, turns them into pixel sizes with distribute and places the items from running sums
 * of those sizes. A drag on a GridSplitter calls moveLane, which rewrites the stored track values
 * and lays the grid out at once. The held tracks and the minimum size are caches that invalidate
 * drops together, so a change to the tracks or to the minimum source has to go through it.
 */
#include "Controls/Dashboard/DashboardGridLayout.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace nv::ui {

namespace {

// Stops at the end of the list, so a span that runs past the last track is cut there. Lanes inside
// the span count too: sizes 100, 6, 200 from 0 over 3 give 306.
int spanned(const QList<int>& sizes, int first, int count) {
    int sum = 0;
    for (int i = first; i < first + count && i < sizes.size(); ++i)
        sum += sizes[i];
    return sum;
}

// The smallest width or height the tracks fit in: two star tracks with a minimum of 80 around a 6
// pixel lane give 166.
int minimumTotal(const QList<GridTrack>& tracks) {
    int sum = 0;
    for (const GridTrack& t : tracks)
        sum += t.isStar ? t.minimum : int(std::lround(t.value));
    return sum;
}

} // namespace

DashboardGridLayout::DashboardGridLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

// The layout owns its items, not the widgets in them: deleting a QWidgetItem leaves its widget to
// the parent widget.
DashboardGridLayout::~DashboardGridLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

// The rendered sizes belong to the old tracks, so they are emptied; moveLane refuses to work until
// a layout pass has filled them again.
void DashboardGridLayout::setTracks(const QList<GridTrack>& columns, const QList<GridTrack>& rows) {
    m_columns = columns;
    m_rows = rows;
    m_columnSizes.clear();
    m_rowSizes.clear();
    invalidate();
}

void DashboardGridLayout::setMinimumSource(MinimumSource source) {
    m_minimumSource = std::move(source);
    invalidate();
}

// m_minimum is computed from m_held, so dropping one without the other would leave a minimum for
// tracks that no longer hold.
void DashboardGridLayout::invalidate() {
    m_held.reset();
    m_minimum.reset();
    QLayout::invalidate();
}

const DashboardGridLayout::HeldTracks& DashboardGridLayout::heldTracks() const {
    if (!m_held)
        m_held = readHeldTracks();
    return *m_held;
}

// Works on copies: m_columns and m_rows keep the minimums given to setTracks, so a widget that
// later needs less lets its track shrink again.
DashboardGridLayout::HeldTracks DashboardGridLayout::readHeldTracks() const {
    QList<GridTrack> columns = m_columns;
    QList<GridTrack> rows = m_rows;
    if (!m_minimumSource)
        return {columns, rows};
    QList<int> columnLeast;
    QList<int> rowLeast;
    m_minimumSource(columnLeast, rowLeast);
    // The larger minimum wins: 80 set and 140 asked for give 140, 80 set and 60 asked for stay 80.
    // Entries for pixel lanes are skipped.
    const auto raise = [](QList<GridTrack>& tracks, const QList<int>& least) {
        for (qsizetype i = 0; i < tracks.size() && i < least.size(); ++i)
            if (tracks[i].isStar)
                tracks[i].minimum = std::max(tracks[i].minimum, least[i]);
    };
    raise(columns, columnLeast);
    raise(rows, rowLeast);
    return {columns, rows};
}

// addChildWidget gives the widget the layout's host as parent. Spans below 1 become 1, so the
// widget covers at least its own track.
void DashboardGridLayout::addWidget(QWidget* widget, int row, int column, int rowSpan, int columnSpan) {
    addChildWidget(widget);
    m_entries.append({new QWidgetItem(widget), {row, column, std::max(rowSpan, 1), std::max(columnSpan, 1)}});
    invalidate();
}

DashboardGridLayout::Cell DashboardGridLayout::cellOf(const QWidget* widget) const {
    for (const Entry& e : m_entries)
        if (e.item->widget() == widget)
            return e.cell;
    return {};
}

// Items that come through Qt's general interface bring no cell and land in the first one.
void DashboardGridLayout::addItem(QLayoutItem* item) {
    m_entries.append({item, {0, 0, 1, 1}});
}

int DashboardGridLayout::count() const { return int(m_entries.size()); }

QLayoutItem* DashboardGridLayout::itemAt(int index) const {
    return index >= 0 && index < m_entries.size() ? m_entries[index].item : nullptr;
}

// The caller becomes the owner of the item. Null past the end is what ends loops such as the
// destructor's.
QLayoutItem* DashboardGridLayout::takeAt(int index) {
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.takeAt(index).item;
}

// Kept, as Qt's own layouts keep theirs, until a widget's hint or the tracks change (invalidate) or the
// grid is laid out again: the toolkit asks for it many times a pass, and each asking reads every
// widget's least size.
QSize DashboardGridLayout::minimumSize() const {
    if (!m_minimum) {
        const auto& [columns, rows] = heldTracks();
        m_minimum = QSize(minimumTotal(columns), minimumTotal(rows));
    }
    return *m_minimum;
}

QSize DashboardGridLayout::sizeHint() const { return minimumSize().expandedTo({400, 300}); }

Qt::Orientations DashboardGridLayout::expandingDirections() const { return Qt::Horizontal | Qt::Vertical; }

// Example: two stars of value 1 around a 6 pixel lane, the second with a minimum of 200, in 306
// pixels. The lane leaves 300, so both shares are 150; the second falls short, takes 200 and
// leaves 100 for the first. The result is 100, 6, 200.
QList<int> DashboardGridLayout::distribute(const QList<GridTrack>& tracks, int available) {
    const int n = int(tracks.size());
    std::vector<double> sizes(std::size_t(n), 0.0);
    std::vector<bool> fixed(std::size_t(n), false);
    double left = available;
    for (int i = 0; i < n; ++i) {
        if (!tracks[i].isStar) {
            sizes[i] = tracks[i].value;
            fixed[i] = true;
            left -= tracks[i].value;
        }
    }
    // A star track whose share falls below its minimum takes the minimum and leaves the shares.
    for (bool changed = true; changed;) {
        changed = false;
        double stars = 0;
        for (int i = 0; i < n; ++i)
            if (!fixed[i])
                stars += std::max(tracks[i].value, 0.0);
        for (int i = 0; i < n; ++i) {
            if (fixed[i])
                continue;
            const double share = stars > 0 ? std::max(left, 0.0) * std::max(tracks[i].value, 0.0) / stars : 0;
            if (share < tracks[i].minimum) {
                sizes[i] = tracks[i].minimum;
                fixed[i] = true;
                left -= tracks[i].minimum;
                changed = true;
                // The space left and the sum of stars have both changed, so the shares are worked
                // out afresh. Each restart fixes one more track, which ends the loop after at most
                // n restarts.
                break;
            }
            sizes[i] = share;
        }
    }
    QList<int> result;
    result.reserve(n);
    // Rounds the running edge, not the single size, so rounding errors do not add up: three shares
    // of 33.33 in 100 pixels become 33, 34, 33.
    double edge = 0;
    int previous = 0;
    for (int i = 0; i < n; ++i) {
        edge += sizes[i];
        const int rounded = int(std::lround(edge));
        result.append(rounded - previous);
        previous = rounded;
    }
    return result;
}

void DashboardGridLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    ++m_layoutPasses;
    const auto [columns, rows] = heldTracks();
    // A least size raised after the tracks were set reaches the scroll area the grid sits in, which
    // otherwise keeps the grid at the size it last gave it.
    const QSize least(minimumTotal(columns), minimumTotal(rows));
    m_minimum = least;
    // Posted only when the least size differs from the last pass; a request at every pass would
    // bring on another pass without end.
    if (least != m_heldMinimum) {
        m_heldMinimum = least;
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
                QCoreApplication::postEvent(area, new QEvent(QEvent::LayoutRequest));
                break;
            }
    }
    m_columnSizes = distribute(columns, rect.width());
    m_rowSizes = distribute(rows, rect.height());
    for (const Entry& e : m_entries) {
        const Cell& c = e.cell;
        // An item whose cell lies outside the tracks keeps the geometry it had.
        if (c.row >= m_rowSizes.size() || c.column >= m_columnSizes.size())
            continue;
        const int x = rect.x() + spanned(m_columnSizes, 0, c.column);
        const int y = rect.y() + spanned(m_rowSizes, 0, c.row);
        e.item->setGeometry(QRect(x, y, spanned(m_columnSizes, c.column, c.columnSpan),
                                  spanned(m_rowSizes, c.row, c.rowSpan)));
    }
}

// With rendered sizes 200, 6, 300 a delta of 50 makes the two tracks 250 and 250. Their sum stays
// 500, so the shares of the other tracks are not touched.
void DashboardGridLayout::moveLane(Qt::Orientation orientation, int lane, int delta) {
    QList<GridTrack>& tracks = orientation == Qt::Horizontal ? m_columns : m_rows;
    const QList<int>& sizes = orientation == Qt::Horizontal ? m_columnSizes : m_rowSizes;
    // A lane needs a track on both sides, and the sizes of a finished layout pass to convert into
    // shares.
    if (lane < 1 || lane + 1 >= tracks.size() || sizes.size() != tracks.size())
        return;
    for (int i = 0; i < tracks.size(); ++i)
        if (tracks[i].isStar)
            tracks[i].value = sizes[i];
    GridTrack& before = tracks[lane - 1];
    GridTrack& after = tracks[lane + 1];
    const double total = before.value + after.value;
    // With minimums of 80, a delta of 250 on 200 and 300 stops at 420 and 80. The inner maximum
    // keeps the upper limit from falling below the lower one, which std::clamp requires, when both
    // tracks together are too small.
    const double moved = std::clamp(before.value + delta, double(before.minimum),
                                    std::max(double(before.minimum), total - after.minimum));
    before.value = moved;
    after.value = total - moved;
    invalidate();
    if (QWidget* host = parentWidget())
        setGeometry(host->contentsRect());
}

GridSplitter::GridSplitter(DashboardGridLayout* grid, Qt::Orientation orientation, int lane, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_orientation(orientation), m_lane(lane) {
    setCursor(orientation == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
    setAttribute(Qt::WA_NoSystemBackground);
}

// Global coordinates, because the splitter itself moves under the pointer during the drag and
// local ones would shift with it.
void GridSplitter::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->globalPosition().toPoint();
    m_last = m_orientation == Qt::Horizontal ? p.x() : p.y();
    event->accept();
}

void GridSplitter::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint p = event->globalPosition().toPoint();
    const int now = m_orientation == Qt::Horizontal ? p.x() : p.y();
    m_grid->moveLane(m_orientation, m_lane, now - m_last);
    // moveLane takes the step since the last event, not the distance from the press.
    m_last = now;
    event->accept();
}

} // namespace nv::ui
