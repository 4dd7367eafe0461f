#pragma once

#include <QBrush>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace nv::ui {

/// What an ashtakavarga chart draw placed: the chart square, the title's box when one was drawn and the
/// boxes of the twelve numbers (none when fewer than twelve points were given).
struct AshtakaVargaChartLayout {
    QRectF square;
    std::optional<QRectF> title;
    QList<QRectF> numbers;
};

/// Draws one ashtakavarga table as a square chart of fixed signs: each border cell holds a sign's bindu
/// total, the open middle the title. Sizes are fixed, not scaled with the theme's text size.
class AshtakaVargaChartPainter {
public:
    static AshtakaVargaChartLayout paint(QPainter& painter, const QRectF& bounds,
                                         const std::optional<QList<int>>& points,
                                         const std::optional<QString>& title, const QBrush& ink);
};

} // namespace nv::ui
