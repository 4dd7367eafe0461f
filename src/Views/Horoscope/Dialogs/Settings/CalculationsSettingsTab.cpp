/*
 * Builds the page from top to bottom inside the constructor and ties its controls to the view
 * model by two routes. The lists and tick boxes made by the local helpers go through one
 * SettingsBinder, which is handed a path to a field of HoroscopeSettings::calculation. The dasa
 * year length and the Yogini graha are instead bound two ways to view model properties, looked up
 * by name. The order in which sections are created is their order on the page, and the final pass
 * over the combo boxes has to follow them all.
 */
#include "Views/Horoscope/Dialogs/Settings/CalculationsSettingsTab.h"

#include "ViewModels/Horoscope/HoroscopeSettingsViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Horoscope/Dialogs/Settings/SettingsBinder.h"
#include "Views/Horoscope/Dialogs/Settings/SettingsLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

// Shared by all the grids of the page, so that the fields of separate sections start at the same
// place.
constexpr int calculationsLabelWidth = 220;

using Member = SettingsBinder::Member<int>;

// Joins two member pointers, the calculation section and a field in it, so the result names a
// place in the settings without holding a settings object. It covers the int fields; the tick
// boxes call SettingsBinder::member themselves for their bool fields.
Member calculation(int CalculationSettings::*field) {
    return SettingsBinder::member(&HoroscopeSettings::calculation, field);
}

} // namespace

