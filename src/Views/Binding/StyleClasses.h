#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace nv::ui {

/// Style classes on standard widgets: the dynamic property "nvClass" that the application style
/// sheet selects with [nvClass~="name"]. Changing a class re-polishes the widget and its children,
/// so the new look shows at once.
class StyleClasses {
public:
    static constexpr const char* propertyName = "nvClass";

    [[nodiscard]] static QStringList get(const QWidget* widget);
    static void set(QWidget* widget, const QStringList& classes);
    static void add(QWidget* widget, const QString& styleClass);
    static void remove(QWidget* widget, const QString& styleClass);
    /// Adds or removes `styleClass` so that its presence follows `on`.
    static void toggle(QWidget* widget, const QString& styleClass, bool on);
    [[nodiscard]] static bool has(const QWidget* widget, const QString& styleClass);

    /// Re-applies the style sheet to `widget` and everything inside it.
    static void repolish(QWidget* widget);
};

} // namespace nv::ui
