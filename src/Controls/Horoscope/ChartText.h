#pragma once

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <tuple>

class QPainter;
class QRawFont;
class QPaintDevice;

namespace nv::ui {

/// Measured text of the square and circular chart drawings, laid out at fractional pixel sizes the way
/// their sizes are given: an extent whose top-left corner is where the text is placed.
class ChartText {
public:
    struct Extent {
        double width = 0;
        double height = 0;
        double ascent = 0;
    };

    /// The drawing's face: `family` as its Latin face with the Sinhala faces after it, or the painter's
    /// font when no family is given.
    /// A control's font family: its own when set, else the theme's Latin face.
    [[nodiscard]] static QString familyOrTheme(const QString& family);
    [[nodiscard]] static QFont baseFont(const QString& family, const QPainter& painter);
    /// `base` at `pixels` device-independent pixels and `weight`, as the device lays it out.
    [[nodiscard]] static QFont sized(QFont base, double pixels, int weight, const QPaintDevice* device);
    /// The size a font set by `sized` (or in pixels) draws at on `device`, in device-independent pixels.
    [[nodiscard]] static double pixelsOf(const QFont& font, const QPaintDevice* device);
    /// Measures many texts in one font without looking the font up again for each. Widths and line boxes
    /// are kept between draws (keyed by text, font and device resolution), since a control repaints the
    /// same labels; a font is looked up only for a text not measured before.
    class Measurer {
    public:
        Measurer(const QFont& font, const QPaintDevice* device);
        ~Measurer();
        /// Width, height and ascent of one line; Sinhala text takes the taller box of the Sinhala face it
        /// is drawn in.
        [[nodiscard]] Extent operator()(const QString& text) const;
        /// The line box of `text` with a width found elsewhere.
        [[nodiscard]] Extent withWidth(const QString& text, double width) const;

        /// Line boxes at the measuring size: the Latin face's, and the taller of the Sinhala faces'.
        struct Boxes {
            double latinHeight = 0;
            double latinAscent = 0;
            /// The Sinhala box is found once Sinhala text comes.
            bool hasSinhala = false;
            double sinhalaHeight = 0;
            double sinhalaAscent = 0;
        };

    private:
        struct Metrics;
        Metrics& metrics() const;

        QFont m_font;
        const QPaintDevice* m_device;
        double m_scale;
        QString m_key;
        mutable Boxes m_boxes;
        // Made only when a text was not measured before.
        mutable std::unique_ptr<Metrics> m_metrics;
    };

    [[nodiscard]] static Extent measure(const QFont& font, const QString& text, const QPaintDevice* device);
    /// Draws `text` with the top-left corner of its measured extent at `topLeft`.
    static void draw(QPainter& painter, const QFont& font, const QBrush& brush, QPointF topLeft,
                     const QString& text, const Extent& extent);
    /// Lays `text` out for `draw` ahead of it, so a later draw on `device` finds it laid out.
    static void prepare(const QFont& font, const QString& text, const QPaintDevice* device);
    /// The same text as glyph outlines added to `path`.
    static void addTo(QPainterPath& path, const QFont& font, QPointF topLeft, const QString& text,
                      const Extent& extent);
    /// Outlines already taken during one draw, which draws the same letters many times over.
    struct GlyphOutlines;

    /// Text of one font shaped a run at a time into outlines.
    class RunOutlines {
    public:
        /// Glyph outlines come from and go to `glyphs`.
        RunOutlines(const QFont& font, const QPaintDevice* device, GlyphOutlines& glyphs);
        ~RunOutlines();
        /// `text` shaped as a run of its own: its outlines with the baseline at y = 0 from x = 0; `advance`
        /// gets its width.
        [[nodiscard]] QPainterPath operator()(const QString& text, double* advance);

    private:
        QPainterPath glyph(const QRawFont& raw, quint32 index);

        QFont m_font;
        const QPaintDevice* m_device;
        GlyphOutlines& m_glyphs;
        std::unique_ptr<QRawFont> m_latin;
    };

    struct GlyphOutlines {
        /// Glyphs by face, size and index.
        std::map<std::tuple<QString, double, int, quint32>, QPainterPath> glyphs;
        /// A font's shaper and the runs it shaped, with their advances.
        struct Font {
            std::unique_ptr<RunOutlines> shape;
            QHash<QString, std::pair<QPainterPath, double>> runs;
        };
        /// By the font's key.
        std::map<QString, Font> fonts;
    };

    /// Runs of one font, each shaped by itself: outlines with the baseline at y = 0 from x = 0 and advances.
    struct ShapedRuns {
        QList<QPainterPath> outlines;
        QList<double> advances;
    };
    /// `runs` shaped as RunOutlines shapes them, kept between draws by text, font and device resolution;
    /// glyph outlines of runs shaped now come from and go to `glyphs`.
    [[nodiscard]] static std::shared_ptr<const ShapedRuns>
    shapeRuns(const QStringList& runs, const QFont& font, const QPaintDevice* device, GlyphOutlines& glyphs);

    /// Forgets every kept width, line box and shape, so the next draw measures and shapes as a first one.
    static void forgetShapes();
    /// Counts the calls of forgetShapes: pictures kept by a drawing are stale once it changed.
    [[nodiscard]] static quint64 shapesGeneration();
};

} // namespace nv::ui
