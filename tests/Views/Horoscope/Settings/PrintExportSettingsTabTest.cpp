/*
 * Exercises the print and export controls of the settings window: check boxes, bounded steppers,
 * lists stored by position, and the rows of planet names. Edits go through the widgets into the
 * view model's settings, and the tests then look at that working copy, at the stored settings, or
 * at the controls after a reset. Cancel has to leave the stored settings alone, Apply writes them,
 * and the print reset may touch only its own section. Each test starts from a renewed folder, so a
 * special starting state is stored before the window is opened.
 */
#include "SettingsWindowFixture.h"

#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/Settings/SettingsListRows.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

using namespace nv;
using namespace nv::test;

namespace {

// Only direct children count as rows. The tests index the result by planet, so the rows must come
// in the order of the stored names: 0 is Sun, 1 is Moon.
QList<QWidget*> planetRows(const QWidget& window) {
    return child<QWidget>(window, "PlanetPrintNameRows")
        ->findChildren<QWidget*>(QStringLiteral("PlanetPrintNameRow"), Qt::FindDirectChildrenOnly);
}

} // namespace

class PrintExportSettingsTabTest : public QObject {
    Q_OBJECT
    SettingsFolder m_folder;

private slots:
    void initTestCase() { startInEnglishAtNight(); }
    void init() { m_folder.renew(); }

