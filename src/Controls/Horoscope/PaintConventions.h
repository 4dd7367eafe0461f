#pragma once

#include <QList>

#include <initializer_list>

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
    /// An angle in degrees, clockwise from three o'clock, as Qt's start or span angle.
    [[nodiscard]] static int qtAngle16(qreal clockwiseDegrees);
    /// The same in whole degrees, as QPainterPath::arcTo takes its start and sweep.
    [[nodiscard]] static qreal qtAngle(qreal clockwiseDegrees);
};

} // namespace nv::ui
