#pragma once

#include "Views/Horoscope/Regions/WidgetFrame.h"

#include <QPointer>

class QScrollArea;
class QTableView;

namespace nv::ui {

class HouseChartViewModel;
class LocalizedTableModel;

/// The house tab's cusp table: start, middle and end of every house, its bodies and the cusp's three
/// lords in eight fixed columns. Header and rows scroll together, both ways; the widget has no menu.
class HouseCuspsGridWidget : public WidgetFrame {
    Q_OBJECT
public:
    explicit HouseCuspsGridWidget(QWidget* parent = nullptr);

    void setViewModel(HouseChartViewModel* viewModel);
    [[nodiscard]] HouseChartViewModel* viewModel() const;

    [[nodiscard]] QTableView* table() const { return m_table; }
    [[nodiscard]] QScrollArea* scroller() const { return m_scroller; }

private:
    void showRows();

    QTableView* m_table = nullptr;
    QScrollArea* m_scroller = nullptr;
    LocalizedTableModel* m_model = nullptr;
    QPointer<HouseChartViewModel> m_viewModel;
    QObject* m_binding = nullptr;
};

} // namespace nv::ui
