#pragma once

#include "Models/Messages/AppTab.h"

namespace nv {

/// Asks the main window to show a horoscope tab, switching to the horoscope module first.
struct NavigateToTabMessage {
    AppTab tab = AppTab::Main;
    bool operator==(const NavigateToTabMessage&) const = default;
};

} // namespace nv
