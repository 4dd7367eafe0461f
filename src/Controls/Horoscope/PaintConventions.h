#pragma once

#include <QBrush>
#include <QList>
#include <QPen>
#include <QPointF>

#include <initializer_list>
#include <optional>

class QFontMetricsF;
class QPainter;

namespace nv::ui {

/// The one place where chart drawings turn their measures into Qt's: dash lengths given in drawing units
/// become Qt's pattern in pen widths, and arc angles measured clockwise from three o'clock (y down) become
/// Qt's 1/16 degree counted counter-clockwise.
class PaintConventions {
public:
    /// On/off lengths in drawing units as a QPen dash pattern for a pen of `penWidth`.
    [[nodiscard]] static QList<qreal> dashInUnits(std::initializer_list<qreal> lengths, qreal penWidth);
    /// The standard dashed line of the chart controls: 2 on, 2 off, already in pen widths.
    [[nodiscard]] static QList<qreal> standardDash();
    /// The magic wheel's aspect rays: 4 on, 3 off, in pen widths.
    [[nodiscard]] static QList<qreal> rayDash();
    /// An angle in degrees, clockwise from three o'clock, as Qt's start or span angle.
    [[nodiscard]] static int qtAngle16(qreal clockwiseDegrees);
    /// The same in whole degrees, as QPainterPath::arcTo takes its start and sweep.
    [[nodiscard]] static qreal qtAngle(qreal clockwiseDegrees);

    /// The chart controls' pen: flat caps, mitred joins with a mitre limit of 10, no dash.
    [[nodiscard]] static QPen flatPen(const QBrush& brush, qreal width);
    /// A brush property counts as set when it holds a brush other than Qt::NoBrush.
    [[nodiscard]] static bool isSet(const std::optional<QBrush>& brush);
    /// Draws `text` in the painter's font and pen, whose `metrics` the caller passes, with the middle of its
    /// measured extent (advance by line height) on `centre`.
    static void drawCentredText(QPainter& painter, const QFontMetricsF& metrics, const QString& text,
                                QPointF centre);
};

} // namespace nv::ui
