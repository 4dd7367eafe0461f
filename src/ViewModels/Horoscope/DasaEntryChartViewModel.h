#pragma once

#include "Models/Chart/ChartDto.h"
#include "Models/Chart/PanchangaDto.h"
#include "Models/Chart/TathKalaExtraDetailsDto.h"
#include "ViewModels/ViewModelBase.h"

#include <optional>

namespace nv::ui {

/// The dasa entry chart window's data: the chart of a period's start moment with a short sidereal-time
/// and panchanga text.
class DasaEntryChartViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString infoText READ infoText WRITE setInfoText NOTIFY infoTextChanged)

public:
    /// A result without extra details or panchanga leaves those lines with their labels alone.
    DasaEntryChartViewModel(QString title, ChartDto chart,
                            const std::optional<TathKalaExtraDetailsDto>& extraDetails,
                            const std::optional<PanchangaDto>& panchanga, QObject* parent = nullptr);

    [[nodiscard]] static QString buildInfoText(const std::optional<TathKalaExtraDetailsDto>& extraDetails,
                                               const std::optional<PanchangaDto>& panchanga);

    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString& title);
    [[nodiscard]] const ChartDto& chart() const { return m_chart; }
    void setChart(const ChartDto& chart);
    [[nodiscard]] QString infoText() const { return m_infoText; }
    void setInfoText(const QString& text);

signals:
    void titleChanged();
    void chartChanged();
    void infoTextChanged();

private:
    QString m_title;
    ChartDto m_chart;
    QString m_infoText;
};

} // namespace nv::ui
