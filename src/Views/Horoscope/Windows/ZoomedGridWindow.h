#pragma once

#include "Views/Horoscope/Windows/PlanetRowsWindow.h"

namespace nv::ui {

/// The main tab's planet grid, enlarged, as it was when the window opened.
class ZoomedGridWindow : public PlanetRowsWindow {
    Q_OBJECT

public:
    explicit ZoomedGridWindow(QWidget* parent = nullptr);

protected:
    bool read(QObject* model, QString& title, QList<TathKalaGridRowDto>& rows) const override;
    void place(QTableView* table) override;
    [[nodiscard]] const QList<PlanetRowColumn>& columns() const override;
    [[nodiscard]] QString tableRule() const override;
};

} // namespace nv::ui
