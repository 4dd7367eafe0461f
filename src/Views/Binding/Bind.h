#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class QAbstractButton;
class QAction;
class QWidget;

namespace nv::ui {

class Command;

/// The widget binding kit every view uses: localized texts that re-label on a language switch,
/// property bindings to view models, and commands on buttons and actions. Each binding lives as long
/// as both ends; destroying either one ends it.
class Bind {
public:
    /// Sets `property` of `target` (a widget or an action) to the text of `key`, again on each language
    /// switch.
    static void localized(QObject* target, const char* property, const QString& key);
    static void text(QObject* target, const QString& key) { localized(target, "text", key); }
    static void toolTip(QObject* target, const QString& key) { localized(target, "toolTip", key); }
    static void windowTitle(QWidget* target, const QString& key);

    /// `target.targetProperty` follows `source.sourceProperty` (which must have a notify signal).
    static void oneWay(QObject* source, const char* sourceProperty, QObject* target,
                       const char* targetProperty);
    /// As oneWay, and changes of the target (its notify signal) are written back to the source.
    static void twoWay(QObject* source, const char* sourceProperty, QObject* target,
                       const char* targetProperty);
    /// A value on its way from one end to the other; an invalid result writes nothing. None: as it is.
    using Converter = std::function<QVariant(const QVariant&)>;
    /// As twoWay, each direction converted: for ends whose types differ (a stepper's decimal, a count).
    static void twoWay(QObject* source, const char* sourceProperty, QObject* target,
                       const char* targetProperty, Converter toTarget, Converter toSource);

    /// A click or trigger runs the command with `parameter`; the control is enabled while it can run.
    static void command(QAbstractButton* button, Command* command, const QVariant& parameter = {});
    static void command(QAction* action, Command* command, const QVariant& parameter = {});

    /// `target` shows while the boolean `source.property` is true. (A oneWay binding to "visible" cannot do
    /// this: a widget reads as invisible until its window shows, so a false value would never hide it.)
    static void visible(QObject* source, const char* property, QWidget* target);
    /// Shows or hides `target`, leaving alone one that already shows or will show with its parent: showing
    /// polishes and lays a widget out at once, even in a window not on screen yet, where it would be measured
    /// before the window has its style sheet, in fonts it never draws.
    static void setShown(QWidget* target, bool shown);

    /// Calls `handler` now and whenever the notify signal of `source.property` fires, while `context` lives.
    static void watch(QObject* source, const char* property, QObject* context, std::function<void()> handler);
};

} // namespace nv::ui
