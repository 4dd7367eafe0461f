#pragma once

#include "Models/Chart/TathKalaGridRowDto.h"
#include "ViewModels/ViewModelBase.h"

#include <QList>
#include <QString>

namespace nv::ui {

/// The enlarged planet grid: the rows the main tab showed when the window opened.
class ZoomedGridViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)

public:
    explicit ZoomedGridViewModel(const QList<TathKalaGridRowDto>& rows, QObject* parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] const QList<TathKalaGridRowDto>& rows() const { return m_rows; }

private:
    QList<TathKalaGridRowDto> m_rows;
};

} // namespace nv::ui
