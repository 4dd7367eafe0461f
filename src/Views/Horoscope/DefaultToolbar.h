#pragma once

#include <QFrame>

class QPushButton;

namespace nv::ui {

/// The toolbar above the horoscope tabs without one of their own: a Print button that asks the main
/// window for the print selection of the active module and tab.
class DefaultToolbar : public QFrame {
    Q_OBJECT
public:
    explicit DefaultToolbar(QWidget* parent = nullptr);

    [[nodiscard]] QPushButton* printButton() const { return m_print; }
    /// The button's handler: a print request naming neither module nor tab, so the window takes the
    /// active ones.
    void printClick();

private:
    QPushButton* m_print = nullptr;
};

} // namespace nv::ui
