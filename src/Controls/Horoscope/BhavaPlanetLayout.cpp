/*
 * Holds a fixed table of body positions, indexed by the number of bodies. Entry n has exactly n
 * points, so a caller can pair body i with point i.
 */
#include "Controls/Horoscope/BhavaPlanetLayout.h"

#include <algorithm>
#include <array>

namespace nv::ui {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QList<QPointF>& BhavaPlanetLayout::getSlots(int count) {
    // Read as lines of bodies from the top: 5 is two over three, 7 is two-three-two, 10 is three-four-three.
    static const std::array<QList<QPointF>, maxBodies + 1> table = {
        QList<QPointF>{},
        {{0.5, 0.5}},
        {{0.5, 0.3}, {0.5, 0.7}},
        {{0.5, 0.22}, {0.28, 0.75}, {0.72, 0.75}},
        {{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}},
        {{0.33, 0.22}, {0.67, 0.22}, {0.17, 0.72}, {0.5, 0.72}, {0.83, 0.72}},
        {{0.17, 0.25}, {0.5, 0.25}, {0.83, 0.25}, {0.17, 0.75}, {0.5, 0.75}, {0.83, 0.75}},
        {{0.33, 0.15}, {0.67, 0.15}, {0.17, 0.5}, {0.5, 0.5}, {0.83, 0.5}, {0.33, 0.85}, {0.67, 0.85}},
        {{0.17, 0.15},
         {0.5, 0.15},
         {0.83, 0.15},
         {0.17, 0.5},
         {0.5, 0.5},
         {0.83, 0.5},
         {0.33, 0.85},
         {0.67, 0.85}},
        {{0.17, 0.17},
         {0.5, 0.17},
         {0.83, 0.17},
         {0.17, 0.5},
         {0.5, 0.5},
         {0.83, 0.5},
         {0.17, 0.83},
         {0.5, 0.83},
         {0.83, 0.83}},
        {{0.17, 0.14},
         {0.5, 0.14},
         {0.83, 0.14},
         {0.12, 0.5},
         {0.37, 0.5},
         {0.63, 0.5},
         {0.88, 0.5},
         {0.17, 0.86},
         {0.5, 0.86},
         {0.83, 0.86}},
    };
    // Clamped before the cast, since a negative count would become a huge index. A count of -1
    // gives the empty list and 12 gives ten points, so callers with more bodies must not index by
    // their own count.
    return table[static_cast<std::size_t>(std::clamp(count, 0, maxBodies))];
}

} // namespace nv::ui
