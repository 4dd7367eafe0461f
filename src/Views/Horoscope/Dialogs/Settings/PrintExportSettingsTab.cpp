/*
 * Builds the print settings page from top to bottom: a reset button, a section of check boxes, a
 * grid of general fields, more check boxes and the list of printed planet names. Small lambdas in
 * the constructor create each control and bind it through a SettingsBinder, so the order of the
 * calls is the order on the page. The planet rows do without the binder: SettingsListRows asks
 * planetPrintNameTemplate for each row, and its text boxes write into the view model's list by
 * index.
 */
#include "Views/Horoscope/Dialogs/Settings/PrintExportSettingsTab.h"

#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Horoscope/HoroscopeSettingsViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/Settings/SettingsBinder.h"
#include "Views/Horoscope/Dialogs/Settings/SettingsLayout.h"
#include "Views/Horoscope/Dialogs/Settings/SettingsListRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

constexpr int printLabelWidth = 180;
constexpr int planetColumnWidth = 120;
constexpr int shortNameColumnWidth = 100;

// Joins the path through printExport to one field. T is deduced, so the same helper serves check
// boxes, steppers, text boxes and lists.
template <class T> SettingsBinder::Member<T> print(T PrintExportSettings::*field) {
    return SettingsBinder::member(&HoroscopeSettings::printExport, field);
}

} // namespace

QWidget* PrintExportSettingsTab::planetPrintNameTemplate(HoroscopeSettingsViewModel* viewModel, int index,
                                                         QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("PlanetPrintNameRow"));
    // Uses the same column widths as the heading made in the constructor, so the headings stand
    // over their columns. The width of 0 belongs to the long name, whose box is the one not given
    // a fixed width.
    QGridLayout* grid = SettingsLayout::listColumns(row, {planetColumnWidth, 0, shortNameColumnWidth}, 8);
    // The index must be valid when the row is built. The reference is used only during this call;
    // what runs later keeps copies or fetches the list again.
    const PlanetPrintNameSettings& entry = viewModel->settings().printExport.planetPrintNames.at(index);
    // The stored label is the planet's English name: shown by its name in the current language.
    auto* label = new QLabel(row);
    label->setObjectName(QStringLiteral("PlanetLabel"));
    const QString stored = entry.planetLabel.value_or(QString());
    // getString gives the key itself back when it has no text for it. A stored "Mars" is looked up
    // as "NvString.PlanetFull.Mars", and if that same string returns, the label shows "Mars".
    const auto relabel = [label, stored] {
        const QString key = QStringLiteral("NvString.PlanetFull.") + stored;
        const QString name = LocalizationService::getString(key);
        label->setText(name == key ? stored : name);
    };
    relabel();
    QObject::connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, label, relabel);
    label->setFixedWidth(planetColumnWidth);
    grid->addWidget(label, 0, 0, Qt::AlignVCenter);
    const auto nameBox = [&](const char* name, const std::optional<QString>& text,
                             std::optional<QString> PlanetPrintNameSettings::*member, int at) {
        auto* box = new QLineEdit(text.value_or(QString()), row);
        box->setObjectName(QLatin1String(name));
        // Puts the cursor at the start, so a name longer than the box shows its beginning and not
        // its end.
        box->setCursorPosition(0);
        if (at == 2)
            box->setFixedWidth(shortNameColumnWidth);
        grid->addWidget(box, 0, at);
        // textEdited reports the user's typing only, not text set by the program. A box the user
        // empties stores an empty string, which is not the same as having no value. This handler
        // outlives the call and therefore captures by value.
        QObject::connect(box, &QLineEdit::textEdited, row, [viewModel, index, member](const QString& typed) {
            // The list is fetched on each edit, since it may have been replaced since the row was
            // built. The size test drops an edit whose entry no longer exists.
            QList<PlanetPrintNameSettings>& names = viewModel->settings().printExport.planetPrintNames;
            if (index < names.size())
                names[index].*member = typed;
        });
    };
    nameBox("PlanetLongNameTextBox", entry.longName, &PlanetPrintNameSettings::longName, 1);
    nameBox("PlanetShortNameTextBox", entry.shortName, &PlanetPrintNameSettings::shortName, 2);
    return row;
}

