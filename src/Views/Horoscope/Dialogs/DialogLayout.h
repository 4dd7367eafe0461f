#pragma once

#include <QSize>
#include <QString>

#include <initializer_list>
#include <optional>

class QComboBox;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace nv::ui {

class NumericStepper;

/// The parts every horoscope dialog lays out the same way: its command buttons and the row they stand in,
/// its labelled fields and framed groups.
class DialogLayout {
public:
    /// A button labelled by `key`, at least `minimumWidth` wide and never narrower than its text, that
    /// never becomes the default button by taking the focus: a dialog names its default button itself.
    static QPushButton* button(QWidget* parent, const char* objectName, const QString& key,
                               int minimumWidth = 96);
    /// The buttons in a right-aligned row, spacing 8, below a gap of `topMargin`.
    static QHBoxLayout* buttonRow(int topMargin, std::initializer_list<QPushButton*> buttons);

    /// A whole-number field within the bounds, asking for no more width than its longest value needs.
    static NumericStepper* stepper(QWidget* parent, const char* name, int minimum, int maximum,
                                   std::optional<int> value = std::nullopt);
    /// A direction or sign list: index 0 the positive choice, index 1 the negative one.
    static QComboBox* choice(QWidget* parent, const char* name, const char* positive, const char* negative);
    /// The same list with the texts of two localization keys, relabelled on a language switch.
    static QComboBox* localizedChoice(QWidget* parent, const char* name, const char* positiveKey,
                                      const char* negativeKey);
    static QLabel* label(QWidget* parent, const char* key);
    /// A caption over a column of fields: dense and bold.
    static QLabel* columnHeading(QWidget* parent, const char* key);
    /// A framed group (a thin rounded border around a semi-bold heading and its rows) added to `into`;
    /// returns the layout its rows go in.
    static QVBoxLayout* group(QWidget* parent, QVBoxLayout* into, const char* name, const char* headingKey);
    static QGridLayout* grid(int columnSpacing, int rowSpacing);
    /// Lays out a long form dialog: its title bound to `titleKey`, dense text, margin 12, sized to its
    /// content and not resizable, the form in a scroll area that asks for all of it up to what the room
    /// leaves beside the dialog's other rows (only a screen too small brings the scroll bar, and the dialog
    /// then opens with its frame on the screen). Returns the form's rows, spacing 12; the dialog's own
    /// layout (a QVBoxLayout) takes the button rows after it.
    static QVBoxLayout* formDialog(QDialog* dialog, const QString& titleKey);
    /// The largest area `dialog` (a window) can have whole on the screen it opens on: its parent's until it
    /// is shown or placed itself. That screen's free area less the window manager's frame, as the dialog's
    /// own frame or, before it shows, its parent window's measures.
    [[nodiscard]] static QSize room(const QWidget* dialog);
};

} // namespace nv::ui
