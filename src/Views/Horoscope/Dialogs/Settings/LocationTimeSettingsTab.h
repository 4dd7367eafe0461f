#pragma once

#include <QScrollArea>

namespace nv::ui {

class HoroscopeSettingsViewModel;

/// The settings window's "Location & Time" tab: the default Tath Kala place as direction, degrees,
/// minutes and seconds, its zone, and the sunrise definition the requests carry.
class LocationTimeSettingsTab : public QScrollArea {
    Q_OBJECT
public:
    explicit LocationTimeSettingsTab(HoroscopeSettingsViewModel* viewModel, QWidget* parent = nullptr);
};

} // namespace nv::ui
