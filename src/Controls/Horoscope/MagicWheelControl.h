#pragma once

#include "Controls/Horoscope/MagicWheelPainter.h"

#include <QWidget>

#include <optional>

namespace nv::ui {

/// The magic wheel on screen. Pressing or dragging on the ring sets the pointed longitude and the time
/// fraction together; moving over it reports the longitude and fraction under the pointer. The four values
/// are two-way: the control announces its own writes through their change signals.
class MagicWheelControl : public QWidget {
    Q_OBJECT
public:
    explicit MagicWheelControl(QWidget* parent = nullptr);

    void setTracks(std::optional<QList<MagicWheelTrack>> tracks);
    void setTrackBrushes(std::optional<QList<QBrush>> brushes);
    void setShowTrines(bool show);
    void setShowSquares(bool show);
    void setShowSextiles(bool show);
    /// A brush of Qt::NoBrush stands for none and draws in grey.
    void setForeground(const QBrush& brush);
    /// Unset, the accent and the disc take the ink.
    void setAccentBrush(std::optional<QBrush> brush);
    void setDiscBrush(std::optional<QBrush> brush);

    /// Kept as given; the drawing clamps it to [0, 1].
    void setTimeProgress(double progress);
    void setPointerDegree(double degree);
    /// The hover values are reports: setting them does not redraw.
    void setHoverDegree(std::optional<double> degree);
    void setHoverProgress(std::optional<double> progress);

    [[nodiscard]] double timeProgress() const { return m_timeProgress; }
    [[nodiscard]] double pointerDegree() const { return m_pointerDegree; }
    [[nodiscard]] std::optional<double> hoverDegree() const { return m_hoverDegree; }
    [[nodiscard]] std::optional<double> hoverProgress() const { return m_hoverProgress; }
    /// True from a press on the ring until the button is released: Qt keeps sending the mouse to this
    /// control meanwhile. A press inside the disc takes nothing.
    [[nodiscard]] bool hasPointerCapture() const { return m_captured; }

    [[nodiscard]] MagicWheelDrawing drawing() const;
    [[nodiscard]] MagicWheelGeometry wheelGeometry() const;

signals:
    void timeProgressChanged(double progress);
    void pointerDegreeChanged(double degree);
    void hoverDegreeChanged(std::optional<double> degree);
    void hoverProgressChanged(std::optional<double> progress);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    template <class T> void assign(T& field, T value);
    bool setFromPoint(QPointF point);
    void updateHover(QPointF point);

    std::optional<QList<MagicWheelTrack>> m_tracks;
    std::optional<QList<QBrush>> m_trackBrushes;
    double m_timeProgress = 0;
    double m_pointerDegree = 0;
    std::optional<double> m_hoverDegree;
    std::optional<double> m_hoverProgress;
    bool m_showTrines = false;
    bool m_showSquares = false;
    bool m_showSextiles = false;
    QBrush m_foreground = QColor(0x80, 0x80, 0x80);
    std::optional<QBrush> m_accentBrush;
    std::optional<QBrush> m_discBrush;
    bool m_captured = false;
};

} // namespace nv::ui
