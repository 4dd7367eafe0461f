#pragma once

#include "Services/Calculation/Api/ICalcService.h"

#include <memory>

namespace nv {

/// Holds the process's calculation service. Start-up sets it once, before any window opens.
class CalcServices {
public:
    /// Throws std::logic_error "No calculation service configured (CalcServices.Current)." while unset.
    [[nodiscard]] static std::shared_ptr<ICalcService> current();
    static void setCurrent(std::shared_ptr<ICalcService> service);
};

} // namespace nv
