#pragma once

#include "Models/Chart/ChartRenderingModel.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace nv::ui {

/// Draws a chart described by a ChartRenderingModel for output that leaves the screen (the HTML report,
/// print pages), with the chart control's geometry and the picture rules: Abhaya Libre at fixed sizes,
/// bodies in a column grid, houses of one sign merged, optional glyph outlines.
class ChartRenderer {
public:
    ChartRenderer();

    /// Draws `model` into `bounds`. Throws std::invalid_argument when a colour text is not a colour.
    void render(QPainter& painter, const ChartRenderingModel& model, const QRectF& bounds) const;

    /// The family every text is drawn in: the bundled Abhaya Libre, else Noto Sans Sinhala, else the default.
    [[nodiscard]] const QString& fontFamily() const { return m_family; }

private:
    QString m_family;
};

} // namespace nv::ui
