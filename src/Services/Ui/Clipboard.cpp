/*
 * Keeps the process-wide clipboard in one slot that is filled on demand: while it is empty, at
 * start or after a null install, instance() puts a QtClipboard there.
 */
#include "Services/Ui/Clipboard.h"

#include "Services/Ui/QtClipboard.h"

namespace nv::ui {

namespace {
std::unique_ptr<Clipboard>& slot() {
    static std::unique_ptr<Clipboard> current;
    return current;
}
} // namespace

Clipboard& Clipboard::instance() {
    if (!slot())
        slot() = std::make_unique<QtClipboard>();
    return *slot();
}

void Clipboard::setInstance(std::unique_ptr<Clipboard> clipboard) {
    slot() = std::move(clipboard);
}

} // namespace nv::ui
