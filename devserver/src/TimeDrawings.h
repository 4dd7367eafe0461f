#pragma once

#include "Models/Transit/MagicWheelRequest.h"
#include "Models/Transit/MagicWheelResult.h"
#include "Models/Transit/TransitGraphRequest.h"
#include "Models/Transit/TransitGraphResult.h"

namespace nv::devserver {

/// The drawings of bodies over a stretch of time: the magic wheel's tracks and the transit graph's
/// curves, from real positions. Throw std::invalid_argument for a range or body they cannot serve.
class TimeDrawings {
public:
    [[nodiscard]] static MagicWheelResult magicWheel(const MagicWheelRequest& request);
    [[nodiscard]] static TransitGraphResult transitGraph(const TransitGraphRequest& request);
};

} // namespace nv::devserver
