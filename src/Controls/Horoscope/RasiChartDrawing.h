#pragma once

#include "Models/Horoscope/NatalChartStyle.h"
#include "Models/Chart/NatalChartHouse.h"
#include "Models/Chart/ParivartanaPair.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace nv::ui {

/// Everything one rasi chart drawing needs, with texts and brushes already resolved by its host (the chart
/// control for the screen, the picture renderer for SVG and recorded pictures).
struct RasiChartDrawing {
    /// Screen draws what the control shows; Picture the output for reports and print: bodies in a column
    /// grid, sizes not scaled by the theme, houses of one sign merged, dashed exchange lines without dots,
    /// texts unwrapped and optionally as glyph outlines.
    enum class Mode { Screen, Picture };

    Mode mode = Mode::Screen;
    NatalChartStyle style = NatalChartStyle::SunIrregular;
    QList<NatalChartHouse> houses;
    int firstSignNumber = 1;
    bool showHouseNumbers = false;
    std::optional<QList<int>> highlightedHouseNumbers;
    std::optional<QList<ParivartanaPair>> exchanges;

    QString title;   // above the chart square
    QString caption; // under the Bringu square
    QString firstRashiLabel;
    QString ascendantName;
    QString chartType; // third centre line, always drawn
    QString ascendantSputa;

    QBrush ink = Qt::black;
    QBrush dimInk = Qt::black;
    QBrush line = Qt::black;
    QBrush highlight = QColor(0x7D, 0xD3, 0xDC);
    std::optional<QColor> background;

    // The Latin face (Sinhala follows AppFonts::families); screen: empty means the painter's font; picture:
    // regular and bold faces.
    QString fontFamily;
    double fontScale = 1.0;
    /// Screen: no text is drawn smaller than this (the theme's smallest text size); 0 leaves the sizes
    /// as the chart's side makes them.
    double minTextSize = 0;
    bool glyphOutlines = false;

    bool operator==(const RasiChartDrawing&) const = default;
};

} // namespace nv::ui
