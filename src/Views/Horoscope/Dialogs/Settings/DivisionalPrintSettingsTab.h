#pragma once

#include <QScrollArea>

class QAbstractItemModel;

namespace nv::ui {

class HoroscopeSettingsViewModel;

/// The settings window's "Divisional Print" tab: for each slot of the printed divisional-chart page, the
/// chart it shows, chosen from one list of plain and Parivritti charts.
class DivisionalPrintSettingsTab : public QScrollArea {
    Q_OBJECT
public:
    explicit DivisionalPrintSettingsTab(HoroscopeSettingsViewModel* viewModel, QWidget* parent = nullptr);

    /// The window's row of slot `index`: its label and a list of the chart options `options` (the view
    /// model's, with their keys as user data) by key (DivisionalPrintSlotComboBox). A slot whose numbers
    /// match no option shows no selection and keeps them; only a pick by the user writes the slot.
    static QWidget* divisionalPrintSlotTemplate(HoroscopeSettingsViewModel* viewModel,
                                                QAbstractItemModel* options, int index, QWidget* parent);
};

} // namespace nv::ui
