#pragma once

#include "Models/Marriage/KutaTradition.h"

#include <QRectF>

class QPainter;

namespace nv::ui {

/// Draws the small flag of a kuta tradition: India's for Indian, Sri Lanka's for any other value.
class TraditionFlagPainter {
public:
    static constexpr qreal width = 22;
    static constexpr qreal height = 15;

    /// Draws into `area` from its top-left corner; nothing when it has no size.
    static void paint(QPainter& painter, const QRectF& area, KutaTradition tradition);
};

} // namespace nv::ui
