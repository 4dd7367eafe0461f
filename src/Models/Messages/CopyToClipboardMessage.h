#pragma once

#include <QString>

namespace nv {

/// Asks the main window to put a text on the clipboard.
struct CopyToClipboardMessage {
    QString text;
    bool operator==(const CopyToClipboardMessage&) const = default;
};

} // namespace nv
