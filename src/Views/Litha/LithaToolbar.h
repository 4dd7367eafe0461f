#pragma once

#include <QFrame>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace nv::ui {

class LithaWorkspaceViewModel;
class OptionalDateEdit;

/// The input strip of the Litha module: mode, date range, place, method or almanac table, Calculate and
/// Stop, the CSV export and the cast of a chart at the chosen moment. Its own code is the two clicks that
/// open the location dialog and the save picker; it keeps nothing between clicks.
class LithaToolbar : public QFrame {
    Q_OBJECT
public:
    explicit LithaToolbar(LithaWorkspaceViewModel* viewModel, QWidget* parent = nullptr);

    /// Opens the Tath Kala location dialog with its make-default box ticked; however it closes, the place
    /// summary is read again from the stored settings and a calculation starts.
    void editLocationClick();
    /// Saves the shown sub-mode's rows as CSV where the user picks.
    void exportCsvClick();

private:
    QPointer<LithaWorkspaceViewModel> m_vm;
};

} // namespace nv::ui
