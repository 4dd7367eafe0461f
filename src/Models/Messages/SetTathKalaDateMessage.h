#pragma once

#include "Core/Time/DateTime.h"

namespace nv {

/// Moves the Tath Kala tab to a moment.
struct SetTathKalaDateMessage {
    DateTime targetDateTime;
    bool operator==(const SetTathKalaDateMessage&) const = default;
};

} // namespace nv
