/*
 * Writes a graph line as text, its points in list order through GraphPoint::toString.
 */
#include "Models/Graphs/GraphSeries.h"

#include <QColor>
#include <QStringList>

namespace nv {

QString GraphSeries::toString() const {
    QStringList texts;
    texts.reserve(points.size());
    for (const GraphPoint& point : points)
        texts << point.toString();
    // A brush without a style gives an empty text; opaque blue gives #FF0000FF, alpha first.
    const QString colour =
        color.style() == Qt::NoBrush ? QString() : color.color().name(QColor::HexArgb).toUpper();
    return QStringLiteral("GraphSeries { Name = %1, Points = [%2], Color = %3 }")
        .arg(name, texts.join(QStringLiteral(", ")), colour);
}

} // namespace nv
