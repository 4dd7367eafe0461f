/*
 * Checks how the calculations page turns list rows, ticks and typed text into stored settings and
 * back. The lists do not all work alike: the Bhava list stores its row position, the Yogini list
 * stores codes that differ from its rows, and the year length is read from text in an editable
 * list. Tests write settings to the renewed folder before the window opens, act on the widgets,
 * then read the view model, which holds edits before anything is saved.
 */
#include "SettingsWindowFixture.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace nv;
using namespace nv::test;

class CalculationsSettingsTabTest : public QObject {
    Q_OBJECT
    SettingsFolder m_folder;

private slots:
    void initTestCase() { startInEnglishAtNight(); }
    void init() { m_folder.renew(); }

    void freshSettingsShowTheDefaults() {
        auto window = openSettingsWindow();
        // Widget name and the English text it must show. The texts depend on the language set in
        // initTestCase.
        const std::pair<const char*, const char*> lists[] = {
            {"DasaYearLengthComboBox", "365.2425"},
            {"YoginiDasaGrahaComboBox", "Janma Tara - Moon"},
            {"GrahaDrushtiMethodComboBox", "By rashi/sign"},
            {"GrahaYogaMethodComboBox", "Same rashi/sign"},
            {"DhivamanaMethodComboBox", "Without day and night duration"},
            {"SpecialAvasthaMethodComboBox", "Use traversed Navamsa count (Indian method)"},
            {"RahuKetuModeComboBox", "Mean Rahu/Ketu"},
            {"PlanetPositionModeComboBox", "Apparent planet positions"},
            {"BhavaSystemComboBox", "Porphyrius (Sripathi)"},
            {"ArudhaLordTypeComboBox", "Scorpio: Mars, Aquarius: Saturn"},
            {"KpSignificatorAspectRuleComboBox", "Legacy (VB6): planet's KP house vs house sign"},
            {"ArudhaExceptionComboBox", "When Arudha is 1st or 7th, count 10"},
            {"MandiMethodComboBox", "Middle of Saturn's part (VB6)"},
            {"KalaUpagrahaTimingComboBox", "Middle of the part (VB6)"},
        };
        // QCOMPARE leaves the test at the first mismatch, so lists further down the table go
        // unchecked in that run.
        for (const auto& [name, text] : lists)
            QCOMPARE(comboBox(*window, name)->currentText(), QString::fromUtf8(text));
        const std::pair<const char*, bool> checks[] = {
            {"DasaBalanceByCalendarDateCheckBox", true}, {"UseNutationCheckBox", true},
            {"TimeZoneCorrectionCheckBox", true},        {"StartHousesFromMidpointCheckBox", true},
            {"KpHouseLordByMidpointCheckBox", false},
        };
        for (const auto& [name, ticked] : checks)
            QCOMPARE(child<QCheckBox>(*window, name)->isChecked(), ticked);
    }

