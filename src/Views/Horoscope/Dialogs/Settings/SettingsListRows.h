#pragma once

#include "Models/Settings/HoroscopeSettings.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace nv::ui {

class HoroscopeSettingsViewModel;

/// One row per entry of a list in the working copy, stacked without spacing in the list's order. The
/// rows are built again whenever the view model replaces the working copy, so a file with more or
/// fewer entries shows exactly that many rows.
class SettingsListRows : public QWidget {
    Q_OBJECT
public:
    using Count = std::function<qsizetype(const HoroscopeSettings&)>;
    /// Builds the row of entry `index`; it reads the entry when built and writes it on user edits only.
    using Row = std::function<QWidget*(int index, QWidget* parent)>;

    SettingsListRows(HoroscopeSettingsViewModel* viewModel, Count count, Row row, QWidget* parent = nullptr);

    [[nodiscard]] int rowCount() const;

private:
    void rebuild();

    HoroscopeSettingsViewModel* m_viewModel;
    Count m_count;
    Row m_row;
    QVBoxLayout* m_stack;
};

} // namespace nv::ui
