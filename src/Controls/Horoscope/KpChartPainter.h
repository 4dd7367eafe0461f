#pragma once

#include "Models/Kp/KpChartDto.h"

#include <QBrush>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QFont;
class QPainter;
class QPaintDevice;

namespace nv::ui {

/// Everything one KP chart drawing needs, brushes already resolved by its host.
struct KpChartDrawing {
    std::optional<KpChartDto> chart;
    QString ascendantName;
    QBrush ink = Qt::black;
    QBrush line = Qt::black;
    QBrush planet = Qt::black;
    QBrush lord = Qt::black;
    /// The Latin face (Sinhala follows AppFonts::families); empty means the painter's font.
    QString fontFamily;
    /// Growth of the centre texts, already clamped by the host.
    double textGrowth = 1.0;
    /// Screen: no text is drawn smaller than this (the theme's smallest text size); 0 leaves the sizes as
    /// the chart's width makes them.
    double minTextSize = 0;
};

/// One drawn entry line of a sign cell: the label on the left, the lords right-aligned.
struct KpChartLine {
    int sign = 0;
    QString label;
    QString lords;
    QRectF labelBox;
    QRectF lordsBox;
};

/// What a draw placed, for its host and its tests.
struct KpChartLayout {
    QRectF box;
    double fontSize = 0;
    double lineHeight = 0;
    QList<KpChartLine> lines;
    QString ascendantText;
    QString degreeText;
};

/// Draws the KP chart (a four-by-four grid of fixed signs listing cusps and bodies with their star and sub
/// lords, the ascendant in the middle) onto any paint device.
class KpChartPainter {
public:
    /// The desired size for the available width and height; none means unbounded.
    [[nodiscard]] static QSizeF measure(std::optional<double> width, std::optional<double> height);

    /// Whole degrees and minutes within the sign, truncated: 5.15 gives "05°09".
    [[nodiscard]] static QString degreeInSign(double longitude);
    /// The cusp number or body abbreviation, in parentheses when retrograde, and the degree in sign.
    [[nodiscard]] static QString entryLabel(const KpChartEntry& entry);
    /// Star lord and sub lord abbreviations joined by "-".
    [[nodiscard]] static QString entryLords(const KpChartEntry& entry);

    /// The smallest box width at which every entry line fits its cell at `minTextSize`, and the centre
    /// texts the middle, on `device` with `font` as the face when the drawing names none; 0 when the
    /// drawing sets no smallest size.
    [[nodiscard]] static double readableWidth(const KpChartDrawing& drawing, const QFont& font,
                                              const QPaintDevice* device);

    static KpChartLayout paint(QPainter& painter, const QRectF& bounds, const KpChartDrawing& drawing);
};

} // namespace nv::ui
