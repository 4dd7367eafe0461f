#pragma once

#include "Models/Messages/AppModule.h"
#include "Models/Messages/AppTab.h"

#include <optional>

namespace nv {

/// Asks the main window to open the print selection, preselecting a module and tab when given.
struct RequestPrintSelectionMessage {
    std::optional<AppModule> module;
    std::optional<AppTab> tab;
    bool operator==(const RequestPrintSelectionMessage&) const = default;
};

} // namespace nv
