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
    using Factory = std::function<QWidget*(QObject*, QWidget*)>;

    /// Registers the view of view-model class VM in `role`; each later build creates a new View. A view
    /// that takes its model by constructor or setViewModel gets it from the build; any other gets it from
    /// its host (as the "dataContext" property).
    template <class VM, class View> static void add(Role role = Role::Content) {
        table().insert({&VM::staticMetaObject, int(role)}, [](QObject* data, QWidget* parent) -> QWidget* {
            auto* model = static_cast<VM*>(data);
            if constexpr (std::constructible_from<View, VM*> ||
                          std::constructible_from<View, VM*, QWidget*>) {
                return make<View>(parent, model);
            } else if constexpr (requires(View & view, VM * m) { view.setViewModel(m); }) {
                auto* view = make<View>(parent);
                view->setViewModel(model);
                return view;
            } else {
                return make<View>(parent);
            }
        });
    }

    /// True for view models (ViewModelBase or derived), false for anything else.
    [[nodiscard]] static bool match(const QObject* data);
    /// A new view for `data` in `role`, or a label "Not Found: " and the class name when none is
    /// registered; null for no data. It is made under `parent` (none: a window of its own), which owns
    /// it; without a parent the caller owns it.
    [[nodiscard]] static QWidget* build(QObject* data, Role role = Role::Content, QWidget* parent = nullptr);

private:
    // Built under its parent where the view's constructor takes one, so that it is styled once, by the
    // sheet it will show under.
    template <class View, class... Args> static View* make(QWidget* parent, Args... args) {
        if constexpr (std::constructible_from<View, Args..., QWidget*>) {
            return new View(args..., parent);
        } else {
            auto* view = new View(args...);
            if (parent)
                view->setParent(parent);
            return view;
        }
    }

    using Key = std::pair<const QMetaObject*, int>;
    static QHash<Key, Factory>& table();
};

} // namespace nv::ui
