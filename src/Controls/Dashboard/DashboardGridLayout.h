#pragma once

#include <QLayout>

#include <functional>
#include <optional>
#include <QList>
#include <QWidget>

class QMouseEvent;

namespace nv::ui {

/// One column or row of a `DashboardGridLayout`: a star share of the space left by the pixel tracks,
/// or a fixed number of pixels. A star track never gets less than its minimum.
struct GridTrack {
    double value = 1.0;
    bool isStar = true;
    int minimum = 0;
};

/// A grid of star and pixel tracks whose items may span several tracks and overlap; items are drawn in
/// the order their widgets are stacked. The pixel lanes between star tracks take `GridSplitter`s,
/// which move the boundary between the two star tracks beside them.
class DashboardGridLayout : public QLayout {
    Q_OBJECT
public:
    explicit DashboardGridLayout(QWidget* parent = nullptr);
    ~DashboardGridLayout() override;

    void setTracks(const QList<GridTrack>& columns, const QList<GridTrack>& rows);
    /// Raises the star tracks' minimums (by track index; a shorter list leaves the rest) at each layout
    /// pass, so a widget whose least size changes after the tracks were set still gets it.
    using MinimumSource = std::function<void(QList<int>& columns, QList<int>& rows)>;
    void setMinimumSource(MinimumSource source);
    [[nodiscard]] const QList<GridTrack>& columns() const { return m_columns; }
    [[nodiscard]] const QList<GridTrack>& rows() const { return m_rows; }

    void addWidget(QWidget* widget, int row, int column, int rowSpan = 1, int columnSpan = 1);
    struct Cell {
        int row = -1;
        int column = -1;
        int rowSpan = 0;
        int columnSpan = 0;
    };
    /// The grid cell of a widget laid out here, or a cell of −1s.
    [[nodiscard]] Cell cellOf(const QWidget* widget) const;

    /// Rendered sizes of the last layout pass; empty before the first.
    [[nodiscard]] const QList<int>& columnSizes() const { return m_columnSizes; }
    [[nodiscard]] const QList<int>& rowSizes() const { return m_rowSizes; }
    /// How many times the grid has laid its widgets out, for the checks of tests.
    [[nodiscard]] int layoutPasses() const { return m_layoutPasses; }

    /// Moves the boundary of the lane track `lane` by `delta` pixels. The star tracks of that direction
    /// take their rendered sizes as shares first, so the others keep their size.
    void moveLane(Qt::Orientation orientation, int lane, int delta);

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

    /// Pixel sizes of `tracks` in `available` pixels.
    [[nodiscard]] static QList<int> distribute(const QList<GridTrack>& tracks, int available);

private:
    using HeldTracks = std::pair<QList<GridTrack>, QList<GridTrack>>;
    /// The tracks with their minimums raised by the minimum source, read once per layout pass: a widget
    /// whose least size changes asks for a new pass, which invalidates them.
    [[nodiscard]] const HeldTracks& heldTracks() const;
    [[nodiscard]] HeldTracks readHeldTracks() const;

    struct Entry {
        QLayoutItem* item;
        Cell cell;
    };
    QList<Entry> m_entries;
    QList<GridTrack> m_columns;
    QList<GridTrack> m_rows;
    QList<int> m_columnSizes;
    QList<int> m_rowSizes;
    MinimumSource m_minimumSource;
    mutable std::optional<HeldTracks> m_held;
    QSize m_heldMinimum;
    mutable std::optional<QSize> m_minimum;
    int m_layoutPasses = 0;
};

/// The handle in a pixel lane of a `DashboardGridLayout`; a drag resizes the two tracks beside it.
class GridSplitter : public QWidget {
    Q_OBJECT
public:
    GridSplitter(DashboardGridLayout* grid, Qt::Orientation orientation, int lane, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    DashboardGridLayout* m_grid;
    Qt::Orientation m_orientation;
    int m_lane;
    int m_last = 0;
};

} // namespace nv::ui
