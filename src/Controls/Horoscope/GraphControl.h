#pragma once

#include "Controls/Horoscope/GraphPainter.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace nv::ui {

class GraphSeriesList;

/// The transit graph on screen: one line per series over a grid, filling the space its host gives it. It
/// redraws when series are added, removed, replaced or cleared, not when the points of a series change.
class GraphControl : public QWidget {
    Q_OBJECT
public:
    explicit GraphControl(QWidget* parent = nullptr);

    /// The list is not owned; the control stops listening to the previous one.
    void setSeries(GraphSeriesList* series);
    [[nodiscard]] GraphSeriesList* series() const { return m_series; }
    void setXSegments(int segments);
    void setYSegments(int segments);
    /// The grid colour; a brush of Qt::NoBrush stands for none and draws the grid in dark slate blue.
    void setForeground(const QBrush& brush);
    /// Fills the whole control when set.
    void setBackground(std::optional<QBrush> brush);

    [[nodiscard]] GraphDrawing drawing() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template <class T> void assign(T& field, T value);

    QPointer<GraphSeriesList> m_series;
    QMetaObject::Connection m_seriesConnection;
    int m_xSegments = 50;
    int m_ySegments = 36;
    QBrush m_foreground = QColor(0x80, 0x80, 0x80);
    std::optional<QBrush> m_background;
};

} // namespace nv::ui
