#include "Services/Ui/WindowStyleSheet.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QMenu>
#include <QPalette>
#include <QWidget>

#include <iterator>
#include <utility>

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

// What a widget is told of its looks changing; held back while its window's sheet is away for a moment.
constexpr QEvent::Type changeEvents[] = {QEvent::StyleChange, QEvent::FontChange, QEvent::PaletteChange};

int changeBit(QEvent::Type type) {
    for (int i = 0; i < int(std::size(changeEvents)); ++i)
        if (changeEvents[i] == type)
            return 1 << i;
    return 0;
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
    if (window->styleSheet() == m_sheet)
        return;
    if (window->styleSheet().isEmpty())
        window->setStyleSheet(m_sheet);
    else
        replace(window);
}

void WindowStyleSheet::replace(QWidget* window) {
    // Qt restyles a window whose sheet is replaced twice over: its children and everything inside them once
    // on their own and once more as the window's, each time read anew. A window whose sheet was cleared takes
    // the new one as a fresh window does, each widget once. Cleared, its widgets wear the toolkit's look for
    // a moment: what they are told of it is held back, so that none lays itself out for the look in between,
    // and handed on once the new sheet is in place where it still holds (a font the new sheet set back as it
    // was is no news: a label told of it would measure its text again for nothing).
    m_held.clear();
    m_heldAt.clear();
    const auto note = [this](QWidget* widget) {
        m_heldAt.insert(widget, m_held.size());
        m_held.append({widget, widget->font(), widget->palette()});
    };
    note(window);
    for (QWidget* widget : window->findChildren<QWidget*>())
        note(widget);
    m_swap = Swap::Clearing;
    window->setStyleSheet(QString());
    m_swap = Swap::Setting;
    window->setStyleSheet(m_sheet);
    m_swap = Swap::None;
    const QList<Held> held = std::exchange(m_held, {});
    m_heldAt.clear();
    for (const Held& each : held) {
        QWidget* widget = each.widget;
        if (!widget || !each.events)
            continue;
        const auto tell = [widget](QEvent::Type type) {
            QEvent change(type);
            QCoreApplication::sendEvent(widget, &change);
        };
        if (each.events & changeBit(QEvent::StyleChange))
            tell(QEvent::StyleChange);
        if ((each.events & changeBit(QEvent::FontChange)) && (!each.noted || widget->font() != each.font))
            tell(QEvent::FontChange);
        if ((each.events & changeBit(QEvent::PaletteChange)) &&
            (!each.noted || widget->palette() != each.palette))
            tell(QEvent::PaletteChange);
    }
}

bool WindowStyleSheet::holds(QObject* watched, const QEvent* event) {
    const int bit = changeBit(event->type());
    if (!bit || !watched->isWidgetType())
        return false;
    qsizetype at = m_heldAt.value(watched, -1);
    if (at < 0) {
        at = m_held.size();
        m_heldAt.insert(watched, at);
        m_held.append({static_cast<QWidget*>(watched), {}, {}, 0, false});
    }
    // The new sheet's own restyle and palettes are told as they come, as to a fresh window; its fonts once.
    if (m_swap == Swap::Clearing || event->type() == QEvent::FontChange) {
        m_held[at].events |= bit;
        return true;
    }
    m_held[at].events &= ~bit;
    return false;
}

bool WindowStyleSheet::eventFilter(QObject* watched, QEvent* event) {
    if (m_swap != Swap::None && holds(watched, event))
        return true;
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
