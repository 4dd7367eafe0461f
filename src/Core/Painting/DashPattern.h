#pragma once

#include <QList>

#include <initializer_list>

namespace nv {

/// On/off lengths in drawing units as a QPen dash pattern: Qt measures a pattern in pen widths, and a
/// zero-width (cosmetic) pen counts as width 1.
[[nodiscard]] inline QList<qreal> dashInUnits(std::initializer_list<qreal> lengths, qreal penWidth) {
    const qreal unit = penWidth > 0 ? penWidth : 1.0;
    QList<qreal> pattern;
    pattern.reserve(static_cast<qsizetype>(lengths.size()));
    for (qreal l : lengths)
        pattern.append(l / unit);
    return pattern;
}

} // namespace nv
