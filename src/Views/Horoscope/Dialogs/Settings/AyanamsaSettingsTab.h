#pragma once

#include <QScrollArea>

namespace nv::ui {

class HoroscopeSettingsViewModel;

/// The settings window's "Ayanamsa" tab: two identical sections, the standard method and the KP
/// method, each with its sign relative to Lahiri and its custom offset. Its controls carry the names the
/// window looks up (StandardMethodComboBox, StandardSignLabel, StandardSignComboBox,
/// StandardCustomOffsetGrid and the same with Kp), since the window keeps their state in step with the
/// chosen method.
class AyanamsaSettingsTab : public QScrollArea {
    Q_OBJECT
public:
    explicit AyanamsaSettingsTab(HoroscopeSettingsViewModel* viewModel, QWidget* parent = nullptr);
};

} // namespace nv::ui