PrintExportSettingsTab::PrintExportSettingsTab(HoroscopeSettingsViewModel* viewModel, QWidget* parent)
    : QScrollArea(parent) {
    setObjectName(QStringLiteral("PrintExportSettingsTab"));
    QVBoxLayout* column = SettingsLayout::page(this);
    auto* binder = new SettingsBinder(viewModel, this);
    using P = PrintExportSettings;

    QPushButton* reset =
        SettingsLayout::resetButton(column, "ResetPrintButton", QStringLiteral("NvString.Action.ResetPrint"));
    connect(reset, &QPushButton::clicked, viewModel, &HoroscopeSettingsViewModel::resetPrint);

    // Makes a framed section without a header and appends it to the column when called, so its
    // place on the page depends on where the call stands.
    const auto checkSection =
        [&](std::initializer_list<std::tuple<const char*, const char*, bool P::*>> boxes) {
            auto* section = new QFrame(widget());
            StyleClasses::add(section, QStringLiteral("Section"));
            auto* stack = new QVBoxLayout(section);
            stack->setContentsMargins(16, 16, 16, 16);
            stack->setSpacing(10);
            for (const auto& [key, name, field] : boxes) {
                auto* box = new QCheckBox(section);
                box->setObjectName(QLatin1String(name));
                Bind::text(box, QLatin1String(key));
                // The field comes from the table passed in, so a new check box needs one more
                // entry there and no other wiring.
                binder->checkBox(box, print(field));
                stack->addWidget(box);
            }
            column->addWidget(section);
        };
    checkSection(
        {{"NvString.Settings.Field.BlackWhitePrint", "BlackWhitePrintCheckBox", &P::useBlackAndWhitePrint},
         {"NvString.Settings.Field.OutlineBoxes", "OutlineBoxesCheckBox", &P::outlineBoxes},
         {"NvString.Settings.Field.PrintAshtakavargaA4", "PrintAshtakavargaA4CheckBox",
          &P::printAshtakavargaA4}});

    QGridLayout* general = SettingsLayout::fieldGrid(
        SettingsLayout::section(column, QStringLiteral("NvString.Settings.Section.GeneralPrint")),
        printLabelWidth);
    // Shared by the three lambdas below. Each puts its label in the current row and then moves on
    // by one: line width takes row 0, the background picture row 1. Fields can be added or
    // reordered without renumbering.
    int row = 0;
    const auto stepper = [&](const char* key, const char* name, int minimum, int maximum, auto field) {
        SettingsLayout::label(general, row, QLatin1String(key));
        auto* box = new NumericStepper(widget());
        box->setObjectName(QLatin1String(name));
        box->setMinimum(minimum);
        box->setMaximum(maximum);
        // Bound after the range is set, so the stepper already has its limits when the binder
        // takes it over. The auto parameter lets print work out the field's type.
        binder->stepper(box, print(field));
        general->addWidget(box, row++, 1);
    };
    const auto text = [&](const char* key, const char* name, std::optional<QString> P::*field) {
        SettingsLayout::label(general, row, QLatin1String(key));
        auto* box = new QLineEdit(widget());
        box->setObjectName(QLatin1String(name));
        binder->lineEdit(box, print(field));
        general->addWidget(box, row++, 1);
    };
    const auto list = [&](const char* key, const char* name, const QStringList& items, int P::*field) {
        SettingsLayout::label(general, row, QLatin1String(key));
        // The label above uses the row first, and row++ here passes that same row to the combo box
        // before counting on.
        binder->comboIndex(SettingsLayout::comboBox(general, row++, name), items, print(field));
    };
    stepper("NvString.Settings.Field.LineWidth", "LineWidthStepper", 1, 3, &P::lineWidth);
    text("NvString.Settings.Field.BackgroundPicture", "BackgroundPictureTextBox", &P::backgroundPicturePath);
    text("NvString.Settings.Field.HeaderPicture", "HeaderPictureTextBox", &P::headerPicturePath);
    text("NvString.Settings.Field.FooterPicture", "FooterPictureTextBox", &P::footerPicturePath);
    list("NvString.Settings.Field.FooterMode", "FooterModeComboBox", viewModel->printFooterModes(),
         &P::footerMode);
    text("NvString.Settings.Field.Title", "TitleTextBox", &P::title);
    text("NvString.Settings.Field.Subtitle", "SubtitleTextBox", &P::subTitle);
    text("NvString.Settings.Field.KpTitle", "KpTitleTextBox", &P::kpTitle);
    list("NvString.Settings.Field.DasaPrintMethod", "DasaPrintMethodComboBox", viewModel->dasaPrintMethods(),
         &P::dasaPrintMethod);
    stepper("NvString.Settings.Field.VimsottariDuration", "VimsottariDurationStepper", 1, 120,
            &P::vimsottariDurationYears);
    stepper("NvString.Settings.Field.YoginiDuration", "YoginiDurationStepper", 1, 36,
            &P::yoginiDurationYears);

    checkSection(
        {{"NvString.Settings.Field.IncludeAddress", "IncludeAddressCheckBox", &P::includeAddress},
         {"NvString.Settings.Field.IncludeKpAddress", "IncludeKpAddressCheckBox", &P::includeKpAddress},
         {"NvString.Settings.Field.ShowVimsottariDasa", "ShowVimsottariDasaCheckBox", &P::showVimsottariDasa},
         {"NvString.Settings.Field.ShowYoginiDasa", "ShowYoginiDasaCheckBox", &P::showYoginiDasa},
         {"NvString.Settings.Field.IncludePreBirthDasaStartDate", "IncludePreBirthDasaStartDateCheckBox",
          &P::includePreBirthDasaStartDate}});

    QVBoxLayout* names =
        SettingsLayout::section(column, QStringLiteral("NvString.Settings.Section.PrintedPlanetNames"));
    // The three widths repeat those in planetPrintNameTemplate and have to change together with
    // them.
    SettingsLayout::listHeading(names, "PlanetPrintNameHeading", {planetColumnWidth, 0, shortNameColumnWidth},
                                {"NvString.Settings.Field.Planet", "NvString.Settings.Field.LongName",
                                 "NvString.Settings.Field.ShortName"});
    // Gets one function for the number of entries and one that builds the row for an index. Both
    // read the view model when called, so they work on the list as it is at that time.
    auto* rows = new SettingsListRows(
        viewModel, [](const HoroscopeSettings& s) { return s.printExport.planetPrintNames.size(); },
        [viewModel](int index, QWidget* owner) { return planetPrintNameTemplate(viewModel, index, owner); },
        widget());
    rows->setObjectName(QStringLiteral("PlanetPrintNameRows"));
    names->addWidget(rows);

    column->addStretch(1);
    // Runs when the footer mode and dasa method lists have their items, which the fitting needs.
    for (QComboBox* box : findChildren<QComboBox*>())
        SettingsLayout::fitPopupToRows(box);
}

} // namespace nv::ui
