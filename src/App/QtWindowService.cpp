#include "App/QtWindowService.h"

#include "App/ViewLocator.h"
#include "Views/Controls/ScreenFit.h"

#include <QShortcut>

namespace nv::ui {

void QtWindowService::open(std::unique_ptr<QObject> model) {
    QWidget* view = ViewLocator::build(model.get());
    if (!view)
        return;
    // The locator sets no model: the view gets it here and keeps it for its own lifetime.
    QObject* owned = model.release();
    owned->setParent(view);
    view->setProperty("dataContext", QVariant::fromValue(owned));
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowFlag(Qt::Window);
    // Escape closes a small window as it closes a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), view);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, view, &QWidget::close);
    m_windows.removeAll(nullptr);
    m_windows.append(view);
    ScreenFit::fit(view);
    view->show();
}

void QtWindowService::closeAll() {
    for (const QPointer<QWidget>& window : std::as_const(m_windows)) {
        if (window)
            window->close();
    }
    m_windows.clear();
}

} // namespace nv::ui
