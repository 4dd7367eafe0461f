#include "ViewModels/Graphs/GraphSeriesList.h"

namespace nv::ui {

GraphSeriesList::GraphSeriesList(QObject* parent)
    : QObject(parent) {}

void GraphSeriesList::append(GraphSeries series) {
    m_items.append(std::move(series));
    emit collectionChanged();
}

void GraphSeriesList::insert(qsizetype i, GraphSeries series) {
    m_items.insert(i, std::move(series));
    emit collectionChanged();
}

void GraphSeriesList::replace(qsizetype i, GraphSeries series) {
    m_items.replace(i, std::move(series));
    emit collectionChanged();
}

void GraphSeriesList::removeAt(qsizetype i) {
    m_items.removeAt(i);
    emit collectionChanged();
}

void GraphSeriesList::clear() {
    // Clearing an empty list is still a reset of the list, as the view model's Calculate does it.
    m_items.clear();
    emit collectionChanged();
}

} // namespace nv::ui
