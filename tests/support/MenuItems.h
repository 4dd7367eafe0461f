#pragma once

// Finds a menu entry as the window's code names it: by its localization key ("nvKey"), in the menu or
// any of its submenus.

#include <QAction>
#include <QMenu>
#include <QString>

namespace nv::test {

inline QAction* findMenuItem(QMenu* menu, const QString& key) {
    for (QAction* action : menu->actions()) {
        if (action->property("nvKey").toString() == key)
            return action;
        if (action->menu())
            if (QAction* inner = findMenuItem(action->menu(), key))
                return inner;
    }
    return nullptr;
}

} // namespace nv::test
