#pragma once

#include <QAbstractListModel>
#include <QList>

namespace nv::ui {

/// A list of records that its owner replaces as a whole: one model reset per replacement, so every
/// view over it redraws once. Views read the records through `items()`; the model's own data is the
/// record's text form, enough for a plain list view and the item model tester.
template <class T> class RecordListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] const QList<T>& items() const { return m_items; }
    [[nodiscard]] int size() const { return int(m_items.size()); }
    [[nodiscard]] bool isEmpty() const { return m_items.isEmpty(); }

    void replace(QList<T> items) {
        beginResetModel();
        m_items = std::move(items);
        endResetModel();
    }
    void clear() {
        if (!m_items.isEmpty())
            replace({});
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_items.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
            role != Qt::DisplayRole)
            return {};
        return m_items.at(index.row()).toString();
    }

private:
    QList<T> m_items;
};

} // namespace nv::ui
