#include "Views/Binding/StyleClasses.h"

#include <QAbstractButton>
#include <QStyle>
#include <QWidget>

namespace nv::ui {

QStringList StyleClasses::get(const QWidget* widget) {
    if (!widget)
        return {};
    return widget->property(propertyName).toString().split(u' ', Qt::SkipEmptyParts);
}

void StyleClasses::set(QWidget* widget, const QStringList& classes) {
    if (!widget)
        return;
    QStringList unique;
    for (const QString& c : classes)
        if (!c.isEmpty() && !unique.contains(c))
            unique << c;
    if (unique == get(widget))
        return;
    widget->setProperty(propertyName, unique.join(u' '));
    // Plain containers paint a style-sheet background only when asked to.
    widget->setAttribute(Qt::WA_StyledBackground, true);
    // Style sheets take fonts only when a widget is polished, never from a :checked rule, so a checked
    // look that changes the weight is matched with [checked="true"] and needs a re-polish on toggle.
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button && button->isCheckable() && !button->property("nvRepolishOnToggle").toBool()) {
        button->setProperty("nvRepolishOnToggle", true);
        QObject::connect(button, &QAbstractButton::toggled, button, [button] { repolish(button); });
    }
    repolish(widget);
}

void StyleClasses::add(QWidget* widget, const QString& styleClass) {
    QStringList classes = get(widget);
    classes << styleClass;
    set(widget, classes);
}

void StyleClasses::remove(QWidget* widget, const QString& styleClass) {
    QStringList classes = get(widget);
    classes.removeAll(styleClass);
    set(widget, classes);
}

void StyleClasses::toggle(QWidget* widget, const QString& styleClass, bool on) {
    on ? add(widget, styleClass) : remove(widget, styleClass);
}

bool StyleClasses::has(const QWidget* widget, const QString& styleClass) {
    return get(widget).contains(styleClass);
}

void StyleClasses::repolish(QWidget* widget) {
    if (!widget)
        return;
    // Selectors like [nvClass~="pill"] > QLabel reach the children too, so they are re-polished as well.
    // A widget not polished yet takes its classes when it is; polishing it now would only be done again.
    QList<QWidget*> all{widget};
    all += widget->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->testAttribute(Qt::WA_WState_Polished))
            continue;
        w->style()->unpolish(w);
        w->style()->polish(w);
        w->update();
    }
}

} // namespace nv::ui
