#pragma once

#include "Models/Chart/NatalChartHouse.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "Models/Horoscope/NatalChartStyle.h"
#include "Models/Settings/DisplayChartSettings.h"
#include "ViewModels/ViewModelBase.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace nv::ui {

/// One chart of the Charts tab's gallery: a fixed division drawn from its own divisional ascendant.
/// Until its division has loaded it keeps what it showed.
class ChartSlotViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY chartChanged)
    Q_PROPERTY(QString ascendantName READ ascendantName NOTIFY chartChanged)
    Q_PROPERTY(QString ascendantSputa READ ascendantSputa NOTIFY chartChanged)
    Q_PROPERTY(int firstSignNumber READ firstSignNumber NOTIFY chartChanged)
    Q_PROPERTY(int chartStyle READ chartStyleIndex NOTIFY chartStyleChanged)

public:
    explicit ChartSlotViewModel(int slotIndex = 0, std::optional<NatalChartDivisionOption> division = {},
                                QObject* parent = nullptr);

    [[nodiscard]] int slotIndex() const { return m_slotIndex; }
    [[nodiscard]] const std::optional<NatalChartDivisionOption>& selectedDivision() const {
        return m_selectedDivision;
    }
    void setSelectedDivision(std::optional<NatalChartDivisionOption> division);

    [[nodiscard]] const QString& title() const { return m_title; }
    /// None until the slot has been filled.
    [[nodiscard]] const std::optional<QList<NatalChartHouse>>& houses() const { return m_houses; }
    [[nodiscard]] const QString& ascendantName() const { return m_ascendantName; }
    [[nodiscard]] const QString& ascendantSputa() const { return m_ascendantSputa; }
    [[nodiscard]] int firstSignNumber() const { return m_firstSignNumber; }
    [[nodiscard]] NatalChartStyle chartStyle() const { return m_chartStyle; }
    [[nodiscard]] int chartStyleIndex() const { return static_cast<int>(m_chartStyle); }
    void setChartStyle(NatalChartStyle style);

    /// Draws the division of `result`'s chart once the division is there; asking starts its fetch.
    void updateResult(const std::shared_ptr<const TathKalaCalculationResult>& result,
                      const DisplayChartSettings& display);

signals:
    void chartChanged();
    void chartStyleChanged();

private:
    int m_slotIndex;
    std::optional<NatalChartDivisionOption> m_selectedDivision;
    QString m_title;
    std::optional<QList<NatalChartHouse>> m_houses;
    QString m_ascendantName;
    QString m_ascendantSputa;
    int m_firstSignNumber = 1;
    NatalChartStyle m_chartStyle = NatalChartStyle::SunIrregular;
};

} // namespace nv::ui
