#pragma once

#include "Views/Horoscope/Regions/WidgetFrame.h"

#include <QPointer>

class QScrollArea;
class QTableView;

namespace nv::ui {

class LocalizedTableModel;
class PlanetGridInstanceViewModel;

/// The planet-grid widget of a dashboard: the twelve-column body table of a planet-grid model, at
/// least 1440 wide so that a narrow widget scrolls it sideways (header and rows together) while only
/// the rows scroll up and down; avastha and status as coloured pills; a widget menu with the seven
/// body selections, copy and CSV export. On the main tab a double click opens the zoomed grid.
class HoroscopePlanetGridView : public WidgetFrame {
    Q_OBJECT
public:
    static constexpr int minContentWidth = 1440;

    explicit HoroscopePlanetGridView(QWidget* parent = nullptr);

    void setViewModel(PlanetGridInstanceViewModel* viewModel);
    [[nodiscard]] PlanetGridInstanceViewModel* viewModel() const;

    [[nodiscard]] QTableView* table() const { return m_table; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }

private:
    void buildMenu();
    void showRows();
    void openZoomedGrid();

    LocalizedTableModel* m_rows = nullptr;
    QTableView* m_table = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPointer<PlanetGridInstanceViewModel> m_viewModel;
};

} // namespace nv::ui
