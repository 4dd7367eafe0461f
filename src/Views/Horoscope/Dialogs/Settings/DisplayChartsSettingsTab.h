#pragma once

#include <QScrollArea>

namespace nv::ui {

class HoroscopeSettingsViewModel;

/// The settings window's "Display & Charts" tab: the default chart style and background, the screen and
/// print fonts and colours side by side, and which special points the charts show, with the button that
/// resets the display section alone.
///
/// The colour editors of a column are named by column and member, e.g. DisplayTextColorTextBox and
/// DisplayTextColorSwatch, PrintLineColorTextBox.
class DisplayChartsSettingsTab : public QScrollArea {
    Q_OBJECT
public:
    explicit DisplayChartsSettingsTab(HoroscopeSettingsViewModel* viewModel, QWidget* parent = nullptr);
};

} // namespace nv::ui
