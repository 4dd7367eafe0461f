#pragma once

#include "Models/Dasa/DasaPeriodDto.h"

namespace nv::ui {

/// One level of a dasa drill-down: the period whose sub-periods are shown.
struct DasaNavigationFrame {
    DasaPeriodDto period;

    bool operator==(const DasaNavigationFrame&) const = default;
};

} // namespace nv::ui
