#pragma once

#include "Models/Chart/TathKalaGridRowDto.h"
#include "ViewModels/ViewModelBase.h"

#include <QList>
#include <QString>

namespace nv {
struct NatalChartDivisionOption;
struct VargaTables;
} // namespace nv

namespace nv::ui {

/// The chart information window: the planet rows of one division's tables, titled by the division.
class ChartInfoViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    ChartInfoViewModel(const VargaTables& tables, const NatalChartDivisionOption& division,
                       QObject* parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] const QList<TathKalaGridRowDto>& rows() const { return m_rows; }

private:
    QString m_title;
    QList<TathKalaGridRowDto> m_rows;
};

} // namespace nv::ui
