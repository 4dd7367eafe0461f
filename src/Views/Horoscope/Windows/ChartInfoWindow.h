#pragma once

#include "Views/Horoscope/Windows/PlanetRowsWindow.h"

namespace nv::ui {

/// One division's planet rows as they were when the window opened, under the division's title.
class ChartInfoWindow : public PlanetRowsWindow {
    Q_OBJECT

public:
    explicit ChartInfoWindow(QWidget* parent = nullptr);

protected:
    bool read(QObject* model, QString& title, QList<TathKalaGridRowDto>& rows) const override;
    void place(QTableView* table) override;
    [[nodiscard]] const QList<PlanetRowColumn>& columns() const override;
};

} // namespace nv::ui
