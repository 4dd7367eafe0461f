#pragma once

#include <QRectF>
#include <QString>

#include <memory>

class QFont;
class QPainter;

namespace nv::ui {

/// A text in a box, laid out once as `QPainter::drawText(box, flags, text)` lays it out in the painter's
/// font, so that where its ink falls and its draw share one shaping: asking the painter for the bounding
/// rectangle and then for the draw shapes the text twice. It draws the same pixels as the painter would. A
/// text laid out before in the same font, resolution, box size and flags on this thread is not laid out
/// again: a chart repaints the same names, and draws them again where its houses move.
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
    struct Laid;
    static std::shared_ptr<const Laid> layOut(const QFont& font, Qt::LayoutDirection direction,
                                              const QSizeF& box, int flags, const QString& text);
    // None where the painter lays the text out itself.
    std::shared_ptr<const Laid> m_laid;
};

} // namespace nv::ui
