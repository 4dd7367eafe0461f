#pragma once

#include "Models/Horoscope/NatalChartStyle.h"
#include "Controls/Horoscope/RasiChartDrawing.h"
#include "Controls/Horoscope/RasiChartGeometry.h"
#include "Models/Chart/NatalChartHouse.h"
#include "Models/Chart/ParivartanaPair.h"
#include "ViewModels/Kit/Command.h"

#include <QBrush>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace nv::ui {

/// The rasi chart on screen in one of the four styles: house boxes with their bodies, the centre texts,
/// exchange lines and highlighted houses. It reports the sign under the pointer as a text and clicks on a
/// house through `houseClicked` and its command.
class NatalChartControl : public QWidget {
    Q_OBJECT
public:
    explicit NatalChartControl(QWidget* parent = nullptr);

    /// Unset brushes follow the theme's chart colours.
    void setHighlightBrush(std::optional<QBrush> brush);
    void setForeground(std::optional<QBrush> brush);
    void setLineBrush(std::optional<QBrush> brush);

    void setHouses(const QList<NatalChartHouse>& houses);
    [[nodiscard]] const QList<NatalChartHouse>& houses() const { return m_houses; }
    void setTitle(const QString& title);
    [[nodiscard]] const QString& title() const { return m_title; }
    void setShowHouseNumbers(bool show);
    void setChartStyle(NatalChartStyle style);
    void setHighlightedHouseNumbers(std::optional<QList<int>> numbers);
    void setHouseClickedCommand(Command* command) { m_houseClickedCommand = command; }
    void setAscendantName(const QString& name);
    void setAscendantSputa(const QString& sputa);
    void setHoverChangedCommand(Command* command);
    /// Once set, even to null or "", the chart type no longer falls back to the "Lagna" text.
    void setChartTypeName(std::optional<QString> name);
    void clearChartTypeName();
    void setFirstSignNumber(int sign);
    void setFirstRashiLabel(const QString& label);
    void setExchanges(std::optional<QList<ParivartanaPair>> exchanges);
    void setFontFamily(const QString& family);

    [[nodiscard]] std::optional<int> hoveredSignNumber() const { return m_hoveredSign; }
    [[nodiscard]] std::optional<int> hoveredHouseNumber() const { return m_hoveredHouse; }
    /// The regions of the last draw, in position order (sign order for the Guru style).
    [[nodiscard]] const QList<HouseRegion>& houseRegions() const { return m_regions; }

    /// What the next draw paints, with every brush and text resolved.
    [[nodiscard]] RasiChartDrawing drawing() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    /// The smallest chart side at which the bodies read whole at the smallest text size.
    [[nodiscard]] int readableSide() const;
    /// That side with the title and caption rows.
    [[nodiscard]] QSize readableSize() const;
    /// A held chart keeps its readable size as its minimum size, following its bodies, language and
    /// theme, and says when it changes.
    void setHoldsReadableSize(bool hold);

signals:
    void readableSizeChanged(QSize size);

    void houseClicked(int signNumber, int houseNumber);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHover(std::optional<int> sign, std::optional<int> house);
    void remeasure();
    // Texts and lines placed around the bodies change the readable side too; several usually change in
    // one update, so they are measured once, after it.
    void remeasureLater();
    /// Unpolished inside a window the style has not reached yet, the font the names are measured in is
    /// not final.
    [[nodiscard]] bool awaitsItsStyle() const;
    void reportHover();
    template <class T> bool assign(T& field, T value);

    std::optional<QBrush> m_highlightBrush;
    std::optional<QBrush> m_foreground;
    std::optional<QBrush> m_lineBrush;
    QList<NatalChartHouse> m_houses;
    QString m_title;
    bool m_showHouseNumbers = false;
    NatalChartStyle m_chartStyle = NatalChartStyle::SunIrregular;
    std::optional<QList<int>> m_highlightedHouseNumbers;
    QPointer<Command> m_houseClickedCommand;
    QString m_ascendantName;
    QString m_ascendantSputa;
    std::optional<int> m_hoveredSign;
    std::optional<int> m_hoveredHouse;
    QPointer<Command> m_hoverChangedCommand;
    bool m_chartTypeNameSet = false;
    std::optional<QString> m_chartTypeName;
    int m_firstSignNumber = 1;
    QString m_firstRashiLabel;
    std::optional<QList<ParivartanaPair>> m_exchanges;
    QString m_fontFamily;

    QList<HouseRegion> m_regions;
    bool m_holdsReadableSize = false;
    bool m_remeasurePending = false;
    bool m_remeasureOnPolish = false;
    bool m_remeasureWithLayouts = false;
    // Finding the readable side places every name several times over: hosts that ask often (a gallery
    // of sixteen charts, arranged at each resize) are answered from here until what is drawn changes.
    mutable std::optional<QSizeF> m_readable;
    // What the readable side was found for: it holds until what is measured changes (a setter, a language
    // or theme switch that changes what is drawn, another font), and a change that measures the same,
    // such as new colours, finds it again.
    mutable std::optional<RasiChartDrawing> m_readableDrawing;
    mutable QFont m_readableFont;
};

} // namespace nv::ui
