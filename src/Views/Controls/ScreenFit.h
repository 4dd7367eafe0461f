#pragma once

#include <QSize>

class QScreen;
class QWidget;

namespace nv::ui {

/// Keeps a window that is about to open within the screen it opens on: a window designed larger than the
/// screen's free area (a small laptop screen, a large text size) would put its lower part, often its status
/// line or its buttons, out of reach.
class ScreenFit {
public:
    /// Shrinks `window` (and its minimum size) to `screen`'s available area less room for the window
    /// frame; `screen` none: the screen of the program's main window, else the primary one.
    static void fit(QWidget* window, const QScreen* screen = nullptr);
    /// The largest window `screen` (none: mainScreen) leaves room for, its frame included.
    [[nodiscard]] static QSize room(const QScreen* screen = nullptr);
    /// The screen the program's main window is on, else the primary one.
    [[nodiscard]] static QScreen* mainScreen();
};

} // namespace nv::ui
