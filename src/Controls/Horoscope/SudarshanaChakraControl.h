#pragma once

#include "Controls/Horoscope/SudarshanaChakraPainter.h"

#include <QWidget>

#include <optional>

namespace nv::ui {

/// The Sudarshana chakra of one chart on screen; it follows the language for its body labels.
class SudarshanaChakraControl : public QWidget {
    Q_OBJECT
public:
    explicit SudarshanaChakraControl(QWidget* parent = nullptr);

    /// None draws the empty wheel with its house numbers.
    void setChartData(std::optional<ChartDto> chart);
    [[nodiscard]] const std::optional<ChartDto>& chartData() const { return m_chart; }
    /// Text, and lines without a line brush. Unset or Qt::NoBrush draws grey; a solid colour also tints the
    /// guide circles, which are light grey otherwise.
    void setForeground(std::optional<QBrush> brush);
    void setLineBrush(std::optional<QBrush> brush);
    /// Unset ring brushes take the chakra's own dark fills.
    void setOuterRingBrush(std::optional<QBrush> brush);
    void setLagnaRingBrush(std::optional<QBrush> brush);
    void setMoonRingBrush(std::optional<QBrush> brush);
    void setSunRingBrush(std::optional<QBrush> brush);
    void setCenterFillBrush(std::optional<QBrush> brush);

    /// On screen (the default) the theme's smallest text size, which sets every text and the side the wheel
    /// asks for; a wheel drawn for print passes 0 and keeps its sizes in proportion.
    void setLeastTextSize(std::optional<double> size);

    [[nodiscard]] SudarshanaChakraDrawing drawing() const;

    [[nodiscard]] QSize sizeHint() const override;
    /// At least the side at which every label reads whole at the smallest text size.
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template <class T> void assign(T& field, T value);
    void remeasure();

    std::optional<ChartDto> m_chart;
    std::optional<QBrush> m_foreground;
    std::optional<QBrush> m_lineBrush;
    std::optional<QBrush> m_outerRingBrush;
    std::optional<QBrush> m_lagnaRingBrush;
    std::optional<QBrush> m_moonRingBrush;
    std::optional<QBrush> m_sunRingBrush;
    std::optional<QBrush> m_centerFillBrush;
    std::optional<double> m_leastTextSize;
    mutable std::optional<int> m_readableSide;
};

} // namespace nv::ui
