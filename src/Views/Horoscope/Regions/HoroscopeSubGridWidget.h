#pragma once

#include "Views/Horoscope/Regions/WidgetFrame.h"

#include <QPointer>

class QAction;
class QTableView;

namespace nv::ui {

class ElidedLabel;
class LocalizedTableModel;
class SubGridInstanceViewModel;

/// The sub-grid widget of a dashboard: the mode's title in the head band, the Item/Detail table of a
/// sub-grid model with details wrapping onto further lines, and a widget menu with the six modes,
/// Saturn's vehicle (in erashtaka mode only, as is a double click) and copy.
class HoroscopeSubGridWidget : public WidgetFrame {
    Q_OBJECT
public:
    explicit HoroscopeSubGridWidget(QWidget* parent = nullptr);

    void setViewModel(SubGridInstanceViewModel* viewModel);
    [[nodiscard]] SubGridInstanceViewModel* viewModel() const;

    [[nodiscard]] ElidedLabel* headLabel() const { return m_headLabel; }
    [[nodiscard]] QTableView* table() const { return m_table; }
    [[nodiscard]] QAction* vahanaEntry() const { return m_vahanaEntry; }

private:
    void buildMenu();
    void showRows();
    void showMode();

    ElidedLabel* m_headLabel = nullptr;
    LocalizedTableModel* m_rows = nullptr;
    QTableView* m_table = nullptr;
    QAction* m_vahanaEntry = nullptr;
    QPointer<SubGridInstanceViewModel> m_viewModel;
    /// Owns the current model's watches; replaced with the model.
    QObject* m_binding = nullptr;
};

} // namespace nv::ui
