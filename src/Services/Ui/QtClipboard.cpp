/*
 * Hands text and images on to the QClipboard, which is looked up again for each call.
 */
#include "Services/Ui/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <stdexcept>

namespace nv::ui {

namespace {
QClipboard* systemClipboard() {
    // QGuiApplication::clipboard() needs an application object, so without one this ends in the
    // throw.
    QClipboard* clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard)
        throw std::runtime_error("The clipboard is not available.");
    return clipboard;
}
} // namespace

void QtClipboard::setText(const QString& text) {
    systemClipboard()->setText(text);
}

void QtClipboard::setImage(const QImage& image) {
    systemClipboard()->setImage(image);
}

} // namespace nv::ui