// The view model must not be null: its lists are read while the page is being built.
CalculationsSettingsTab::CalculationsSettingsTab(HoroscopeSettingsViewModel* viewModel, QWidget* parent)
    : QScrollArea(parent) {
    setObjectName(QStringLiteral("CalculationsSettingsTab"));
    QVBoxLayout* column = SettingsLayout::page(this);

    auto* binder = new SettingsBinder(viewModel, this);
    using C = CalculationSettings;

    QPushButton* reset = SettingsLayout::resetButton(column, "ResetCalculationsButton",
                                                     QStringLiteral("NvString.Action.ResetCalculations"));
    connect(reset, &QPushButton::clicked, viewModel, &HoroscopeSettingsViewModel::resetCalculation);

    // Adds one row, a label and its combo box, bound to an int field. The binding goes by index,
    // so the order of `items` has to agree with the numbers the field stores.
    const auto list = [&](QGridLayout* grid, int row, const char* key, const char* name,
                          const QStringList& items, int C::*field) {
        SettingsLayout::label(grid, row, QLatin1String(key));
        binder->comboIndex(SettingsLayout::comboBox(grid, row, name), items, calculation(field));
    };
    // Adds one tick box, which carries its own text and therefore spans both the label and the
    // field column of its row.
    const auto check = [&](QGridLayout* grid, int row, const char* key, const char* name, bool C::*field) {
        auto* box = new QCheckBox(widget());
        box->setObjectName(QLatin1String(name));
        Bind::text(box, QLatin1String(key));
        grid->addWidget(box, row, 0, 1, 2);
        binder->checkBox(box, SettingsBinder::member(&HoroscopeSettings::calculation, field));
    };

    QGridLayout* dasa = SettingsLayout::fieldGrid(
        SettingsLayout::section(column, QStringLiteral("NvString.Settings.Tab.Calculations")),
        calculationsLabelWidth);
    SettingsLayout::label(dasa, 0, QStringLiteral("NvString.Settings.Field.DasaYearLength"));
    QComboBox* yearLength = SettingsLayout::comboBox(dasa, 0, "DasaYearLengthComboBox");
    // Editable, so a year length outside the offered ones can be typed; NoInsert keeps Enter from
    // adding the typed text to the list.
    yearLength->setEditable(true);
    yearLength->setInsertPolicy(QComboBox::NoInsert);
    // Filled before it is bound: an empty combo box selects its first item when items arrive, and
    // a live binding would take that for a choice.
    yearLength->addItems(viewModel->dasaYearLengths());
    // Bound by text rather than index, as a typed value has no index.
    Bind::twoWay(viewModel, "selectedDasaYearLength", yearLength, "currentText");
    SettingsLayout::label(dasa, 1, QStringLiteral("NvString.Settings.Field.YoginiDasaGraha"));
    QComboBox* yogini = SettingsLayout::comboBox(dasa, 1, "YoginiDasaGrahaComboBox");
    yogini->addItems(viewModel->yoginiDasaGrahas());
    // Bound by index, so the items must already be there; setting index 3 on an empty list would
    // leave -1, no selection.
    Bind::twoWay(viewModel, "selectedYoginiDasaGrahaIndex", yogini, "currentIndex");
    check(dasa, 2, "NvString.Settings.Field.DasaBalanceByCalendarDate", "DasaBalanceByCalendarDateCheckBox",
          &C::dasaBalanceByCalendarDate);

    QGridLayout* methods = SettingsLayout::fieldGrid(
        SettingsLayout::section(column, QStringLiteral("NvString.Settings.Section.Methods")),
        calculationsLabelWidth);
    list(methods, 0, "NvString.Settings.Field.GrahaDrushtiMethod", "GrahaDrushtiMethodComboBox",
         viewModel->grahaDrushtiMethods(), &C::grahaDrushtiMethod);
    list(methods, 1, "NvString.Settings.Field.GrahaYogaMethod", "GrahaYogaMethodComboBox",
         viewModel->grahaYogaMethods(), &C::grahaYogaMethod);
    list(methods, 2, "NvString.Settings.Field.DhivamanaHoraMethod", "DhivamanaMethodComboBox",
         viewModel->dhivamanaMethods(), &C::dhivamanaMethod);
    list(methods, 3, "NvString.Settings.Field.SpecialAvasthaMethod", "SpecialAvasthaMethodComboBox",
         viewModel->specialAvasthaMethods(), &C::specialAvasthaMethod);

    QVBoxLayout* astronomySection =
        SettingsLayout::section(column, QStringLiteral("NvString.Settings.Section.AstronomyHouses"));
    QGridLayout* astronomy = SettingsLayout::fieldGrid(astronomySection, calculationsLabelWidth);
    list(astronomy, 0, "NvString.Settings.Field.RahuKetuMode", "RahuKetuModeComboBox",
         viewModel->rahuKetuModes(), &C::rahuKetuMode);
    list(astronomy, 1, "NvString.Settings.Field.PlanetPositionMode", "PlanetPositionModeComboBox",
         viewModel->planetPositionModes(), &C::planetPositionMode);
    check(astronomy, 2, "NvString.Settings.Field.UseNutation", "UseNutationCheckBox", &C::useNutation);
    check(astronomy, 3, "NvString.Settings.Field.TimeZoneCorrection", "TimeZoneCorrectionCheckBox",
          &C::timeZoneCorrection);
    list(astronomy, 4, "NvString.Settings.Field.BhavaSystem", "BhavaSystemComboBox",
         viewModel->bhavaSystems(), &C::bhavaSystemId);
    check(astronomy, 5, "NvString.Settings.Field.StartHousesFromMidpoint", "StartHousesFromMidpointCheckBox",
          &C::startHousesFromMidpoint);
    check(astronomy, 6, "NvString.Settings.Field.KpHouseLordByMidpoint", "KpHouseLordByMidpointCheckBox",
          &C::useMidKP);
    list(astronomy, 7, "NvString.Settings.Field.ArudhaLordType", "ArudhaLordTypeComboBox",
         viewModel->arudhaLordTypes(), &C::arudhaLordType);
    list(astronomy, 8, "NvString.Settings.Field.KpSignificatorAspectRule", "KpSignificatorAspectRuleComboBox",
         viewModel->kpSignificatorAspectRules(), &C::kpSignificatorAspectRule);
    // A second grid in the same section, so its rows count from 0 again; the shared label width
    // keeps it in line with the grid above.
    QGridLayout* arudha = SettingsLayout::fieldGrid(astronomySection, calculationsLabelWidth);
    list(arudha, 0, "NvString.Settings.Field.ArudhaException", "ArudhaExceptionComboBox",
         viewModel->arudhaExceptionModes(), &C::arudhaCalculationExceptionMode);

    QGridLayout* upagrahas = SettingsLayout::fieldGrid(
        SettingsLayout::section(column, QStringLiteral("NvString.Settings.Section.Upagrahas")),
        calculationsLabelWidth);
    list(upagrahas, 0, "NvString.Settings.Field.MandiMethod", "MandiMethodComboBox",
         viewModel->mandiMethods(), &C::mandiMethod);
    list(upagrahas, 1, "NvString.Settings.Field.KalaUpagrahaTiming", "KalaUpagrahaTimingComboBox",
         viewModel->kalaUpagrahaTimings(), &C::kalaUpagrahaTiming);

    // Takes the spare height, so the sections stay together at the top of a tall window.
    column->addStretch(1);
    // findChildren sees just the boxes that exist by now, so a combo box added below this loop
    // would miss the popup fitting.
    for (QComboBox* box : findChildren<QComboBox*>())
        SettingsLayout::fitPopupToRows(box);
}

} // namespace nv::ui
