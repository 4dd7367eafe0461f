#pragma once

#include "ViewModels/Kit/WindowService.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace nv::ui {

/// Opens each window model in a new top-level window built by the view locator; the view carries the
/// model as its "dataContext" property and owns it, and is deleted when closed.
class QtWindowService final : public WindowService {
public:
    void open(std::unique_ptr<QObject> model) override;
    /// Closes every window still open; the main window's end ends them too.
    void closeAll();

private:
    QList<QPointer<QWidget>> m_windows;
};

} // namespace nv::ui
