#include "Services/Ui/WindowStyleSheet.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace nv::ui {

namespace {
constexpr char ownedMark[] = "_nv_themeSheet";
constexpr char waitingMark[] = "_nv_themeSheetOnShow";

bool isParentlessWindow(const QWidget* widget) {
    return widget && !widget->parentWidget() && widget->windowType() != Qt::Desktop;
}

bool isEmptyMenu(const QWidget* widget) {
    const auto* menu = qobject_cast<const QMenu*>(widget);
    return menu && menu->actions().isEmpty() && !menu->isVisible();
}
} // namespace

WindowStyleSheet& WindowStyleSheet::instance() {
    static WindowStyleSheet keeper;
    return keeper;
}

void WindowStyleSheet::apply(const QString& sheet) {
    if (m_watched != QCoreApplication::instance()) {
        // Polish reaches every widget once, before its first paint: the moment a new window takes the sheet.
        m_watched = QCoreApplication::instance();
        m_watched->installEventFilter(this);
    }
    const QString previous = m_sheet;
    m_sheet = sheet;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // One not yet polished takes the sheet when it is, before its first paint; a window still being built
        // would otherwise parse and apply a copy that it drops again when placed inside another.
        if (!isParentlessWindow(window) || !window->testAttribute(Qt::WA_WState_Polished))
            continue;
        const bool ours = window->property(ownedMark).toBool() && window->styleSheet() == previous;
        if (ours || window->styleSheet().isEmpty())
            adopt(window);
    }
}

bool WindowStyleSheet::carriesOurs(const QWidget* widget) const {
    return widget->property(ownedMark).toBool() && widget->styleSheet() == m_sheet;
}

void WindowStyleSheet::adopt(QWidget* window) {
    window->setProperty(ownedMark, true);
    if (window->styleSheet() != m_sheet)
        window->setStyleSheet(m_sheet);
}

bool WindowStyleSheet::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Polish: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget == m_polishing)
            break;
        if (isParentlessWindow(widget) && widget->styleSheet().isEmpty() && !m_sheet.isEmpty()) {
            // Unstyled, it changes no drop-down: a styled combo box's list ended with the toolkit's
            // palette when the menu took the sheet too.
            if (isEmptyMenu(widget)) {
                widget->setProperty(waitingMark, true);
                break;
            }
            // The window and its controls polish first and then take the sheet, as a shown window does on a
            // theme switch: taken in the middle of the window's polish, the sheet was read for each widget as
            // it reached it and read again by the widget's own polish, which drops what was read (the
            // window's sheet itself parsed anew).
            m_polishing = widget;
            QCoreApplication::sendEvent(widget, event);
            m_polishing = nullptr;
            for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!child->isWindow())
                    child->ensurePolished();
            adopt(widget);
            return true;
        }
        break;
    }
    case QEvent::Show: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && widget->property(waitingMark).toBool()) {
            widget->setProperty(waitingMark, QVariant());
            if (isParentlessWindow(widget) && widget->styleSheet().isEmpty() && !m_sheet.isEmpty())
                adopt(widget);
        }
        break;
    }
    case QEvent::ParentChange: {
        // A window placed inside another inherits from it; a copy of ours would outlive the next switch.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->parentWidget() && carriesOurs(widget)) {
            widget->setProperty(ownedMark, QVariant());
            widget->setStyleSheet(QString());
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace nv::ui
