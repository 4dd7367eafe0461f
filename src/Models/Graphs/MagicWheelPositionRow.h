#pragma once

#include <QBrush>
#include <QString>

namespace nv {

/// One row of the magic wheel's positions at the pointed moment: the body's name, its sign and degree,
/// and its track colour.
struct MagicWheelPositionRow {
    QString body;
    QString position;
    QBrush brush;

    bool operator==(const MagicWheelPositionRow&) const = default;
};

} // namespace nv
