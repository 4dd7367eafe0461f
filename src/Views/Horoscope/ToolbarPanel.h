#pragma once

class QFrame;
class QWidget;

namespace nv::ui {

/// The panel every horoscope toolbar sits on: a frame "ToolbarRoot" of the style class "mainPanel", at
/// least 54 high, filling the toolbar widget.
class ToolbarPanel {
public:
    /// Gives `toolbar` its panel and returns it, for the toolbar to lay its tools out in.
    static QFrame* install(QWidget* toolbar);
};

} // namespace nv::ui
