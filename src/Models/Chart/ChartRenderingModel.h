#pragma once

#include "Models/Chart/NatalChartHouse.h"
#include "Models/Chart/ParivartanaPair.h"

#include <QList>
#include <QString>

#include <optional>

namespace nv {

/// Everything the print and report renderer needs to draw one chart picture; filled member by member.
struct ChartRenderingModel {
    QList<NatalChartHouse> houses;
    std::optional<QString> title;
    std::optional<QString> chartTypeName; // null shows the localized rasi name
    std::optional<QString> ascendantName;
    std::optional<QString> ascendantSputa;
    std::optional<QString> centerCaption;
    std::optional<QList<int>> highlightedHouseNumbers;
    std::optional<QList<ParivartanaPair>> exchanges; // sign pairs drawn as dashed lines
    QString foregroundColor = QStringLiteral("#000000");
    std::optional<QString> backgroundColor;
    std::optional<QString> lineColor;      // blank means foregroundColor
    std::optional<QString> highlightColor; // null means "#7DD3DC"
    int chartStyle = 0;                    // a NatalChartStyle value
    int firstSignNumber = 1;               // the sign of the first box where a style counts from one
    bool showHouseNumbers = false;
    bool shapeText = false; // draw every text as glyph outlines
};

} // namespace nv