    void freshSettingsShowTheDefaults() {
        auto window = openSettingsWindow();
        // Pairs each check box with its default. Two of the eight start off, so a tab that simply
        // ticked everything would fail.
        const std::pair<const char*, bool> checks[] = {
            {"BlackWhitePrintCheckBox", false},    {"OutlineBoxesCheckBox", true},
            {"PrintAshtakavargaA4CheckBox", true}, {"IncludeAddressCheckBox", true},
            {"IncludeKpAddressCheckBox", true},    {"ShowVimsottariDasaCheckBox", true},
            {"ShowYoginiDasaCheckBox", true},      {"IncludePreBirthDasaStartDateCheckBox", false},
        };
        for (const auto& [name, on] : checks)
            QCOMPARE(child<QCheckBox>(*window, name)->isChecked(), on);
        // Compares the text in the box and not the value, so the width must read "1" without
        // trailing decimals.
        QCOMPARE(child<ui::NumericStepper>(*window, "LineWidthStepper")->textBox()->text(),
                 QStringLiteral("1"));
        QCOMPARE(child<ui::NumericStepper>(*window, "VimsottariDurationStepper")->value(),
                 std::optional<Decimal>(5));
        QCOMPARE(child<ui::NumericStepper>(*window, "YoginiDurationStepper")->value(),
                 std::optional<Decimal>(6));
        QCOMPARE(comboBox(*window, "FooterModeComboBox")->currentText(),
                 QStringLiteral("KP chart and planet positions"));
        QCOMPARE(comboBox(*window, "DasaPrintMethodComboBox")->currentText(),
                 QStringLiteral("Major Dasas from today onward"));
        for (const char* path : {"BackgroundPictureTextBox", "HeaderPictureTextBox", "FooterPictureTextBox"})
            QVERIFY(child<QLineEdit>(*window, path)->text().isEmpty());

        const QList<QWidget*> rows = planetRows(*window);
        // Must come before the loop: a failed QCOMPARE leaves the test, which keeps rows[i] from
        // running past a shorter list.
        QCOMPARE(rows.size(), 9);
        const char* const planets[] = {"Sun",   "Moon",   "Mars", "Mercury", "Jupiter",
                                       "Venus", "Saturn", "Rahu", "Ketu"};
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(rows[i]->findChild<QLabel*>(QStringLiteral("PlanetLabel"))->text(),
                     QLatin1String(planets[i]));
            QCOMPARE(rows[i]->findChild<QLineEdit*>(QStringLiteral("PlanetLongNameTextBox"))->text(),
                     QLatin1String(planets[i]));
            // The default short name is the first two letters of the long one, so Mercury gives
            // "Me" and Mars gives "Ma".
            QCOMPARE(rows[i]->findChild<QLineEdit*>(QStringLiteral("PlanetShortNameTextBox"))->text(),
                     QLatin1String(planets[i]).left(2));
        }
    }

    void typedNumbersStayWithinTheirBounds() {
        auto window = openSettingsWindow();
        // The three entries hit both ends of the ranges: 7 is cut to the upper bound 3, 0 is
        // raised to the lower bound 1, and 200 is cut to 120.
        typeIntoStepper(*window, "LineWidthStepper", QStringLiteral("7"));
        typeIntoStepper(*window, "YoginiDurationStepper", QStringLiteral("0"));
        typeIntoStepper(*window, "VimsottariDurationStepper", QStringLiteral("200"));
        const PrintExportSettings& p = window->viewModel()->settings().printExport;
        QCOMPARE(p.lineWidth, 3.0);
        QCOMPARE(p.yoginiDurationYears, 1);
        QCOMPARE(p.vimsottariDurationYears, 120);
    }

    void pickedListRowsAreStoredByPosition() {
        auto window = openSettingsWindow();
        QComboBox* footer = comboBox(*window, "FooterModeComboBox");
        footer->setCurrentIndex(footer->findText(QStringLiteral("Selected picture")));
        QComboBox* dasa = comboBox(*window, "DasaPrintMethodComboBox");
        dasa->setCurrentIndex(dasa->findText(QStringLiteral("Dasa periods from the first major Dasa")));
        // The settings keep the row position and not the text, so moving a row in either list
        // would change what stored numbers mean.
        QCOMPARE(window->viewModel()->settings().printExport.footerMode, 2);
        QCOMPARE(window->viewModel()->settings().printExport.dasaPrintMethod, 1);
    }

    void anEditedNameReachesTheWorkingCopyOnly() {
        auto window = openSettingsWindow();
        QLineEdit* moon =
            planetRows(*window)[1]->findChild<QLineEdit*>(QStringLiteral("PlanetShortNameTextBox"));
        // Selecting first makes the typed letters replace "Mo"; otherwise they would be added to
        // it.
        moon->selectAll();
        QTest::keyClicks(moon, QStringLiteral("Cn"));
        QCOMPARE(*window->viewModel()->settings().printExport.planetPrintNames[1].shortName,
                 QStringLiteral("Cn"));
        click(*window, "CancelButton");
        // A separate store loads the settings afresh, which shows that the edit lived only in the
        // window's copy and that Cancel did not save it.
        QCOMPARE(*HoroscopeSettingsStore().load().printExport.planetPrintNames[1].shortName,
                 QStringLiteral("Mo"));
    }

    void resetPrintRestoresTheWholePrintSectionOnly() {
        auto window = openSettingsWindow();
        child<QCheckBox>(*window, "OutlineBoxesCheckBox")->click();
        QLineEdit* printText = child<QLineEdit>(*window, "PrintTextColorTextBox");
        printText->selectAll();
        QTest::keyClicks(printText, QStringLiteral("#FF0000"));
        // Twelve slot lists share this object name by default. The check on
        // divisionalPrintSlots[0] below confirms that the lookup returns the first of them.
        comboBox(*window, "DivisionalPrintSlotComboBox")->setCurrentIndex(0);
        // A non-const reference, because the test writes the other sections straight into the
        // working copy without using their controls.
        HoroscopeSettings& s = window->viewModel()->settings();
        QCOMPARE(s.printExport.divisionalPrintSlots[0].chartSelectionValue, 0);
        // Edits in the other sections, made the way their own tabs make them.
        s.calculation.bhavaSystemId = 3;
        s.ayanamsa.kpMethod = 2;
        s.displayCharts.colorsAndFonts.textColor = QStringLiteral("#123456");
        s.locationTime.tathKalaTimeZoneHours = 8;
        s.profileText.footerText = QStringLiteral("Galle Road");

        click(*window, "ResetPrintButton");
        const HoroscopeSettings& reset = window->viewModel()->settings();
        // The click above had turned this box off, so seeing it ticked shows that the reset
        // reached the control as well as the settings.
        QVERIFY(child<QCheckBox>(*window, "OutlineBoxesCheckBox")->isChecked());
        QCOMPARE(printText->text(), QStringLiteral("#000000"));
        QCOMPARE(comboBox(*window, "DivisionalPrintSlotComboBox")->currentText(),
                 QStringLiteral("Drekkana (D-3)"));
        // The stored number is a chart value and not the division: Drekkana (D-3) is 6, while the
        // row picked earlier was 0.
        QCOMPARE(reset.printExport.divisionalPrintSlots[0].chartSelectionValue, 6);
        // From here on the five sections edited by hand must still hold their edits, which proves
        // that the reset replaced the print section alone.
        QCOMPARE(reset.calculation.bhavaSystemId, 3);
        QCOMPARE(reset.ayanamsa.kpMethod, 2);
        QCOMPARE(*reset.displayCharts.colorsAndFonts.textColor, QStringLiteral("#123456"));
        QCOMPARE(reset.locationTime.tathKalaTimeZoneHours, 8);
        QCOMPARE(*reset.profileText.footerText, QStringLiteral("Galle Road"));
        QCOMPARE(
            footerStatus(*window),
            QStringLiteral("Reset the Print & Export tab to modern defaults. Apply to save the change."));
    }

    void anEmptyPlanetListShowsTheHeadingOnly() {
        HoroscopeSettings stored;
        // A cleared list is a legal stored state. It must give no rows, and must not be refilled
        // with defaults on loading.
        stored.printExport.planetPrintNames.clear();
        SettingsFolder::store(stored);
        auto window = openSettingsWindow();
        QVERIFY(planetRows(*window).isEmpty());
        // isHidden() tells whether the heading itself was hidden. isVisible() would also be false
        // whenever its tab is not in front.
        QVERIFY(!child<QWidget>(*window, "PlanetPrintNameHeading")->isHidden());
        click(*window, "ResetPrintButton");
        QCOMPARE(planetRows(*window).size(), 9);
    }

    void aFooterModeOutsideTheListShowsNothingAndIsKept() {
        HoroscopeSettings stored;
        // No list row matches 5, so the box has no selection. That -1 must not be written back, or
        // Apply would lose the stored number.
        stored.printExport.footerMode = 5;
        SettingsFolder::store(stored);
        auto window = openSettingsWindow();
        QCOMPARE(comboBox(*window, "FooterModeComboBox")->currentIndex(), -1);
        click(*window, "ApplyButton");
        // Reads the raw JSON from disk, so the check does not depend on how the settings are
        // loaded. A missing key would read as 0 and fail.
        const QJsonObject saved =
            QJsonDocument::fromJson(SettingsFolder::read(m_folder.settingsPath())).object();
        QCOMPARE(saved[QStringLiteral("PrintExport")][QStringLiteral("FooterMode")].toInt(), 5);
    }
};

NV_TEST_CLASS(PrintExportSettingsTabTest)
#include "PrintExportSettingsTabTest.moc"
