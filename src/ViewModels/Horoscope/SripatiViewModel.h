#pragma once

#include "Models/Chart/ChartDto.h"
#include "Models/Chart/SripatiResultDto.h"
#include "ViewModels/Kit/ObservableList.h"
#include "ViewModels/ViewModelBase.h"

#include <optional>

namespace nv {
struct ChartCalculatedMessage;
struct TathKalaCalculationRequest;
} // namespace nv

namespace nv::ui {

/// The Sripati tab: the bhava and graha tables, cusps and bodies of the last chart the server divided by
/// the Sripati method, and which of the three sections is chosen. The server sends the division with
/// every chart, so the tab asks for nothing.
class SripatiViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(bool IsBhavaChart READ isBhavaChart WRITE setIsBhavaChart NOTIFY isBhavaChartChanged)
    Q_PROPERTY(bool IsBhavaSummary READ isBhavaSummary WRITE setIsBhavaSummary NOTIFY isBhavaSummaryChanged)
    Q_PROPERTY(bool IsGrahaSummary READ isGrahaSummary WRITE setIsGrahaSummary NOTIFY isGrahaSummaryChanged)

public:
    explicit SripatiViewModel(QObject* parent = nullptr);

    /// Made once; only cleared and refilled afterwards.
    [[nodiscard]] ObservableList<SripatiBhavaRowDto>* bhavaRows() const { return m_bhavaRows; }
    [[nodiscard]] ObservableList<SripatiGrahaRowDto>* grahaRows() const { return m_grahaRows; }
    [[nodiscard]] const QList<HouseCuspDto>& bhavas() const { return m_bhavas; }
    [[nodiscard]] const QList<PlanetPositionDto>& planets() const { return m_planets; }
    [[nodiscard]] const std::optional<ChartDto>& currentChart() const { return m_currentChart; }

    // The three flags are not kept exclusive here: the view's radio group does that.
    [[nodiscard]] bool isBhavaChart() const { return m_isBhavaChart; }
    void setIsBhavaChart(bool value);
    [[nodiscard]] bool isBhavaSummary() const { return m_isBhavaSummary; }
    void setIsBhavaSummary(bool value);
    [[nodiscard]] bool isGrahaSummary() const { return m_isGrahaSummary; }
    void setIsGrahaSummary(bool value);

    /// Takes a chart's Sripati data; without any, only the chart changes and the tables stay.
    void updateFromRequest(const TathKalaCalculationRequest* request, const std::optional<ChartDto>& chart,
                           const std::optional<SripatiResultDto>& sripati);

signals:
    void isBhavaChartChanged();
    void isBhavaSummaryChanged();
    void isGrahaSummaryChanged();
    void bhavasChanged();
    void planetsChanged();
    void currentChartChanged();

private:
    void receive(const ChartCalculatedMessage& message);

    ObservableList<SripatiBhavaRowDto>* m_bhavaRows = nullptr;
    ObservableList<SripatiGrahaRowDto>* m_grahaRows = nullptr;
    QList<HouseCuspDto> m_bhavas;
    QList<PlanetPositionDto> m_planets;
    std::optional<ChartDto> m_currentChart;
    bool m_isBhavaChart = true;
    bool m_isBhavaSummary = false;
    bool m_isGrahaSummary = false;
};

} // namespace nv::ui
