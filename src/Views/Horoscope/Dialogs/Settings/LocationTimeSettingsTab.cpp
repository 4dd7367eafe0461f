/*
 * Lays out one section of four fields: latitude, longitude, time zone and sunrise definition. The
 * first three are rows made by partsRow, each a short list for the direction or sign and then
 * steppers for the size, so a stepper never holds a negative value. A SettingsBinder ties each
 * control to a field of LocationTimeSettings inside the view model's settings, and the constructor
 * does all the wiring, with no handlers of its own. The list popups are fitted last, when the
 * lists have their items.
 */
#include "Views/Horoscope/Dialogs/Settings/LocationTimeSettingsTab.h"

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

constexpr int locationLabelWidth = 180;
constexpr int listWidth = 80;

// Joins the path from HoroscopeSettings through locationTime to one field, so callers name the
// field alone. T follows from the field, which gives a Member<double> for degrees and a
// Member<int> for a list index.
template <class T> SettingsBinder::Member<T> location(T LocationTimeSettings::*field) {
    return SettingsBinder::member(&HoroscopeSettings::locationTime, field);
}

// One stepper of a row. Exactly one of real and whole is to be filled and the other left as {},
// because partsRow tests real first and turns to whole only if real is empty.
struct StepperPart {
    const char* name;
    int maximum;
    SettingsBinder::Member<double> real;
    SettingsBinder::Member<int> whole;
};

/// A direction or sign list followed by its steppers. `stretchFirstStepper`: the first stepper takes the
/// spare width; otherwise the row keeps its natural width at the left.
QWidget* partsRow(QWidget* parent, SettingsBinder* binder, const char* listName, const QStringList& items,
                  SettingsBinder::Member<int> choice, std::initializer_list<StepperPart> parts,
                  bool stretchFirstStepper) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* list = new QComboBox(row);
    list->setObjectName(QLatin1String(listName));
    list->setFixedWidth(listWidth);
    // Binds the chosen index, not the text, so the order of items must match the meaning of the
    // stored number.
    binder->comboIndex(list, items, std::move(choice));
    layout->addWidget(list);
    bool first = true;
    for (const StepperPart& part : parts) {
        auto* stepper = new NumericStepper(row);
        stepper->setObjectName(QLatin1String(part.name));
        stepper->setMinimum(0);
        stepper->setMaximum(part.maximum);
        // Coordinates are stored as double and time zone parts as int. An empty member tests
        // false, which selects the right overload here.
        if (part.real)
            binder->stepper(stepper, part.real);
        else
            binder->stepper(stepper, part.whole);
        // With stretchFirstStepper the factors run 1, 0, 0 and the first stepper takes the spare
        // width. Without it they are all 0, and the stretch added after the loop takes the width
        // instead.
        layout->addWidget(stepper, first && stretchFirstStepper ? 1 : 0);
        first = false;
    }
    if (!stretchFirstStepper)
        layout->addStretch(1);
    return row;
}

} // namespace

LocationTimeSettingsTab::LocationTimeSettingsTab(HoroscopeSettingsViewModel* viewModel, QWidget* parent)
    : QScrollArea(parent) {
    setObjectName(QStringLiteral("LocationTimeSettingsTab"));
    QVBoxLayout* column = SettingsLayout::page(this);
    auto* binder = new SettingsBinder(viewModel, this);
    using L = LocationTimeSettings;

    QGridLayout* grid = SettingsLayout::fieldGrid(
        SettingsLayout::section(column, QStringLiteral("NvString.Settings.Tab.LocationTime")),
        locationLabelWidth);
    SettingsLayout::label(grid, 0, QStringLiteral("NvString.Settings.Field.TathKalaLatitude"));
    // The direction list carries the side of the equator, so degrees run from 0 to 90 and need no
    // sign. The row goes in column 1, beside its label.
    grid->addWidget(partsRow(widget(), binder, "LatitudeDirectionComboBox", viewModel->latitudeDirections(),
                             location(&L::tathKalaLatitudeDirection),
                             {{"LatitudeDegreesStepper", 90, location(&L::tathKalaLatitudeDegrees), {}},
                              {"LatitudeMinutesStepper", 59, location(&L::tathKalaLatitudeMinutes), {}},
                              {"LatitudeSecondsStepper", 59, location(&L::tathKalaLatitudeSeconds), {}}},
                             false),
                    0, 1);
    SettingsLayout::label(grid, 1, QStringLiteral("NvString.Settings.Field.TathKalaLongitude"));
    // Degrees reach 180 here, and this is the one row whose first stepper stretches.
    grid->addWidget(partsRow(widget(), binder, "LongitudeDirectionComboBox", viewModel->longitudeDirections(),
                             location(&L::tathKalaLongitudeDirection),
                             {{"LongitudeDegreesStepper", 180, location(&L::tathKalaLongitudeDegrees), {}},
                              {"LongitudeMinutesStepper", 59, location(&L::tathKalaLongitudeMinutes), {}},
                              {"LongitudeSecondsStepper", 59, location(&L::tathKalaLongitudeSeconds), {}}},
                             true),
                    1, 1);
    SettingsLayout::label(grid, 2, QStringLiteral("NvString.Settings.Field.TimeZone"));
    // The zone uses the int members, with {} in the place of the double one. An offset of +5:30 is
    // the plus entry of the list, 5 hours and 30 minutes.
    grid->addWidget(partsRow(widget(), binder, "TimeZoneSignComboBox", viewModel->timeZoneSigns(),
                             location(&L::tathKalaTimeZoneSign),
                             {{"TimeZoneHoursStepper", 14, {}, location(&L::tathKalaTimeZoneHours)},
                              {"TimeZoneMinutesStepper", 59, {}, location(&L::tathKalaTimeZoneMinutes)}},
                             false),
                    2, 1);
    SettingsLayout::label(grid, 3, QStringLiteral("NvString.Settings.Field.SunriseDefinition"));
    binder->comboIndex(SettingsLayout::comboBox(grid, 3, "SunriseDefinitionComboBox"),
                       viewModel->sunriseDefinitions(), location(&L::sunriseDefinitionIndex));

    column->addStretch(1);
    // Has to follow the bindings that give the lists their items. The search also reaches the
    // small lists inside the rows, which no variable here keeps.
    for (QComboBox* box : findChildren<QComboBox*>())
        SettingsLayout::fitPopupToRows(box);
}

} // namespace nv::ui
