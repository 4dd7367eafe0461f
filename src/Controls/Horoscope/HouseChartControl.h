#pragma once

#include "Controls/Horoscope/HouseChartPainter.h"
#include "ViewModels/Kit/Command.h"

#include <QBrush>
#include <QPointer>
#include <QWidget>

#include <optional>

class QScrollArea;

namespace nv::ui {

/// The circular house chart on screen. A press on a body selects it and runs `PlanetClickedCommand` with
/// the body's name; unset brushes draw in the chart's own fallback colours.
class HouseChartControl : public QWidget {
    Q_OBJECT
public:
    explicit HouseChartControl(QWidget* parent = nullptr);

    void setHouseCusps(std::optional<QList<HouseCuspDto>> cusps);
    void setPlanets(std::optional<QList<PlanetPositionDto>> planets);
    /// Unset or no brush draws grey.
    void setForeground(std::optional<QBrush> brush);
    void setFontFamily(const QString& family);
    void setNakshatraRingBrush(std::optional<QBrush> brush);
    void setRasiRingBrush(std::optional<QBrush> brush);
    void setHouseOddFillBrush(std::optional<QBrush> brush);
    void setHouseEvenFillBrush(std::optional<QBrush> brush);
    void setRingBorderBrush(std::optional<QBrush> brush);
    void setCenterFillBrush(std::optional<QBrush> brush);
    void setSelectedPlanetBrush(std::optional<QBrush> brush);
    void setPlanetClickedCommand(Command* command) { m_planetClickedCommand = command; }
    void setSelectedPlanetName(std::optional<QString> name);
    [[nodiscard]] const std::optional<QString>& selectedPlanetName() const { return m_selectedPlanetName; }
    void setCenterTitleKey(const QString& key);
    /// No text is drawn smaller than this; none means the theme's smallest text size (on screen), 0 the
    /// sizes the chart's radius makes (a printed picture).
    void setSmallestTextSize(std::optional<double> pixels);

    /// What the next draw paints, with every brush resolved.
    [[nodiscard]] HouseChartDrawing drawing() const;
    /// The bodies' hit regions of the last draw, in drawing order.
    [[nodiscard]] const QList<BodyHitRegion>& hitRegions() const { return m_hits; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    /// The smallest side at which every text reads whole at the smallest text size.
    [[nodiscard]] int readableSide() const;

signals:
    void selectedPlanetNameChanged(const std::optional<QString>& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    template <class T> void assign(T& field, T value);

    std::optional<QList<HouseCuspDto>> m_houseCusps;
    std::optional<QList<PlanetPositionDto>> m_planets;
    std::optional<QBrush> m_foreground = QBrush(Qt::black);
    QString m_fontFamily;
    std::optional<QBrush> m_nakshatraRingBrush;
    std::optional<QBrush> m_rasiRingBrush;
    std::optional<QBrush> m_houseOddFillBrush;
    std::optional<QBrush> m_houseEvenFillBrush;
    std::optional<QBrush> m_ringBorderBrush;
    std::optional<QBrush> m_centerFillBrush;
    std::optional<QBrush> m_selectedPlanetBrush;
    QPointer<Command> m_planetClickedCommand;
    std::optional<QString> m_selectedPlanetName;
    QString m_centerTitleKey = QStringLiteral("NvString.HouseChart.Title");
    std::optional<double> m_smallestTextSize;

    QList<BodyHitRegion> m_hits;
};

/// Gives `control` the theme's text colour, font family and the seven chart brushes of the on-screen
/// house chart, as the theme is now.
void bindHouseChartTheme(HouseChartControl& control);

/// `chart` in a frameless scroll area that holds it at its readable side, whatever the language, theme and
/// text size: a host short of room scrolls the chart rather than draw its names too small to read.
[[nodiscard]] QScrollArea* readableChartArea(HouseChartControl* chart);

} // namespace nv::ui
