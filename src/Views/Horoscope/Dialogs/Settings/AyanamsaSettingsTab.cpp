/*
 * Builds a scrolling settings page with two sections of the same shape, each with a method list, a
 * sign list and a custom offset in degrees, minutes and seconds. One function lays out both; a
 * small table of names and member pointers tells it which settings fields a section edits. A
 * shared binder ties each control to its field in the view model's settings, so the tab holds no
 * values of its own.
 */
#include "Views/Horoscope/Dialogs/Settings/AyanamsaSettingsTab.h"

#include "ViewModels/Horoscope/HoroscopeSettingsViewModel.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/Settings/SettingsBinder.h"
#include "Views/Horoscope/Dialogs/Settings/SettingsLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

constexpr int labelWidth = 150;

// Describes one section: the prefix of its object names, its heading and the settings members
// behind its controls. The member pointers let a single function serve both sections.
struct SectionMembers {
    const char* prefix;
    const char* headerKey;
    int AyanamsaSettings::*method;
    int AyanamsaSettings::*sign;
    double AyanamsaSettings::*degrees;
    double AyanamsaSettings::*minutes;
    double AyanamsaSettings::*seconds;
};

// Joins the parts into an object name: "Kp" and "Degrees" give "KpDegrees".
QString named(const char* prefix, const char* part) {
    return QLatin1String(prefix) + QLatin1String(part);
}

void addSection(QVBoxLayout* column, HoroscopeSettingsViewModel* viewModel, SettingsBinder* binder,
                const SectionMembers& m) {
    // Reaches a field through the nested ayanamsa settings. The lambda is generic because the
    // lists bind int members and the steppers double ones.
    const auto ayanamsa = [](auto field) {
        return SettingsBinder::member(&HoroscopeSettings::ayanamsa, field);
    };
    QVBoxLayout* section = SettingsLayout::section(column, QLatin1String(m.headerKey));
    QGridLayout* grid = SettingsLayout::fieldGrid(section, labelWidth);

    SettingsLayout::label(grid, 0, QLatin1String(m.headerKey));
    QComboBox* method = SettingsLayout::comboBox(grid, 0);
    method->setObjectName(named(m.prefix, "MethodComboBox"));
    binder->comboIndex(method, viewModel->ayanamsaMethods(), ayanamsa(m.method));

    QLabel* signLabel = SettingsLayout::label(grid, 1, QStringLiteral("NvString.Settings.Field.Sign"));
    signLabel->setObjectName(named(m.prefix, "SignLabel"));
    QComboBox* sign = SettingsLayout::comboBox(grid, 1);
    sign->setObjectName(named(m.prefix, "SignComboBox"));
    binder->comboIndex(sign, viewModel->ayanamsaOffsetSigns(), ayanamsa(m.sign));

    SettingsLayout::label(grid, 2, QStringLiteral("NvString.Settings.Field.CustomOffset"));
    // One widget holds the three steppers, so together they take a single cell of the grid.
    auto* offset = new QWidget(column->parentWidget());
    offset->setObjectName(named(m.prefix, "CustomOffsetGrid"));
    auto* offsetRow = new QHBoxLayout(offset);
    // Without margins the steppers line up with the lists above them.
    offsetRow->setContentsMargins(0, 0, 0, 0);
    offsetRow->setSpacing(8);
    // The sign has its own list, so each part starts at 0; 359 keeps the degrees below a full
    // circle.
    const struct {
        const char* name;
        int maximum;
        double AyanamsaSettings::*field;
    } steppers[] = {{"Degrees", 359, m.degrees}, {"Minutes", 59, m.minutes}, {"Seconds", 59, m.seconds}};
    for (const auto& part : steppers) {
        auto* stepper = new NumericStepper(offset);
        stepper->setObjectName(named(m.prefix, part.name));
        stepper->setMinimum(0);
        stepper->setMaximum(part.maximum);
        // The range is set first, so the binding meets a stepper that already has its limits.
        binder->stepper(stepper, ayanamsa(part.field));
        // The first column takes the spare width, as the degrees need the most.
        offsetRow->addWidget(stepper, part.field == m.degrees ? 1 : 0);
    }
    grid->addWidget(offset, 2, 1);
}

} // namespace

AyanamsaSettingsTab::AyanamsaSettingsTab(HoroscopeSettingsViewModel* viewModel, QWidget* parent)
    : QScrollArea(parent) {
    setObjectName(QStringLiteral("AyanamsaSettingsTab"));
    QVBoxLayout* column = SettingsLayout::page(this);
    auto* binder = new SettingsBinder(viewModel, this);
    using A = AyanamsaSettings;
    addSection(column, viewModel, binder,
               {"Standard", "NvString.Settings.Field.StandardMethod", &A::standardMethod, &A::standardSign,
                &A::standardDegrees, &A::standardMinutes, &A::standardSeconds});
    addSection(column, viewModel, binder,
               {"Kp", "NvString.Settings.Field.KpMethod", &A::kpMethod, &A::kpSign, &A::kpDegrees,
                &A::kpMinutes, &A::kpSeconds});
    // The stretch takes the spare height and keeps the sections at the top.
    column->addStretch(1);
    // Runs after both sections are built, since findChildren() returns only the lists that exist
    // by then.
    for (QComboBox* box : findChildren<QComboBox*>())
        SettingsLayout::fitPopupToRows(box);
}

} // namespace nv::ui
