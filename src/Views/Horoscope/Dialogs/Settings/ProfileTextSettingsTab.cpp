/*
 * Builds a page with one section of eight labelled text boxes and binds each box to its own
 * optional string in the profile text settings.
 */
#include "Views/Horoscope/Dialogs/Settings/ProfileTextSettingsTab.h"

#include "ViewModels/Horoscope/HoroscopeSettingsViewModel.h"
#include "Views/Horoscope/Dialogs/Settings/SettingsBinder.h"
#include "Views/Horoscope/Dialogs/Settings/SettingsLayout.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace nv::ui {

ProfileTextSettingsTab::ProfileTextSettingsTab(HoroscopeSettingsViewModel* viewModel, QWidget* parent)
    : QScrollArea(parent) {
    setObjectName(QStringLiteral("ProfileTextSettingsTab"));
    QVBoxLayout* column = SettingsLayout::page(this);
    // Owned by the tab, so the bindings last as long as the page that holds the boxes.
    auto* binder = new SettingsBinder(viewModel, this);
    QGridLayout* grid = SettingsLayout::fieldGrid(
        SettingsLayout::section(column, QStringLiteral("NvString.Settings.Tab.ProfileText")), 160);
    using T = ProfileTextSettings;
    // The name gives both the label key and the object name: "FooterText" leads to
    // "NvString.Settings.Field.FooterText" and to a box called "FooterTextTextBox".
    const std::pair<const char*, std::optional<QString> T::*> rows[] = {
        {"AddressLine1", &T::addressLine1}, {"AddressLine2", &T::addressLine2},
        {"AddressLine3", &T::addressLine3}, {"AddressLine4", &T::addressLine4},
        {"AddressLine5", &T::addressLine5}, {"HeaderLine1", &T::headerLine1},
        {"HeaderLine2", &T::headerLine2},   {"FooterText", &T::footerText},
    };
    int row = 0;
    for (const auto& [name, field] : rows) {
        SettingsLayout::label(grid, row, QStringLiteral("NvString.Settings.Field.") + QLatin1String(name));
        // The content widget exists only after SettingsLayout::page has run.
        auto* box = new QLineEdit(widget());
        box->setObjectName(QLatin1String(name) + QStringLiteral("TextBox"));
        // Binding also fills the box at once from the stored text.
        binder->lineEdit(box, SettingsBinder::member(&HoroscopeSettings::profileText, field));
        grid->addWidget(box, row++, 1);
    }
    column->addStretch(1);
}

} // namespace nv::ui
