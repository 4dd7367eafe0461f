#pragma once

class QComboBox;
class QLineEdit;

namespace nv::ui {

/// How wide a box must be to show its text whole, measured where the style places the text (a style
/// sheet's padding and drop-down included, which a box's own size hint may leave out).
class WholeTextWidth {
public:
    /// The width at which every row of `box`, with its icon, fits the closed box.
    [[nodiscard]] static int comboBox(const QComboBox* box);
    /// The width at which the whole text of `edit` (its placeholder while empty) fits.
    [[nodiscard]] static int lineEdit(const QLineEdit* edit);
};

} // namespace nv::ui
