/*
 * Pairs a fixed key and number with a display name that can be replaced, signalling only real
 * changes.
 */
#include "ViewModels/Horoscope/PredictionBaseOption.h"

namespace nv::ui {

PredictionBaseOption::PredictionBaseOption(QString key, int baseId, QObject* parent)
    : QObject(parent)
    , m_key(std::move(key))
    , m_baseId(baseId) {}

void PredictionBaseOption::setDisplayName(const QString& name) {
    if (m_displayName == name)
        return;
    // Stored before the signal, so slots read the new name.
    m_displayName = name;
    emit displayNameChanged();
}

} // namespace nv::ui
