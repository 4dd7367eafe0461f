#pragma once

#include <QHash>
#include <QWidget>

#include <functional>

namespace nv::ui {

/// Turns a view model into the view that shows it, by the view model's exact class.
class ViewLocator {
public:
    using Factory = std::function<QWidget*()>;

    /// Registers the view of view-model class VM; each later build creates a new View.
    template <class VM, class View> static void add() {
        table().insert(&VM::staticMetaObject, [] { return new View(); });
    }

    /// True for view models (ViewModelBase or derived), false for anything else.
    [[nodiscard]] static bool match(const QObject* data);
    /// A new view for `data`, or a label "Not Found: " and the class name when none is registered;
    /// null for no data. The caller owns the result.
    [[nodiscard]] static QWidget* build(const QObject* data);

private:
    static QHash<const QMetaObject*, Factory>& table();
};

} // namespace nv::ui
