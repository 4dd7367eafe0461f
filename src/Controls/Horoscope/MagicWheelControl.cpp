/*
 * Keeps the wheel's state in a widget, hands it to the painter as one resolved drawing, and turns
 * mouse positions into longitudes and time fractions. Setters compare first and act only on a
 * change; the pointer and hover values then also emit a signal. Painting and hit-testing take
 * their geometry from the same widget rectangle, so a point is read exactly where it is drawn.
 * Presses and left drags write the pointer values, moves write the hover values, and leaving
 * clears the latter.
 */
#include "Controls/Horoscope/MagicWheelControl.h"

#include "Controls/Horoscope/PaintConventions.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace nv::ui {

MagicWheelControl::MagicWheelControl(QWidget* parent)
    : QWidget(parent) {
    // Without tracking, Qt sends moves only while a button is down, and plain hovering would
    // report nothing.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

template <class T> void MagicWheelControl::assign(T& field, T value) {
    if (field == value)
        return;
    field = std::move(value);
    update();
}

void MagicWheelControl::setTracks(std::optional<QList<MagicWheelTrack>> tracks) {
    assign(m_tracks, std::move(tracks));
}
void MagicWheelControl::setTrackBrushes(std::optional<QList<QBrush>> brushes) {
    assign(m_trackBrushes, std::move(brushes));
}
void MagicWheelControl::setShowTrines(bool show) {
    assign(m_showTrines, show);
}
void MagicWheelControl::setShowSquares(bool show) {
    assign(m_showSquares, show);
}
void MagicWheelControl::setShowSextiles(bool show) {
    assign(m_showSextiles, show);
}
void MagicWheelControl::setForeground(const QBrush& brush) {
    assign(m_foreground, brush);
}
void MagicWheelControl::setAccentBrush(std::optional<QBrush> brush) {
    assign(m_accentBrush, std::move(brush));
}
void MagicWheelControl::setDiscBrush(std::optional<QBrush> brush) {
    assign(m_discBrush, std::move(brush));
}

void MagicWheelControl::setTimeProgress(double progress) {
    // An equal value stops here, which ends a two-way binding: a host that writes the announced
    // value back causes no second signal.
    if (m_timeProgress == progress)
        return;
    m_timeProgress = progress;
    update();
    emit timeProgressChanged(progress);
}

void MagicWheelControl::setPointerDegree(double degree) {
    if (m_pointerDegree == degree)
        return;
    m_pointerDegree = degree;
    update();
    emit pointerDegreeChanged(degree);
}

void MagicWheelControl::setHoverDegree(std::optional<double> degree) {
    if (m_hoverDegree == degree)
        return;
    m_hoverDegree = degree;
    emit hoverDegreeChanged(degree);
}

void MagicWheelControl::setHoverProgress(std::optional<double> progress) {
    if (m_hoverProgress == progress)
        return;
    m_hoverProgress = progress;
    emit hoverProgressChanged(progress);
}

MagicWheelDrawing MagicWheelControl::drawing() const {
    MagicWheelDrawing d;
    d.tracks = m_tracks;
    d.trackBrushes = m_trackBrushes;
    d.timeProgress = m_timeProgress;
    d.pointerDegree = m_pointerDegree;
    d.showTrines = m_showTrines;
    d.showSquares = m_showSquares;
    d.showSextiles = m_showSextiles;
    d.ink = m_foreground.style() == Qt::NoBrush ? QBrush(QColor(0x80, 0x80, 0x80)) : m_foreground;
    // Accent and disc fall back to the ink, so the ink has to be resolved before them.
    d.accent = PaintConventions::isSet(m_accentBrush) ? *m_accentBrush : d.ink;
    d.disc = PaintConventions::isSet(m_discBrush) ? *m_discBrush : d.ink;
    return d;
}

MagicWheelGeometry MagicWheelControl::wheelGeometry() const {
    return MagicWheelGeometry::of(QRectF(rect()));
}

void MagicWheelControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    MagicWheelPainter::paint(painter, QRectF(rect()), drawing());
}

// Writes both values or neither. Distance maps linearly from the disc's edge to the rim: with an
// inner radius of 50 and a radius of 373, a point 211.5 from the centre gives 161.5 / 323 = 0.5.
// Past the rim the fraction stays at 1 while the longitude still follows the pointer.
bool MagicWheelControl::setFromPoint(QPointF point) {
    const MagicWheelGeometry g = wheelGeometry();
    const double d = g.distanceTo(point);
    // In a tiny widget both radii are 0, and the second test keeps the division below from
    // dividing by zero.
    if (d < g.innerRadius || g.radius <= g.innerRadius)
        return false;
    setPointerDegree(g.longitudeAt(point));
    setTimeProgress(std::clamp((d - g.innerRadius) / (g.radius - g.innerRadius), 0.0, 1.0));
    return true;
}

void MagicWheelControl::updateHover(QPointF point) {
    const MagicWheelGeometry g = wheelGeometry();
    // The longitude is reported over the disc too, where the fraction is 0. Past the rim the hover
    // fraction goes above 1, unlike the one a press sets.
    setHoverDegree(g.longitudeAt(point));
    if (g.radius <= g.innerRadius)
        setHoverProgress(std::nullopt);
    else
        setHoverProgress(std::max(0.0, (g.distanceTo(point) - g.innerRadius) / (g.radius - g.innerRadius)));
}

void MagicWheelControl::mousePressEvent(QMouseEvent* event) {
    // Any button sets the wheel. A press on the ring is accepted, so Qt sends the drag and the release
    // here; one inside the disc is passed on and takes nothing.
    m_captured = setFromPoint(event->position());
    event->setAccepted(m_captured);
}

void MagicWheelControl::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    updateHover(event->position());
    // A drag that strays into the disc keeps the last pointer values, since setFromPoint() writes
    // nothing there.
    if (event->buttons() & Qt::LeftButton)
        setFromPoint(event->position());
}

void MagicWheelControl::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (m_captured) {
        m_captured = false;
        // The base handler ignores the release, so accepting it has to come after that call.
        event->accept();
    }
}

void MagicWheelControl::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    setHoverDegree(std::nullopt);
    setHoverProgress(std::nullopt);
}

} // namespace nv::ui
