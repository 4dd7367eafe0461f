#include "Views/Horoscope/Dialogs/Settings/SettingsListRows.h"

#include "ViewModels/Horoscope/HoroscopeSettingsViewModel.h"

#include <QVBoxLayout>

namespace nv::ui {

SettingsListRows::SettingsListRows(HoroscopeSettingsViewModel* viewModel, Count count, Row row,
                                   QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_count(std::move(count))
    , m_row(std::move(row))
    , m_stack(new QVBoxLayout(this)) {
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);
    rebuild();
    connect(viewModel, &HoroscopeSettingsViewModel::settingsChanged, this, &SettingsListRows::rebuild);
}

int SettingsListRows::rowCount() const {
    return m_stack->count();
}

void SettingsListRows::rebuild() {
    // The rows belong to the instance being replaced; no signal of theirs is on the stack here, since
    // only the window's buttons and the view model replace the working copy.
    while (QLayoutItem* item = m_stack->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const qsizetype count = m_count(m_viewModel->settings());
    for (int index = 0; index < count; ++index)
        m_stack->addWidget(m_row(index, this));
}

} // namespace nv::ui
