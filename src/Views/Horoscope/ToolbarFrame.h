#pragma once

class QFrame;
class QHBoxLayout;
class QPushButton;
class QString;
class QWidget;

#include <initializer_list>

namespace nv::ui {

/// The toolbar panel with a row inside it, padded 8, 6, 8, 6 and spaced 8, for toolbars that lay their
/// tools out in one line.
struct ToolbarFrame {
    QFrame* frame = nullptr;
    QHBoxLayout* row = nullptr;

    /// The height of a toolbar's buttons and fields.
    static constexpr int controlHeight = 40;

    [[nodiscard]] static ToolbarFrame build(QWidget* toolbar);
    /// A toolbar button showing the text of `key` (none for an empty key: an icon's button), controlHeight
    /// high and at least `minimumWidth` wide.
    [[nodiscard]] static QPushButton* button(const QString& key, int minimumWidth, QWidget* parent = nullptr);
    /// The widgets side by side at `spacing`, vertically centred, in a holder without margins: one group
    /// of a toolbar's tools.
    [[nodiscard]] static QWidget* group(int spacing, std::initializer_list<QWidget*> widgets);
    /// An empty group under `parent`, for tools built inside it and placed with `addTo`: under a styled
    /// panel, each move of a tool into another parent restyles it and all it holds.
    [[nodiscard]] static QWidget* group(int spacing, QWidget* parent);
    static void addTo(QWidget* group, QWidget* tool);
};

} // namespace nv::ui
