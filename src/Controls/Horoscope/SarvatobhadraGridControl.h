#pragma once

#include "Controls/Horoscope/SarvatobhadraGridPainter.h"

#include <QWidget>

namespace nv::ui {

/// The Sarvatobhadra grid on screen: stays square at any size and reports a click by its cell.
class SarvatobhadraGridControl : public QWidget {
    Q_OBJECT
public:
    explicit SarvatobhadraGridControl(QWidget* parent = nullptr);

    void setCells(const QList<SarvatobhadraCellLook>& cells);
    [[nodiscard]] const QList<SarvatobhadraCellLook>& cells() const { return m_cells; }
    void setGridStyle(const SarvatobhadraGridStyle& style);
    /// The square the grid fills now.
    [[nodiscard]] QRectF gridRect() const { return SarvatobhadraGridPainter::viewBox(rect()); }

    [[nodiscard]] QSize sizeHint() const override { return {600, 600}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {180, 180}; }

signals:
    void cellClicked(int row, int column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QList<SarvatobhadraCellLook> m_cells;
    SarvatobhadraGridStyle m_style;
};

} // namespace nv::ui
