#pragma once

#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QString>

class QPainter;

namespace nv {

/// Where the drawn controls put their texts, lines and markers, in device pixels, so a check can find
/// labels that overlap, lie under a line or leave the drawing. Nothing is kept while no log is open, and a
/// drawing pays one atomic load per text then; the house chart draws bands on other threads, so the open
/// log is the process's, not the thread's.
class PlacedTextLog {
public:
    struct Text {
        QString text;
        /// The extent the text takes, not the room it was given; turned with the text.
        QPolygonF outline;
        double pixelSize = 0;
        [[nodiscard]] QRectF box() const { return outline.boundingRect(); }
    };

    /// Opens the log: every drawing records here until it is destroyed. Only one log is open at a time.
    PlacedTextLog();
    ~PlacedTextLog();
    PlacedTextLog(const PlacedTextLog&) = delete;
    PlacedTextLog& operator=(const PlacedTextLog&) = delete;

    [[nodiscard]] static bool isOpen();
    /// `box` and `line` in the painter's coordinates; they are kept mapped to the device.
    static void text(const QPainter& painter, const QString& text, const QRectF& box, double pixelSize);
    /// A text drawn turned: its extent mapped by `turn` before the painter's own transform.
    static void text(const QPainter& painter, const QString& text, const QRectF& box, double pixelSize,
                     const QTransform& turn);
    static void line(const QPainter& painter, const QLineF& line);
    static void marker(const QPainter& painter, const QRectF& box);

    [[nodiscard]] QList<Text> texts() const;
    [[nodiscard]] QList<QLineF> lines() const;
    [[nodiscard]] QList<QRectF> markers() const;
    void clear();

private:
    QList<Text> m_texts;
    QList<QLineF> m_lines;
    QList<QRectF> m_markers;
};

} // namespace nv
