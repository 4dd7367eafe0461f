#pragma once

#include "Models/Graphs/GraphSeries.h"

#include <QList>
#include <QObject>

namespace nv::ui {

/// The graphs view model's observable list of series. Adding, removing, replacing or clearing series is a
/// change of the list and is announced; a change made inside one series through `series(i)` is not.
class GraphSeriesList : public QObject {
    Q_OBJECT
public:
    explicit GraphSeriesList(QObject* parent = nullptr);

    [[nodiscard]] const QList<GraphSeries>& items() const { return m_items; }
    [[nodiscard]] qsizetype size() const { return m_items.size(); }
    [[nodiscard]] bool isEmpty() const { return m_items.isEmpty(); }
    [[nodiscard]] const GraphSeries& at(qsizetype i) const { return m_items.at(i); }
    /// The series itself, to change in place; the list does not see such a change.
    [[nodiscard]] GraphSeries& series(qsizetype i) { return m_items[i]; }

    void append(GraphSeries series);
    void insert(qsizetype i, GraphSeries series);
    void replace(qsizetype i, GraphSeries series);
    void removeAt(qsizetype i);
    void clear();

signals:
    void collectionChanged();

private:
    QList<GraphSeries> m_items;
};

} // namespace nv::ui
