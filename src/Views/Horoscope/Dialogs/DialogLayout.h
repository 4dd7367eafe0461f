#pragma once

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace nv::ui {

/// The parts every horoscope dialog lays out the same way: its command buttons and the row they stand in.
class DialogLayout {
public:
    /// A button labelled by `key`, at least 96 wide, that never becomes the default button by taking the
    /// focus: a dialog names its default button itself.
    static QPushButton* button(QWidget* parent, const char* objectName, const QString& key);
    /// The buttons in a right-aligned row, spacing 8, below a gap of `topMargin`.
    static QHBoxLayout* buttonRow(int topMargin, std::initializer_list<QPushButton*> buttons);
};

} // namespace nv::ui
