#pragma once

#include "Controls/Horoscope/KpChartPainter.h"

#include <QBrush>
#include <QWidget>

#include <optional>

namespace nv::ui {

/// The KP chart on screen: signs in a fixed four-by-four grid, each cell listing its cusps and bodies with
/// their star and sub lords, the ascendant in the middle. Unset brushes follow the theme's chart ink.
class KpChartControl : public QWidget {
    Q_OBJECT
public:
    explicit KpChartControl(QWidget* parent = nullptr);

    void setChart(std::optional<KpChartDto> chart);
    [[nodiscard]] const std::optional<KpChartDto>& chart() const { return m_chart; }
    void setAscendantName(const QString& name);
    void setForeground(std::optional<QBrush> brush);
    void setLineBrush(std::optional<QBrush> brush);
    void setPlanetBrush(std::optional<QBrush> brush);
    void setLordBrush(std::optional<QBrush> brush);
    void setFontFamily(const QString& family);
    /// On (the default) no text is drawn below the theme's smallest text size, as a screen needs; a
    /// printed picture, drawn at a fixed size, fits its type to its cells instead.
    void setSmallestTextFloor(bool on);

    /// What the next draw paints, with every brush resolved.
    [[nodiscard]] KpChartDrawing drawing() const;
    /// The placement of the last draw.
    [[nodiscard]] const KpChartLayout& lastLayout() const { return m_layout; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    /// The smallest width at which every entry reads whole at the smallest text size; the height is
    /// four fifths of it.
    [[nodiscard]] int readableWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template <class T> void assign(T& field, T value);

    std::optional<KpChartDto> m_chart;
    QString m_ascendantName;
    std::optional<QBrush> m_foreground;
    std::optional<QBrush> m_lineBrush;
    std::optional<QBrush> m_planetBrush;
    std::optional<QBrush> m_lordBrush;
    QString m_fontFamily;
    bool m_smallestTextFloor = true;

    KpChartLayout m_layout;
};

} // namespace nv::ui
