#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace nv::ui {

/// What one cell of the Sarvatobhadra grid shows.
struct SarvatobhadraCellLook {
    QString caption;
    QString planets;
    std::optional<QColor> background; // none: no fill
    std::optional<QColor> foreground; // none: no caption ink
    double fontSize = 14;

    bool operator==(const SarvatobhadraCellLook&) const = default;
};

/// What one grid draw needs besides the cells, resolved by the host.
struct SarvatobhadraGridStyle {
    QColor border = QColor(0x80, 0x80, 0x80);
    double planetsSize = 12;
    /// The Latin face; empty means the application's. Sinhala follows AppFonts.
    QString fontFamily;
};

/// Draws the 9 by 9 Sarvatobhadra grid onto any paint device: a fixed 800 by 800 grid scaled uniformly
/// into the largest centred square of the bounds, each cell with its fill, its caption above and its
/// bodies in bold red below.
class SarvatobhadraGridPainter {
public:
    static constexpr int side = 9;
    static constexpr double gridSize = 800;

    /// The square the grid fills inside `bounds`.
    [[nodiscard]] static QRectF viewBox(const QRectF& bounds);
    /// The cell (x: column, y: row) under `point`, or none outside the grid.
    [[nodiscard]] static std::optional<QPoint> cellAt(const QRectF& bounds, const QPointF& point);
    /// `cells` in row-major order; missing cells draw blank.
    static void paint(QPainter& painter, const QRectF& bounds, const QList<SarvatobhadraCellLook>& cells,
                      const SarvatobhadraGridStyle& style);
};

} // namespace nv::ui
