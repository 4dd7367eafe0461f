/*
 * Checks the display and charts page together with the print column of colours and fonts: the
 * defaults, the colours shown under a theme, the upagraha switch, the swatches, the reset and the
 * chart style list. Colour and font widgets are found by a column, "Display" or "Print", a member
 * name and an ending. The theme belongs to the whole program and is set just once at the start, so
 * a test that applies another one must put nv-dark back before the next test runs.
 */
#include "SettingsWindowFixture.h"

#include "Views/Horoscope/Dialogs/Settings/ColorSwatch.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScopeGuard>

using namespace nv;
using namespace nv::test;

namespace {

// Middle parts of widget names: "Display", "TextColor" and "TextBox" together give
// "DisplayTextColorTextBox".
const char* const colourMembers[] = {"TextColor",       "SubPlanetColor", "SpecialColor",
                                     "PlanetLordColor", "PlanetColor",    "LineColor"};
// The boxes for the single bodies, which start unticked although the switch above them,
// ShowUpagrahaCheckBox, starts ticked.
const char* const upagrahaBoxes[] = {"ShowUpagrahaGulikaCheckBox",       "ShowUpagrahaMandiCheckBox",
                                     "ShowUpagrahaKodandaCheckBox",      "ShowUpagrahaYamaghantakaCheckBox",
                                     "ShowUpagrahaArdhapraharaCheckBox", "ShowUpagrahaMrityuCheckBox",
                                     "ShowUpagrahaPariCheckBox",         "ShowUpagrahaKaalaCheckBox"};

// qPrintable points into a temporary that lives until the end of the full expression, which is
// long enough for the lookup but not for keeping the pointer.
QLineEdit* textBox(const QWidget& window, const QString& column, const char* member) {
    return child<QLineEdit>(window, qPrintable(column + QLatin1String(member) + QStringLiteral("TextBox")));
}

// Same naming as textBox with another ending, as in "PrintLineColorSwatch".
ui::ColorSwatch* swatch(const QWidget& window, const QString& column, const char* member) {
    return child<ui::ColorSwatch>(window,
                                  qPrintable(column + QLatin1String(member) + QStringLiteral("Swatch")));
}

// Sends real key presses instead of calling setText, because QLineEdit emits textEdited for user
// input but not for setText. Selecting first makes the new text replace the old.
void type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

bool ticked(const QWidget& window, const char* name) {
    return child<QCheckBox>(window, name)->isChecked();
}

} // namespace

class DisplayChartsSettingsTabTest : public QObject {
    Q_OBJECT
    SettingsFolder m_folder;

private slots:
    void initTestCase() { startInEnglishAtNight(); }
    // Renews the stored settings only; the theme carries over from test to test.
    void init() { m_folder.renew(); }

    void freshSettingsShowTheDefaults() {
        auto window = openSettingsWindow();
        QCOMPARE(comboBox(*window, "DefaultChartStyleComboBox")->currentText(),
                 QStringLiteral("Sun (Irregular)"));
        QVERIFY(!ticked(*window, "BlackWhiteChartBackgroundCheckBox"));
        for (const QString& column : {QStringLiteral("Display"), QStringLiteral("Print")}) {
            QCOMPARE(textBox(*window, column, "FontName")->text(), QStringLiteral("Abhaya Libre"));
            QCOMPARE(textBox(*window, column, "EnglishFontName")->text(), QStringLiteral("Times New Roman"));
            for (const char* member : colourMembers) {
                // The placeholder is compared and not the text, because the text shown in the
                // Display column can depend on the theme.
                QCOMPARE(textBox(*window, column, member)->placeholderText(), QStringLiteral("#RRGGBB"));
                QCOMPARE(swatch(*window, column, member)->width(), 28);
            }
        }
        QVERIFY(ticked(*window, "ShowArudhaPadaCheckBox"));
        QVERIFY(ticked(*window, "ShowUpagrahaCheckBox"));
        QVERIFY(ticked(*window, "ShowLagnaHoraCheckBox"));
        QVERIFY(ticked(*window, "ShowOuterPlanetsCheckBox"));
        QVERIFY(!ticked(*window, "ShowBhavaDetailsMainGridCheckBox"));
        // This page has not been brought to the front, so isHidden is asked here and not
        // isVisible.
        QVERIFY(!child<QWidget>(*window, "UpagrahaBodies")->isHidden());
        for (const char* body : upagrahaBoxes)
            QVERIFY(!ticked(*window, body));
    }

