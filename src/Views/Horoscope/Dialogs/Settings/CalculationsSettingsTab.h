#pragma once

#include <QScrollArea>

namespace nv::ui {

class HoroscopeSettingsViewModel;

/// The settings window's "Calculations" tab: dasa, methods, astronomy and houses, and upagrahas, with
/// the button that resets this section alone.
class CalculationsSettingsTab : public QScrollArea {
    Q_OBJECT
public:
    explicit CalculationsSettingsTab(HoroscopeSettingsViewModel* viewModel, QWidget* parent = nullptr);
};

} // namespace nv::ui
