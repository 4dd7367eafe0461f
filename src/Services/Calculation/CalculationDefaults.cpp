/*
 * Builds the default request by passing the stored horoscope settings and the optional moment to
 * the settings runtime.
 */
#include "Services/Calculation/CalculationDefaults.h"

#include "Services/Settings/HoroscopeSettingsRuntime.h"
#include "Services/Settings/HoroscopeSettingsStore.h"

namespace nv {

TathKalaCalculationRequest CalculationDefaults::createDefaultRequest(const std::optional<DateTime>& moment) {
    return HoroscopeSettingsRuntime::createDefaultRequest(HoroscopeSettingsStore().load(), moment);
}

} // namespace nv
