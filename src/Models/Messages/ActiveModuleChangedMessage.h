#pragma once

#include "Models/Messages/AppModule.h"

namespace nv {

/// The main window now shows another module.
struct ActiveModuleChangedMessage {
    AppModule module = AppModule::Horoscope;
    bool operator==(const ActiveModuleChangedMessage&) const = default;
};

} // namespace nv
