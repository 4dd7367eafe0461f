#pragma once

#include <QHash>
#include <QWidget>

#include <concepts>
#include <functional>
#include <utility>

namespace nv::ui {

/// Turns a view model into the view that shows it, by the view model's exact class and the view's role:
/// a tab or module page and its toolbar show the same view model.
class ViewLocator {
public:
    enum class Role { Content, Toolbar };
    using Factory = std::function<QWidget*(QObject*)>;

    /// Registers the view of view-model class VM in `role`; each later build creates a new View. A view
    /// that takes its model by constructor or setViewModel gets it from the build; any other gets it from
    /// its host (as the "dataContext" property).
    template <class VM, class View> static void add(Role role = Role::Content) {
        table().insert({&VM::staticMetaObject, int(role)}, [](QObject* data) -> QWidget* {
            auto* model = static_cast<VM*>(data);
            if constexpr (std::constructible_from<View, VM*>) {
                return new View(model);
            } else if constexpr (requires(View & view, VM * m) { view.setViewModel(m); }) {
                auto* view = new View;
                view->setViewModel(model);
                return view;
            } else {
                return new View;
            }
        });
    }

    /// True for view models (ViewModelBase or derived), false for anything else.
    [[nodiscard]] static bool match(const QObject* data);
    /// A new view for `data` in `role`, or a label "Not Found: " and the class name when none is
    /// registered; null for no data. The caller owns the result.
    [[nodiscard]] static QWidget* build(QObject* data, Role role = Role::Content);

private:
    using Key = std::pair<const QMetaObject*, int>;
    static QHash<Key, Factory>& table();
};

} // namespace nv::ui
