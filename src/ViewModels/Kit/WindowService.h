#pragma once

#include <QObject>

#include <memory>

namespace nv::ui {

/// How a view model opens a non-modal window without owner: it hands over a new window model, and
/// the installed service builds and shows the view registered for that model's class. Each call opens
/// one more window. Tests install a fake that records the models.
class WindowService {
public:
    virtual ~WindowService() = default;

    /// Takes the model; it lives as long as its window.
    virtual void open(std::unique_ptr<QObject> model) = 0;

    /// The installed service; without one a model is dropped and nothing opens.
    [[nodiscard]] static WindowService& current();
    static void setCurrent(std::shared_ptr<WindowService> service);
};

} // namespace nv::ui
