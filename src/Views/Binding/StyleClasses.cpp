#include "Views/Binding/StyleClasses.h"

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
    // Selectors like [nvClass~="pill"] QLabel reach the children too, so they are re-polished as well.
    QList<QWidget*> all{widget};
    all += widget->findChildren<QWidget*>();
    for (QWidget* w : all) {
        w->style()->unpolish(w);
        w->style()->polish(w);
        w->update();
    }
}

} // namespace nv::ui
