#pragma once

namespace nv {

/// Which partner of a marriage match a chart is sent as.
enum class MarriagePersonTarget { Girl = 0, Boy = 1 };

} // namespace nv
