#pragma once

#include "Models/Graphs/GraphPoint.h"

#include <QBrush>
#include <QList>
#include <QString>

namespace nv {

/// One body's line of the transit graph: its name, its samples in server order and its colour.
struct GraphSeries {
    QString name;
    QList<GraphPoint> points;
    QBrush color;

    bool operator==(const GraphSeries&) const = default;
    [[nodiscard]] QString toString() const;
};

} // namespace nv
