/*
 * Keeps one process-wide window service, starting with one that drops the models it is given.
 */
#include "ViewModels/Kit/WindowService.h"

namespace nv::ui {

namespace {

class NoWindows final : public WindowService {
public:
    void open(std::unique_ptr<QObject>) override {}
};

std::shared_ptr<WindowService>& installed() {
    static std::shared_ptr<WindowService> service = std::make_shared<NoWindows>();
    return service;
}

} // namespace

WindowService& WindowService::current() {
    return *installed();
}

void WindowService::setCurrent(std::shared_ptr<WindowService> service) {
    // Null brings the dropping service back, so current() has an object to dereference.
    installed() = service ? std::move(service) : std::make_shared<NoWindows>();
}

} // namespace nv::ui
