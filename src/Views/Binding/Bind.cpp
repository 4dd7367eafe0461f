/*
 * Wires object properties, translated texts and commands to widgets through Qt connections. The
 * property bindings look their properties up by name, then rest on watch, which connects a
 * PropertyWatcher to the notify signal and runs the handler once for the starting value. Before
 * writing, a binding compares with what the other end already holds, which is what ends the echo
 * between two ends bound both ways. A missing property, or a watched one without a notify signal,
 * throws std::invalid_argument while the binding is being made.
 */
#include "Views/Binding/Bind.h"

#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Kit/Command.h"

#include <QAbstractButton>
#include <QAction>
#include <QMetaProperty>
#include <QWidget>

#include <stdexcept>

namespace nv::ui {

namespace {

/// Carries a notify signal, which only exists as a QMetaMethod, to a function.
class PropertyWatcher : public QObject {
    Q_OBJECT
public:
    // The context becomes the parent, so destroying it deletes the watcher and with it the
    // connection.
    PropertyWatcher(QObject* context, std::function<void()> handler)
        : QObject(context)
        , m_handler(std::move(handler)) {}

public slots:
    void fire() { m_handler(); }

private:
    std::function<void()> m_handler;
};

// Finds declared properties, not dynamic ones added with setProperty; `object` must not be null.
QMetaProperty findProperty(const QObject* object, const char* name) {
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(name);
    if (index < 0)
        throw std::invalid_argument(std::string(meta->className()) + " has no property " + name);
    return meta->property(index);
}

void connectNotify(QObject* source, const QMetaProperty& property, PropertyWatcher* watcher) {
    if (!property.hasNotifySignal())
        throw std::invalid_argument(std::string("property ") + property.name() + " has no notify signal");
    // fire takes no arguments, so it fits a notify signal of any signature; handlers read the new
    // value from the property instead. The lookup is by text, so renaming the slot means changing
    // this string too.
    const int slot = watcher->metaObject()->indexOfSlot("fire()");
    QObject::connect(source, property.notifySignal(), watcher, watcher->metaObject()->method(slot));
    // The watcher belongs to the other end; it must not outlive this one either.
    QObject::connect(source, &QObject::destroyed, watcher, &QObject::deleteLater);
}

/// Buttons and actions alike: the trigger runs the command, the enabled state follows canExecute.
template <class Control, class Signal>
void bindCommand(Control* control, Signal trigger, Command* command, const QVariant& parameter) {
    if (!control || !command)
        return;
    QPointer<Command> cmd(command);
    auto refresh = [control, cmd, parameter] { control->setEnabled(cmd && cmd->canExecute(parameter)); };
    refresh();
    QObject::connect(command, &Command::canExecuteChanged, control, refresh);
    // A command being destroyed can no longer be asked, so the control is switched off directly.
    QObject::connect(command, &QObject::destroyed, control, [control] { control->setEnabled(false); });
    QObject::connect(control, trigger, command, [cmd, parameter] {
        // Asked again at the click, because the enabled state is only as fresh as the last
        // canExecuteChanged.
        if (cmd && cmd->canExecute(parameter))
            cmd->execute(parameter);
    });
}

QVariant convert(const Bind::Converter& converter, const QVariant& value) {
    return converter ? converter(value) : value;
}

} // namespace

void Bind::localized(QObject* target, const char* property, const QString& key) {
    if (!target)
        return;
    // Copied, since the lambda outlives this call and the caller's buffer may not.
    const QByteArray name(property);
    auto relabel = [target, name, key] {
        target->setProperty(name.constData(), LocalizationService::getString(key));
    };
    relabel();
    QObject::connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, target, relabel);
}

void Bind::windowTitle(QWidget* target, const QString& key) {
    localized(target, "windowTitle", key);
}

void Bind::watch(QObject* source, const char* property, QObject* context, std::function<void()> handler) {
    const QMetaProperty meta = findProperty(source, property);
    // The handler is copied, not moved, because it is still called below.
    auto* watcher = new PropertyWatcher(context, handler);
    connectNotify(source, meta, watcher);
    handler();
}

void Bind::oneWay(QObject* source, const char* sourceProperty, QObject* target, const char* targetProperty) {
    // Both names are resolved before anything is connected, so a wrong one throws without leaving
    // half a binding.
    const QMetaProperty from = findProperty(source, sourceProperty);
    const QMetaProperty to = findProperty(target, targetProperty);
    QPointer<QObject> src(source);
    // The watcher is a child of `target`, which can therefore be captured bare; the source may go
    // first and needs the QPointer.
    watch(source, sourceProperty, target, [src, from, to, target] {
        if (!src)
            return;
        const QVariant value = from.read(src);
        if (to.read(target) != value)
            to.write(target, value);
    });
}

void Bind::visible(QObject* source, const char* property, QWidget* target) {
    QPointer<QObject> src(source);
    // `property` is kept as a pointer, so the name has to outlive the binding, as a string literal
    // does.
    watch(source, property, target, [src, property, target] {
        if (src)
            setShown(target, src->property(property).toBool());
    });
}

void Bind::setShown(QWidget* target, bool shown) {
    // Hiding is always explicit, so that a widget not placed yet stays hidden once it is.
    if (!shown || target->isHidden())
        target->setVisible(shown);
}

void Bind::twoWay(QObject* source, const char* sourceProperty, QObject* target, const char* targetProperty) {
    twoWay(source, sourceProperty, target, targetProperty, {}, {});
}

void Bind::twoWay(QObject* source, const char* sourceProperty, QObject* target, const char* targetProperty,
                  Converter toTarget, Converter toSource) {
    const QMetaProperty sourceMeta = findProperty(source, sourceProperty);
    const QMetaProperty targetMeta = findProperty(target, targetProperty);
    QPointer<QObject> src(source);
    // This first run copies source to target, so the source's value wins at the start.
    watch(source, sourceProperty, target, [src, sourceMeta, targetMeta, target, toTarget] {
        if (!src)
            return;
        const QVariant value = convert(toTarget, sourceMeta.read(src));
        if ((!toTarget || value.isValid()) && targetMeta.read(target) != value)
            targetMeta.write(target, value);
    });
    // Not made through watch, which would also run the handler at once: the target has just been
    // filled, and just its later changes are to go back.
    auto* watcher = new PropertyWatcher(source, [src, sourceMeta, targetMeta, target, toSource] {
        if (!src)
            return;
        const QVariant value = convert(toSource, targetMeta.read(target));
        // With converters that map 3 to 3.0 and back, a source change to 3 writes 3.0 to the
        // target, whose notify converts to 3 again; that equals the source, so the round ends
        // here.
        if ((!toSource || value.isValid()) && sourceMeta.read(src) != value)
            sourceMeta.write(src, value);
    });
    connectNotify(target, targetMeta, watcher);
}

void Bind::command(QAbstractButton* button, Command* command, const QVariant& parameter) {
    bindCommand(button, &QAbstractButton::clicked, command, parameter);
}

void Bind::command(QAction* action, Command* command, const QVariant& parameter) {
    bindCommand(action, &QAction::triggered, command, parameter);
}

} // namespace nv::ui

#include "Bind.moc"
