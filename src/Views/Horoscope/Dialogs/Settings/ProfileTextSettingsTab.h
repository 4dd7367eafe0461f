#pragma once

#include <QScrollArea>

namespace nv::ui {

class HoroscopeSettingsViewModel;

/// The settings window's "Profile Text" tab: the address lines, header lines and footer text that the
/// printouts carry.
class ProfileTextSettingsTab : public QScrollArea {
    Q_OBJECT
public:
    explicit ProfileTextSettingsTab(HoroscopeSettingsViewModel* viewModel, QWidget* parent = nullptr);
};

} // namespace nv::ui
