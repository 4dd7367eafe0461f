#pragma once

#include "Views/Horoscope/Regions/WidgetFrame.h"

#include <QPointer>

class QTableView;

namespace nv::ui {

class AspectInstanceViewModel;
class ElidedLabel;
class LocalizedTableModel;

/// The aspect widget of a dashboard: the mode's title in the head band, the From/To/Type table of the
/// aspect model's rows, and a widget menu with the four modes and copy.
class HoroscopeAspectWidget : public WidgetFrame {
    Q_OBJECT
public:
    explicit HoroscopeAspectWidget(QWidget* parent = nullptr);

    void setViewModel(AspectInstanceViewModel* viewModel);
    [[nodiscard]] AspectInstanceViewModel* viewModel() const;

    [[nodiscard]] ElidedLabel* headLabel() const { return m_headLabel; }
    [[nodiscard]] QTableView* table() const { return m_table; }

private:
    void buildMenu();
    void showRows();

    ElidedLabel* m_headLabel = nullptr;
    LocalizedTableModel* m_rows = nullptr;
    QTableView* m_table = nullptr;
    QPointer<AspectInstanceViewModel> m_viewModel;
};

} // namespace nv::ui