    // The inks are read from the theme manager, so the rows stay right when a theme's palette
    // changes. The two columns are expected to differ: Display shows the colour charts are drawn
    // in, Print shows what is stored.
    void screenColoursReadTheInkTheChartsAreDrawnIn_data() {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("print");
        const QString darkInk = ui::UiThemeManager::getChartDefaults(QStringLiteral("nv-dark")).textColor;
        const QString lightInk = ui::UiThemeManager::getChartDefaults(QStringLiteral("nv-light")).textColor;
        QTest::newRow("the default black is the dark theme's light ink") << "nv-dark"
                                                                         << "#000000" << darkInk << "#000000";
        QTest::newRow("the default black is the day theme's ink") << "nv-light"
                                                                  << "#000000" << lightInk << "#000000";
        // Stored light ink under the dark theme: Display turns it into the dark theme's ink
        // because it is a theme's default and not the user's choice, while Print still shows the
        // light ink.
        QTest::newRow("another theme's ink follows this theme")
            << "nv-dark" << lightInk << darkInk << lightInk;
        // "#123456" is neither the default black nor one of the inks above, so both columns show
        // it unchanged.
        QTest::newRow("a colour of the user's own is shown as it is") << "nv-dark"
                                                                      << "#123456"
                                                                      << "#123456"
                                                                      << "#123456";
    }
    void screenColoursReadTheInkTheChartsAreDrawnIn() {
        QFETCH(QString, theme);
        QFETCH(QString, stored);
        QFETCH(QString, display);
        QFETCH(QString, print);
        // The theme is applied before the window opens, so the window works out its colours under
        // the row's theme.
        ui::UiThemeManager::apply(qApp, theme, 1.0);
        // A failing QCOMPARE returns from the test at once, and the guard still brings nv-dark
        // back. It is declared before the window, so the window is destroyed first and does not
        // see this change.
        const auto back =
            qScopeGuard([] { ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0); });
        HoroscopeSettings settings;
        settings.displayCharts.colorsAndFonts.textColor = stored;
        settings.printExport.colorsAndFonts.textColor = stored;
        SettingsFolder::store(settings);
        auto window = openSettingsWindow();
        QCOMPARE(textBox(*window, QStringLiteral("Display"), "TextColor")->text(), display);
        QCOMPARE(swatch(*window, QStringLiteral("Display"), "TextColor")->brush().color(), QColor(display));
        QCOMPARE(textBox(*window, QStringLiteral("Print"), "TextColor")->text(), print);
        // Shown, not written: the stored colour keeps following the theme until the user types one.
        QCOMPARE(window->viewModel()->settings().displayCharts.colorsAndFonts.textColor,
                 std::optional(stored));
    }

    void theUpagrahaSwitchHidesTheBodiesAndKeepsTheirTicks() {
        auto window = openSettingsWindow();
        // isVisible needs the page itself to be in front, so the tab is switched before the bodies
        // are checked.
        showTab(*window, "ResetDisplayButton");
        // Two of the bodies start unticked and are ticked here; they are what must come back after
        // the switch is turned off and on.
        child<QCheckBox>(*window, "ShowUpagrahaMandiCheckBox")->click();
        child<QCheckBox>(*window, "ShowUpagrahaKaalaCheckBox")->click();
        auto* bodies = child<QWidget>(*window, "UpagrahaBodies");
        QVERIFY(bodies->isVisible());
        child<QCheckBox>(*window, "ShowUpagrahaCheckBox")->click();
        QVERIFY(bodies->isHidden());
        QVERIFY(!window->viewModel()->settings().displayCharts.showUpagraha);
        child<QCheckBox>(*window, "ShowUpagrahaCheckBox")->click();
        QVERIFY(bodies->isVisible());
        // The boxes were hidden, not reset: Mandi and Kaala are still ticked, and Pari, which was
        // not touched, has not been ticked along with them.
        QVERIFY(ticked(*window, "ShowUpagrahaMandiCheckBox"));
        QVERIFY(ticked(*window, "ShowUpagrahaKaalaCheckBox"));
        QVERIFY(!ticked(*window, "ShowUpagrahaPariCheckBox"));
        const DisplayChartSettings& d = window->viewModel()->settings().displayCharts;
        QVERIFY(d.showUpagrahaMandi && d.showUpagrahaKaala && !d.showUpagrahaGulika);
    }

    // The bodies must follow the stored switch on opening, with no click to bring the change
    // about.
    void aStoredSwitchOffHidesTheBodiesWhenOpened() {
        HoroscopeSettings stored;
        stored.displayCharts.showUpagraha = false;
        SettingsFolder::store(stored);
        auto window = openSettingsWindow();
        QVERIFY(child<QWidget>(*window, "UpagrahaBodies")->isHidden());
    }

    // Follows one good and one bad colour from the keys to the setting and the swatch. The setting
    // keeps the text exactly as typed, even when it names no colour.
    void theSwatchFollowsTheTypedText() {
        auto window = openSettingsWindow();
        showTab(*window, "ResetDisplayButton");
        QLineEdit* special = textBox(*window, QStringLiteral("Display"), "SpecialColor");
        ui::ColorSwatch* specialSwatch = swatch(*window, QStringLiteral("Display"), "SpecialColor");
        type(special, QStringLiteral("#14602F"));
        QCOMPARE(*window->viewModel()->settings().displayCharts.colorsAndFonts.specialColor,
                 QStringLiteral("#14602F"));
        // Takes a picture of the swatch and reads its middle pixel, which proves the colour is
        // painted and not merely set as the brush. QColor::name writes lower case, hence "#14602f"
        // here and "#14602F" above.
        const QImage picture = specialSwatch->grab().toImage();
        QCOMPARE(picture.pixelColor(picture.rect().center()).name(), QStringLiteral("#14602f"));

        QLineEdit* printLine = textBox(*window, QStringLiteral("Print"), "LineColor");
        type(printLine, QStringLiteral("nope"));
        // Text that is no colour gives a fully transparent brush, so the swatch does not go on
        // showing the previous colour.
        QCOMPARE(swatch(*window, QStringLiteral("Print"), "LineColor")->brush().color().alpha(), 0);
        QCOMPARE(*window->viewModel()->settings().printExport.colorsAndFonts.lineColor,
                 QStringLiteral("nope"));
        QCOMPARE(printLine->text(), QStringLiteral("nope"));
    }

    // Changes things in both columns, resets, and expects the Display side to return to its
    // defaults with the colours of the theme in use, while the Print side keeps what was typed.
    void resetDisplayTakesTheThemeColoursAndLeavesThePrintColumn() {
        // Applied before opening and kept until after the click, because the reset takes its
        // colours from the theme current at that moment.
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0);
        auto window = openSettingsWindow();
        comboBox(*window, "DefaultChartStyleComboBox")->setCurrentIndex(2);
        // The box is ticked by default, so this unticks it and gives the reset something to undo.
        child<QCheckBox>(*window, "ShowArudhaPadaCheckBox")->click();
        type(textBox(*window, QStringLiteral("Display"), "FontName"), QStringLiteral("Noto Serif"));
        type(textBox(*window, QStringLiteral("Print"), "TextColor"), QStringLiteral("#ABCDEF"));
        type(textBox(*window, QStringLiteral("Print"), "FontName"), QStringLiteral("Noto Sans"));
        click(*window, "ResetDisplayButton");
        // Put back before the first comparison, so a failure below cannot leave nv-light to later
        // tests. The boxes are expected to keep the light colours that the reset wrote.
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);

        // With nv-light, text, planets and lines share the ink "#1B1B1F"; the other three members
        // have colours of their own.
        const std::pair<const char*, const char*> display[] = {
            {"TextColor", "#1B1B1F"},      {"PlanetColor", "#1B1B1F"},  {"LineColor", "#1B1B1F"},
            {"SubPlanetColor", "#4A4A54"}, {"SpecialColor", "#14602F"}, {"PlanetLordColor", "#0B4F8A"},
        };
        for (const auto& [member, colour] : display)
            QCOMPARE(textBox(*window, QStringLiteral("Display"), member)->text(), QLatin1String(colour));
        QCOMPARE(textBox(*window, QStringLiteral("Display"), "FontName")->text(),
                 QStringLiteral("Abhaya Libre"));
        // Both print values were typed before the reset and must still be there.
        QCOMPARE(textBox(*window, QStringLiteral("Print"), "TextColor")->text(), QStringLiteral("#ABCDEF"));
        QCOMPARE(textBox(*window, QStringLiteral("Print"), "FontName")->text(), QStringLiteral("Noto Sans"));
        QCOMPARE(comboBox(*window, "DefaultChartStyleComboBox")->currentText(),
                 QStringLiteral("Sun (Irregular)"));
        QVERIFY(ticked(*window, "ShowArudhaPadaCheckBox"));
        QCOMPARE(
            footerStatus(*window),
            QStringLiteral("Reset the Display & Charts tab to modern defaults. Apply to save the change."));
    }

    void pickedChartStylesAreStoredByPosition_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("stored");
        QTest::newRow("Bringu") << "Bringu chart" << 3;
        QTest::newRow("Sun (Irregular)") << "Sun (Irregular)" << 0;
    }
    void pickedChartStylesAreStoredByPosition() {
        QFETCH(QString, style);
        QFETCH(int, stored);
        HoroscopeSettings saved;
        // Starts from 1, so both rows are real changes, 1 to 3 and 1 to 0. From the default,
        // picking "Sun (Irregular)" would store 0 without proving anything.
        saved.displayCharts.defaultChartStyle = 1;
        SettingsFolder::store(saved);
        auto window = openSettingsWindow();
        QComboBox* styles = comboBox(*window, "DefaultChartStyleComboBox");
        styles->setCurrentIndex(styles->findText(style));
        QCOMPARE(window->viewModel()->settings().displayCharts.defaultChartStyle, stored);
    }
};

NV_TEST_CLASS(DisplayChartsSettingsTabTest)
#include "DisplayChartsSettingsTabTest.moc"
