/*
 * Runs the shared renderer over a square at the origin, into an in-memory SVG or a recorded
 * picture.
 */
#include "Controls/Horoscope/ChartImageGenerator.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace nv::ui {

QString ChartImageGenerator::generateSvg(const ChartRenderingModel& model, int size) const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(size, size));
    generator.setViewBox(QRect(0, 0, size, size));
    {
        // The painter must end before the buffer is read: the SVG document is completed only then,
        // hence the inner scope.
        QPainter painter(&generator);
        m_renderer.render(painter, model, QRectF(0, 0, size, size));
    }
    return QString::fromUtf8(buffer.data());
}

QPicture ChartImageGenerator::generatePicture(const ChartRenderingModel& model, int size) const {
    QPicture picture;
    {
        QPainter painter(&picture);
        m_renderer.render(painter, model, QRectF(0, 0, size, size));
    }
    // Makes the picture report the full square, whatever area the drawing covers.
    picture.setBoundingRect(QRect(0, 0, size, size));
    return picture;
}

} // namespace nv::ui
