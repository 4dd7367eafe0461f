#pragma once

#include "Models/Messages/AppModule.h"

namespace nv {

/// Asks the main window to show a module.
struct NavigateToModuleMessage {
    AppModule module = AppModule::Horoscope;
    bool operator==(const NavigateToModuleMessage&) const = default;
};

} // namespace nv
