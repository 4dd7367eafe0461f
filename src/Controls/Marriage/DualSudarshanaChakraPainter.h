#pragma once

#include "Models/Chart/ChartDto.h"

#include <QBrush>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class QPainter;

namespace nv::ui {

/// Draws both partners' Sudarshana chakra in one wheel: twelve houses from the top, anticlockwise; the
/// boy's Lagna, Moon and Sun bands outside, the girl's inside, each counting the houses from its sign.
class DualSudarshanaChakraPainter {
public:
    using Chart = std::shared_ptr<const ChartDto>;

    /// Where a wheel of a given size stands; none when it is too small to draw.
    struct Geometry {
        QPointF centre;
        qreal radius = 0;
        qreal houseNumberSize = 0;
        qreal signSize = 0;
        qreal bodySize = 0;
    };
    /// One text of the wheel, centred on `position`.
    struct Label {
        enum class Kind { HouseNumber, Sign, Body };
        Kind kind = Kind::HouseNumber;
        QString text;
        /// 0 for the house numbers; 1 to 3 the boy's Lagna, Moon and Sun bands, 4 to 6 the girl's.
        int band = 0;
        int house = 0;
        qreal angle = 0;
        qreal radius = 0;
        qreal size = 0;
        QPointF position;
    };

    /// The square side the wheel asks for: 480 with no bound, else the bounded or smaller side, at least 260.
    [[nodiscard]] static qreal measure(std::optional<qreal> availableWidth, std::optional<qreal> availableHeight);
    [[nodiscard]] static std::optional<Geometry> geometry(QSizeF size);
    /// The middle angle of house 1 to 12 (radians, y down): house 1 straight up, then anticlockwise.
    [[nodiscard]] static qreal houseAngle(int house);

    Chart girl;
    Chart boy;
    /// Every text; none gives light grey.
    std::optional<QBrush> foreground = QBrush(QColor(0x80, 0x80, 0x80));
    /// Spokes and circles; none takes the text brush.
    std::optional<QBrush> lineBrush;

    /// Every text the wheel shows at this size, in drawing order.
    [[nodiscard]] QList<Label> labels(QSizeF size) const;
    void paint(QPainter& painter, const QRectF& area) const;

private:
    void addBand(QList<Label>& out, const Geometry& g, const ChartDto& chart, int band, int referenceSign,
                 qreal outer, qreal inner) const;
};

} // namespace nv::ui
