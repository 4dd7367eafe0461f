#pragma once

#include "Models/Horoscope/NatalChartDivisionOption.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QAction;
class QMenu;

namespace nv::ui {

class Command;

/// The pieces the chart widgets' context menus share: localized items bound to commands, the chart
/// style submenu and the division submenus refilled from the options of the moment.
class ChartMenus {
public:
    /// An item showing the text of `key` (relabelled on a language switch) that runs `command`.
    static QAction* entry(QMenu* menu, const QString& key, Command* command, const QVariant& parameter = {});
    /// A submenu titled by the text of `key`, appended to `parent`.
    static QMenu* submenu(QMenu* parent, const QString& key, const QString& objectName = {});
    /// "Chart Styles" with the four drawing styles, each running `selectStyle` with the style's number.
    static QMenu* addChartStyles(QMenu* menu, Command* selectStyle);
    /// Empties both menus and refills them with one item per option from `makeItem` (given the menu it
    /// goes to), the Parivritti options in `parivritti`; `divisional` then ends with a separator and the
    /// `parivritti` submenu. The old items are deleted after the current event, as a click's own handler
    /// may be running the refill.
    static void refillDivisions(QMenu* divisional, QMenu* parivritti, const QList<NatalChartDivisionOption>& options,
                                const std::function<QAction*(const NatalChartDivisionOption&, QMenu*)>& makeItem);
};

} // namespace nv::ui
