#pragma once

#include <QObject>
#include <QString>

#include <utility>

namespace nv::ui {

/// The base of every view model: an observable object that announces a property before and after
/// it changes, and only when the value really changes.
class ViewModelBase : public QObject
{
    Q_OBJECT
public:
    explicit ViewModelBase(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void propertyChanging(const QString& name);
    void propertyChanged(const QString& name);

protected:
    /// Stores `value` in `field` when it differs, announcing the change around the write and then
    /// emitting the property's own notify signal. Returns whether anything changed.
    template <class T, class U, class Derived>
    bool setField(T& field, U&& value, const char* name, void (Derived::*notify)())
    {
        if (!setField(field, std::forward<U>(value), name))
            return false;
        (static_cast<Derived*>(this)->*notify)();
        return true;
    }

    template <class T, class U>
    bool setField(T& field, U&& value, const char* name)
    {
        if (field == value)
            return false;
        const QString property = QString::fromLatin1(name);
        emit propertyChanging(property);
        field = std::forward<U>(value);
        emit propertyChanged(property);
        return true;
    }

    /// For properties derived from others: announces that `name` has a new value.
    void notifyChanged(const char* name) { emit propertyChanged(QString::fromLatin1(name)); }
};

} // namespace nv::ui
