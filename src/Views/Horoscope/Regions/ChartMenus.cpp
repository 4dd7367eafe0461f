/*
 * Builds menu items and submenus whose texts and commands are attached through Bind. The larger
 * helpers rest on the smaller ones: the style submenu is made with submenu() and filled with
 * entry(), while the division refill takes its items from a callback and only decides which menu
 * each goes to.
 */
#include "Views/Horoscope/Regions/ChartMenus.h"

#include "Views/Binding/Bind.h"

#include <QMenu>

namespace nv::ui {

QAction* ChartMenus::entry(QMenu* menu, const QString& key, Command* command, const QVariant& parameter) {
    // The item starts without text, since Bind::text supplies it from the key.
    QAction* action = menu->addAction(QString());
    Bind::text(action, key);
    Bind::command(action, command, parameter);
    return action;
}

QMenu* ChartMenus::submenu(QMenu* parent, const QString& key, const QString& objectName) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(objectName);
    Bind::localized(menu, "title", key);
    parent->addMenu(menu);
    return menu;
}

QMenu* ChartMenus::addChartStyles(QMenu* menu, Command* selectStyle) {
    QMenu* styles = submenu(menu, QStringLiteral("NvString.Main.Context.ChartStyles"));
    const char* styleKeys[] = {"NvString.Main.Context.SunIrregular", "NvString.Main.Context.SunRegular",
                               "NvString.Main.Context.GuruSouthIndian",
                               "NvString.Main.Context.BringuNorthIndian"};
    // The array position is the command's parameter, so reordering the keys changes what they
    // select: the "GuruSouthIndian" item sends 2.
    for (int style = 0; style < 4; ++style)
        entry(styles, QString::fromLatin1(styleKeys[style]), selectStyle, style);
    return styles;
}

void ChartMenus::refillDivisions(QMenu* divisional, QMenu* parivritti,
                                 const QList<NatalChartDivisionOption>& options,
                                 const std::function<QAction*(const NatalChartDivisionOption&, QMenu*)>& makeItem) {
    // Taking the Parivritti submenu out first keeps it alive while the division entries are deleted.
    divisional->removeAction(parivritti->menuAction());
    for (QMenu* menu : {divisional, parivritti}) {
        // actions() returns a copy of the list, so removing entries during the loop is fine. An
        // action with another parent is only taken out of the menu, as its deletion belongs to
        // that parent.
        for (QAction* action : menu->actions()) {
            menu->removeAction(action);
            if (action->parent() == menu)
                action->deleteLater();
        }
    }
    for (const NatalChartDivisionOption& option : options) {
        QMenu* target = option.kind == NatalChartDivisionKind::Parivritti ? parivritti : divisional;
        target->addAction(makeItem(option, target));
    }
    divisional->addSeparator();
    divisional->addAction(parivritti->menuAction());
}

} // namespace nv::ui
