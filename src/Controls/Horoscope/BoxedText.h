#pragma once

#include <QRectF>
#include <QString>

#include <memory>

class QPainter;
class QTextLayout;

namespace nv::ui {

/// A text in a box, laid out once as `QPainter::drawText(box, flags, text)` lays it out in the painter's
/// font, so that where its ink falls and its draw share one shaping: asking the painter for the bounding
/// rectangle and then for the draw shapes the text twice. It draws the same pixels as the painter would.
class BoxedText {
public:
    BoxedText(QPainter& painter, const QRectF& box, int flags, const QString& text);
    BoxedText(BoxedText&&) noexcept;
    BoxedText& operator=(BoxedText&&) noexcept;
    ~BoxedText();

    /// What `QPainter::boundingRect(box, flags, text)` gives.
    [[nodiscard]] const QRectF& ink() const { return m_ink; }
    /// Draws as `QPainter::drawText(box, flags, text)` does, with the painter's pen.
    void draw(QPainter& painter) const;

private:
    QRectF m_box;
    int m_flags;
    QString m_text;
    QRectF m_ink;
    double m_dy = 0;
    // None where the painter lays the text out itself.
    std::unique_ptr<QTextLayout> m_layout;
};

} // namespace nv::ui
