#pragma once

#include "Models/Chart/ChartRenderingModel.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace nv::ui {

/// Draws a chart described by a ChartRenderingModel for output that leaves the screen (the HTML report,
/// print pages), with the chart control's geometry and the picture rules: the interface faces at fixed sizes,
/// bodies in a column grid, houses of one sign merged, optional glyph outlines.
class ChartRenderer {
public:
    ChartRenderer();

    /// Draws `model` into `bounds`. Throws std::invalid_argument when a colour text is not a colour.
    void render(QPainter& painter, const ChartRenderingModel& model, const QRectF& bounds) const;

    /// The family Latin text is drawn in; Sinhala follows the program's Sinhala face (AppFonts::families).
    [[nodiscard]] const QString& fontFamily() const { return m_family; }

private:
    QString m_family;
};

} // namespace nv::ui
