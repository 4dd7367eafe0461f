#pragma once

#include "Models/Chart/AstronomyRowDto.h"
#include "ViewModels/ViewModelBase.h"

#include <QList>

namespace nv {
struct TathKalaCalculationResult;
}

namespace nv::ui {

/// The astronomy table of the current chart; lives as long as the main horoscope view model.
class AstronomyViewModel : public ViewModelBase {
    Q_OBJECT

public:
    explicit AstronomyViewModel(QObject* parent = nullptr);

    [[nodiscard]] const QList<AstronomyRowDto>& rows() const { return m_rows; }
    void setRows(const QList<AstronomyRowDto>& rows);
    /// The chart's rows; a chart without any shows an empty table, never the previous chart's.
    void showChart(const TathKalaCalculationResult& result);

signals:
    void rowsChanged();

private:
    QList<AstronomyRowDto> m_rows;
};

} // namespace nv::ui
