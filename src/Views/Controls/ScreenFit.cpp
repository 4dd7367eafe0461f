#include "Views/Controls/ScreenFit.h"

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace nv::ui {

namespace {

// Room for the window manager's frame and title bar, which are not known before the window first shows.
constexpr int frameWidth = 16;
constexpr int frameHeight = 40;

} // namespace

QScreen* ScreenFit::mainScreen() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(top) && top->screen())
            return top->screen();
    return QGuiApplication::primaryScreen();
}

QSize ScreenFit::room(const QScreen* screen) {
    if (!screen)
        screen = mainScreen();
    return screen ? screen->availableGeometry().size() - QSize(frameWidth, frameHeight) : QSize();
}

void ScreenFit::fit(QWidget* window, const QScreen* screen) {
    if (!window)
        return;
    const QSize room = ScreenFit::room(screen);
    if (room.isEmpty())
        return;
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
}

} // namespace nv::ui
