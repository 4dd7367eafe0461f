#pragma once

#include <QString>

#include <functional>

namespace nv {

/// Asks the main window for a whole number between `minimum` and `maximum`; `onAccepted` is called
/// only when the user confirms one. Compared by its texts and numbers: the callback has no identity.
struct RequestNumberInputMessage {
    QString titleKey;
    QString promptKey;
    int minimum = 0;
    int maximum = 0;
    int initial = 0;
    std::function<void(int)> onAccepted;
};

} // namespace nv
