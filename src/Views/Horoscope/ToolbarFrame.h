#pragma once

class QFrame;
class QHBoxLayout;
class QPushButton;
class QString;
class QWidget;

namespace nv::ui {

/// The frame the horoscope tabs' toolbars share: a "mainPanel" border named "ToolbarRoot", at least 54
/// high, filling the toolbar, with a row inside padded 8, 6, 8, 6 and spaced 8.
struct ToolbarFrame {
    QFrame* frame = nullptr;
    QHBoxLayout* row = nullptr;

    [[nodiscard]] static ToolbarFrame build(QWidget* toolbar);
    /// A toolbar button showing the text of `key`, 40 high and at least `minimumWidth` wide.
    [[nodiscard]] static QPushButton* button(const QString& key, int minimumWidth);
};

} // namespace nv::ui