    // The stored number is a code, not a row: -2, 7 and 13 each have a text of their own, while 0
    // and 15 both show "Janma Tara - Moon".
    void storedYoginiCodes_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("-2") << -2 << "Vipath Tara - Mercury";
        QTest::newRow("7") << 7 << "Saturn";
        QTest::newRow("13") << 13 << "Pratyari Tara - Venus";
        QTest::newRow("0") << 0 << "Janma Tara - Moon";
        QTest::newRow("15") << 15 << "Janma Tara - Moon";
    }
    void storedYoginiCodes() {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        HoroscopeSettings s;
        s.calculation.yoginiDasaGrahaIndex = stored;
        SettingsFolder::store(s);
        auto window = openSettingsWindow();
        QCOMPARE(comboBox(*window, "YoginiDasaGrahaComboBox")->currentText(), shown);
        // Opening the window must not write the code back from the row shown. With 15 stored the
        // list reads as it does for 0, yet 15 has to remain.
        QCOMPARE(window->viewModel()->settings().calculation.yoginiDasaGrahaIndex, stored);
    }

    void pickedYoginiRows_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<int>("stored");
        QTest::newRow("Lagna") << "Lagna" << 1;
        QTest::newRow("Prana Pada") << "Prana Pada" << 18;
    }
    // The opposite direction: picking a row writes its code, so "Lagna" stores 1 and "Prana Pada"
    // stores 18.
    void pickedYoginiRows() {
        QFETCH(QString, picked);
        QFETCH(int, stored);
        auto window = openSettingsWindow();
        QComboBox* box = comboBox(*window, "YoginiDasaGrahaComboBox");
        // findText gives -1 for a text that is not in the list, and that would clear the choice
        // instead of picking a row.
        box->setCurrentIndex(box->findText(picked));
        QCOMPARE(window->viewModel()->settings().calculation.yoginiDasaGrahaIndex, stored);
    }

    // The year length is taken while typing, with no Return or loss of focus needed. Text that is
    // not a number stays in the box but leaves the last good number stored.
    void typedYearLength() {
        auto window = openSettingsWindow();
        QLineEdit* edit = comboBox(*window, "DasaYearLengthComboBox")->lineEdit();
        // The first key replaces the selected text; without this the digits would be added to the
        // default "365.2425".
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("365.25"));
        QCOMPARE(window->viewModel()->settings().calculation.dasaYearLength, 365.25);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QCOMPARE(edit->text(), QStringLiteral("abc"));
        // "abc" has replaced the text, but the setting still holds 365.25 from before.
        QCOMPARE(window->viewModel()->settings().calculation.dasaYearLength, 365.25);
        QComboBox* box = comboBox(*window, "DasaYearLengthComboBox");
        // Picking a row must also work after unreadable text; row 0 stores 360.
        box->setCurrentIndex(0);
        QCOMPARE(window->viewModel()->settings().calculation.dasaYearLength, 360.0);
    }

    void aListWritesItsRowAndLeavesAnUnknownNumberStored() {
        HoroscopeSettings s;
        s.calculation.mandiMethod = 5;
        SettingsFolder::store(s);
        auto window = openSettingsWindow();
        // No row stands for 5, so the list shows no choice. The number itself must stay, or
        // opening the window would change a setting the user never touched.
        QCOMPARE(comboBox(*window, "MandiMethodComboBox")->currentIndex(), -1);
        QCOMPARE(window->viewModel()->settings().calculation.mandiMethod, 5);
        comboBox(*window, "BhavaSystemComboBox")->setCurrentIndex(12);
        // The box is unticked by default, so one click sets useMidKP.
        child<QCheckBox>(*window, "KpHouseLordByMidpointCheckBox")->click();
        QCOMPARE(window->viewModel()->settings().calculation.bhavaSystemId, 12);
        QVERIFY(window->viewModel()->settings().calculation.useMidKP);
    }

    // The list ends on row 0 in both cases, but the stored code depends on where it stood. Going
    // from row 10 to 0 is a change and leaves 2; going from 0 to 0 is none and leaves 0.
    void resetCalculations_data() {
        QTest::addColumn<int>("shownRow");
        QTest::addColumn<int>("storedAfter");
        QTest::newRow("another row was shown") << 10 << 2;
        QTest::newRow("row 0 was shown") << 0 << 0;
    }
    void resetCalculations() {
        QFETCH(int, shownRow);
        QFETCH(int, storedAfter);
        HoroscopeSettings s;
        // These two are set away from what the reset would give: the first must go from 0 to 1,
        // while the ayanamsa method belongs to another page and must stay 3.
        s.calculation.lithaDinaThithiMethod = 0;
        s.ayanamsa.standardMethod = 3;
        SettingsFolder::store(s);
        auto window = openSettingsWindow();
        // QComboBox sends no change signal when the index stays the same, so with row 0 this line
        // writes nothing.
        comboBox(*window, "YoginiDasaGrahaComboBox")->setCurrentIndex(shownRow);
        comboBox(*window, "RahuKetuModeComboBox")->setCurrentIndex(1);
        click(*window, "ResetCalculationsButton");
        const CalculationSettings& c = window->viewModel()->settings().calculation;
        QCOMPARE(c.yoginiDasaGrahaIndex, storedAfter);
        QCOMPARE(c.lithaDinaThithiMethod, 1);
        QCOMPARE(c.rahuKetuMode, 0);
        QCOMPARE(comboBox(*window, "RahuKetuModeComboBox")->currentIndex(), 0);
        QCOMPARE(comboBox(*window, "YoginiDasaGrahaComboBox")->currentIndex(), 0);
        QCOMPARE(window->viewModel()->settings().ayanamsa.standardMethod, 3);
        QCOMPARE(footerStatus(*window),
                 QStringLiteral("Reset the Calculations tab to modern defaults. Apply to save the change."));
    }
};

NV_TEST_CLASS(CalculationsSettingsTabTest)
#include "CalculationsSettingsTabTest.moc"
