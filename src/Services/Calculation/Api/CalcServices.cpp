/*
 * Keeps one shared calculation service for the whole process, with a mutex around both setting and
 * fetching it.
 */
#include "Services/Calculation/Api/CalcServices.h"

#include <mutex>
#include <stdexcept>

namespace nv {

namespace {
std::mutex g_lock;
std::shared_ptr<ICalcService> g_current;
} // namespace

std::shared_ptr<ICalcService> CalcServices::current() {
    std::lock_guard lock(g_lock);
    if (!g_current)
        throw std::logic_error("No calculation service configured (CalcServices.Current).");
    // The returned copy keeps the service alive for its caller even if setCurrent replaces it
    // meanwhile.
    return g_current;
}

void CalcServices::setCurrent(std::shared_ptr<ICalcService> service) {
    std::lock_guard lock(g_lock);
    g_current = std::move(service);
}

} // namespace nv
