/*
 * Takes the aspect matrix as a whole and derives its headers from the same rows, so header n names
 * the planet of row n.
 */
#include "ViewModels/Horoscope/AspectsViewModel.h"

namespace nv::ui {

AspectsViewModel::AspectsViewModel(QObject* parent)
    : ViewModelBase(parent) {}

void AspectsViewModel::update(const std::optional<QList<AspectMatrixRow>>& rows) {
    // Must come first, as the headers are read from m_rows; absent rows empty both lists.
    setField(m_rows, rows.value_or(QList<AspectMatrixRow>()), "Rows", &AspectsViewModel::rowsChanged);
    QStringList headers;
    headers.reserve(m_rows.size());
    for (const AspectMatrixRow& row : m_rows)
        headers.append(row.planet.value_or(QString()));
    setField(m_headers, headers, "Headers", &AspectsViewModel::headersChanged);
}

} // namespace nv::ui
