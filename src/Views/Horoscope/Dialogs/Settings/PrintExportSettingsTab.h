#pragma once

#include <QScrollArea>

namespace nv::ui {

class HoroscopeSettingsViewModel;

/// The settings window's "Print & Export" tab: how printed pages look, their pictures, titles and dasa
/// tables, and the printed planet names, with the button that resets the whole print section (its
/// colours and divisional slots too).
class PrintExportSettingsTab : public QScrollArea {
    Q_OBJECT
public:
    explicit PrintExportSettingsTab(HoroscopeSettingsViewModel* viewModel, QWidget* parent = nullptr);

    /// The window's row of one printed planet name: its label and the long and short name boxes
    /// (PlanetLongNameTextBox, PlanetShortNameTextBox), writing entry `index` of the working copy.
    static QWidget* planetPrintNameTemplate(HoroscopeSettingsViewModel* viewModel, int index,
                                            QWidget* parent);
};

} // namespace nv::ui
