#pragma once

#include "Controls/Marriage/DualSudarshanaChakraPainter.h"

#include <QWidget>

namespace nv::ui {

/// The wheel of both partners' Sudarshana chakra on the marriage workspace; redrawn on every change
/// and on a language switch (the body abbreviations follow the language).
class DualSudarshanaChakraControl : public QWidget {
    Q_OBJECT
public:
    explicit DualSudarshanaChakraControl(QWidget* parent = nullptr);

    void setGirlChartData(DualSudarshanaChakraPainter::Chart chart);
    void setBoyChartData(DualSudarshanaChakraPainter::Chart chart);
    void setForeground(std::optional<QBrush> brush);
    void setLineBrush(std::optional<QBrush> brush);
    [[nodiscard]] const DualSudarshanaChakraPainter& drawing() const { return m_drawing; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DualSudarshanaChakraPainter m_drawing;
};

} // namespace nv::ui
