#pragma once

#include <QList>
#include <QPointF>

namespace nv::ui {

/// Where the bodies of one house box go: for each count of bodies, one point per body as fractions of
/// the box's body area, in the order the bodies take them.
class BhavaPlanetLayout {
public:
    /// The slots for `count` bodies; the count is clamped to 0..10.
    [[nodiscard]] static const QList<QPointF>& getSlots(int count);

    static constexpr int maxBodies = 10;
};

} // namespace nv::ui
