#pragma once

#include "ViewModels/Horoscope/DasaGridRow.h"
#include "ViewModels/ViewModelBase.h"

namespace nv::ui {

/// The dasa detail window's data: the maha periods of a chart, fixed when the window opens.
class DasaDetailViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    explicit DasaDetailViewModel(const QList<DasaPeriodDto>& periods, QObject* parent = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] const QList<DasaGridRow>& mahaDasaRows() const { return m_rows; }

private:
    QString m_title;
    QList<DasaGridRow> m_rows;
};

} // namespace nv::ui
