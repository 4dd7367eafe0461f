#pragma once

#include <QString>

namespace nv {

/// Asks the main window to show a line of text in its status bar.
struct UpdateStatusBarMessage {
    QString value;
    bool operator==(const UpdateStatusBarMessage&) const = default;
};

} // namespace nv
