#pragma once

#include <QList>
#include <QObject>

namespace nv::ui {

/// The signals of an observable list: a bound table keeps the same list object and follows its
/// clearing and each addition.
class ObservableListSignals : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void cleared();
    void appended(int index);
};

/// A list that its owner only clears and refills, announcing each step.
template <class T> class ObservableList : public ObservableListSignals {
public:
    using ObservableListSignals::ObservableListSignals;

    [[nodiscard]] const QList<T>& items() const { return m_items; }
    [[nodiscard]] int size() const { return int(m_items.size()); }

    void clear() {
        m_items.clear();
        emit cleared();
    }
    void append(const T& item) {
        m_items.append(item);
        emit appended(int(m_items.size()) - 1);
    }

private:
    QList<T> m_items;
};

} // namespace nv::ui
