/*
 * Holds one list of rows that a view reads by reference, with rowsChanged as the signal for a
 * replacement through setRows.
 */
#pragma once

#include "Models/Chart/ShadvargaRowDto.h"
#include "ViewModels/ViewModelBase.h"

#include <QList>

namespace nv::ui {

/// The shadvarga window: each planet's six divisional placements.
class ShadvargaViewModel : public ViewModelBase {
    Q_OBJECT

public:
    explicit ShadvargaViewModel(const QList<ShadvargaRowDto>& rows, QObject* parent = nullptr);

    // Refers to the member itself, so a later setRows changes what the caller sees.
    [[nodiscard]] const QList<ShadvargaRowDto>& rows() const { return m_rows; }
    void setRows(const QList<ShadvargaRowDto>& rows);

signals:
    void rowsChanged();

private:
    QList<ShadvargaRowDto> m_rows;
};

} // namespace nv::ui
