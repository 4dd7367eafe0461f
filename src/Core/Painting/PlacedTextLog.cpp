/*
 * Drawing code reports through static calls, which map each item to device pixels and append it to
 * the log that `openLog` points to. The mapping is done before `guard` is taken, so the lock
 * covers only the pointer check and the append. The same mutex protects the lists when they are
 * read or cleared.
 */
#include "Core/Painting/PlacedTextLog.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPainter>

#include <atomic>
#include <cmath>

namespace nv {

namespace {

std::atomic<PlacedTextLog*> openLog{nullptr};
QMutex guard;

} // namespace

PlacedTextLog::PlacedTextLog() {
    openLog.store(this);
}

PlacedTextLog::~PlacedTextLog() {
    // Waits for a recorder that is still appending; later ones find null under the lock, so none
    // touches the lists while they are destroyed.
    QMutexLocker lock(&guard);
    openLog.store(nullptr);
}

bool PlacedTextLog::isOpen() {
    // Relaxed is enough because this is only an early way out: recorders load the pointer again
    // under `guard` before using it.
    return openLog.load(std::memory_order_relaxed) != nullptr;
}

void PlacedTextLog::text(const QPainter& painter, const QString& text, const QRectF& box, double pixelSize) {
    PlacedTextLog::text(painter, text, box, pixelSize, QTransform());
}

void PlacedTextLog::text(const QPainter& painter, const QString& text, const QRectF& box, double pixelSize,
                         const QTransform& turn) {
    if (!isOpen() || text.trimmed().isEmpty())
        return;
    const QTransform t = turn * painter.deviceTransform();
    // The size as it reaches the device: a drawing scaled down draws its text smaller.
    const double scale = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    QMutexLocker lock(&guard);
    if (PlacedTextLog* log = openLog.load())
        log->m_texts.append({text, t.map(QPolygonF(box)), pixelSize * scale});
}

void PlacedTextLog::line(const QPainter& painter, const QLineF& line) {
    if (!isOpen())
        return;
    const QTransform& t = painter.deviceTransform();
    QMutexLocker lock(&guard);
    if (PlacedTextLog* log = openLog.load())
        log->m_lines.append(t.map(line));
}

void PlacedTextLog::marker(const QPainter& painter, const QRectF& box) {
    if (!isOpen())
        return;
    const QTransform& t = painter.deviceTransform();
    QMutexLocker lock(&guard);
    if (PlacedTextLog* log = openLog.load())
        log->m_markers.append(t.mapRect(box));
}

QList<PlacedTextLog::Text> PlacedTextLog::texts() const {
    QMutexLocker lock(&guard);
    return m_texts;
}

QList<QLineF> PlacedTextLog::lines() const {
    QMutexLocker lock(&guard);
    return m_lines;
}

QList<QRectF> PlacedTextLog::markers() const {
    QMutexLocker lock(&guard);
    return m_markers;
}

void PlacedTextLog::clear() {
    QMutexLocker lock(&guard);
    m_texts.clear();
    m_lines.clear();
    m_markers.clear();
}

} // namespace nv
