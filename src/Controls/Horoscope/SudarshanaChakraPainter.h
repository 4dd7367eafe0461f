#pragma once

#include "Models/Chart/ChartDto.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <array>
#include <optional>

class QPainter;

namespace nv::ui {

/// What one Sudarshana chakra draw needs, with its brushes resolved by the host.
struct SudarshanaChakraDrawing {
    std::optional<ChartDto> chart;
    QBrush text = QColor(0x80, 0x80, 0x80);
    QBrush line = QColor(0x80, 0x80, 0x80);
    QBrush outerRing = QColor(0x2A, 0x15, 0x50);
    QBrush lagnaRing = QColor(0x15, 0x3B, 0x1F);
    QBrush moonRing = QColor(0x1F, 0x2F, 0x45);
    QBrush sunRing = QColor(0x2F, 0x1F, 0x1F);
    QBrush centreFill = QColor(0x12, 0x1E, 0x2D);
    /// The shadow and guide circles' colour, before their own alpha.
    QColor tint = QColor(0xD3, 0xD3, 0xD3);
    /// The Latin face; empty means the application's. Sinhala follows AppFonts.
    QString fontFamily;
    /// No text is set smaller; above 0 the labels are also measured, so that the bodies of a crowded
    /// sector spread along their ring or go in rows rather than over each other.
    double minTextSize = 0;
};

/// Where every text of a chakra goes: the measures of the wheel and its labels, in drawing order.
struct SudarshanaChakraLayout {
    enum class Ring { Houses, Lagna, Moon, Sun };
    struct Label {
        Ring ring = Ring::Houses;
        int sector = 1;
        QString text;
        double angle = 0; // radians, clockwise on screen from the positive x axis
        QPointF at;       // the centre of the text
        double size = 0;
        bool isBody = false;
        QSizeF box; // measured when the drawing has a smallest text size
    };

    double radius = 0;
    QPointF centre;
    /// Outer band, Lagna, Moon and Sun rings, centre disc.
    std::array<double, 5> discRadii{};
    double houseNumberSize = 0;
    double signNumberSize = 0;
    double bodySize = 0;
    /// The first sign of the Lagna, Moon and Sun rings; none without a chart.
    std::optional<std::array<int, 3>> startSigns;
    QList<Label> labels;
    /// Measured labels only: none runs into another, over a spoke or out of its ring.
    bool readsWhole = true;

    [[nodiscard]] QList<Label> labelsOf(Ring ring, bool bodies) const;
};

/// Draws the Sudarshana chakra onto any paint device: the house-number band and the Lagna, Moon and Sun
/// rings, each counted from its own sign, sector 1 at the top and the others counter-clockwise.
class SudarshanaChakraPainter {
public:
    /// None when the wheel is too small to draw (R below 40).
    [[nodiscard]] static std::optional<SudarshanaChakraLayout> layout(const QRectF& bounds,
                                                                      const SudarshanaChakraDrawing& drawing);
    static void paint(QPainter& painter, const QRectF& bounds, const SudarshanaChakraDrawing& drawing);
    /// The smallest side at which every label of a drawing with a smallest text size reads whole.
    [[nodiscard]] static int readableSide(const SudarshanaChakraDrawing& drawing);

    /// The centre angle of sector k (1 to 12), in radians.
    [[nodiscard]] static double sectorAngle(int sector);
    /// A body code as the chakra labels it: the ten classical bodies and the Lagna in the current language,
    /// anything else as it is.
    [[nodiscard]] static QString bodyLabel(const QString& code);
};

} // namespace nv::ui
