/*
 * Checks the model behind the horoscope settings page, which edits a working copy taken from the
 * store when the model is built. Resets, imports and direct edits alter that copy alone; apply()
 * saves it, then announces it together with a calculation request, and reload() goes back to what
 * is stored. The tests therefore store settings first, build the model second, and compare the
 * working copy, the file on disk and the status text. The settings folder, theme, language and
 * current chart are shared state, so the fixture renews or resets what a test may have changed.
 */
#include "NvTest.h"
#include "SettingsFolder.h"
#include "SettingsMessages.h"

#include "Core/Serialization/CoreJsonContext.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Settings/HoroscopeSettingsRuntime.h"
#include "Services/Settings/SettingsFileError.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/HoroscopeSettingsViewModel.h"

#include <QApplication>
#include <QFileInfo>

using namespace nv;
using nv::ui::HoroscopeSettingsViewModel;

namespace {

// Turns settings into their serialized bytes so that two complete objects can be compared in one
// QCOMPARE. A field the encoder leaves out would not take part in such a comparison.
QByteArray encoded(const HoroscopeSettings& settings) {
    return CoreJsonContext::encode(settings);
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function and each data row, also when a
// check fails. That is what lets the tests share m_folder and still start without the settings
// another one stored.
class HoroscopeSettingsViewModelTest : public QObject {
    Q_OBJECT
    test::SettingsFolder m_folder;

private slots:
    // The expected status texts and list entries are English literals, and the display reset reads
    // its colours from the active theme, so both are fixed once for the run. A test that switches
    // the theme has to switch it back.
    void initTestCase() {
        LocalizationService::apply(QStringLiteral("en"));
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }
    void init() { m_folder.renew(); }
    // The current chart is static state of CalculationBoundary. Left in place by the test that
    // sets one, it would make apply() in a later test recalculate that chart instead of asking for
    // the settings place.
    void cleanup() { CalculationBoundary::reset(); }

    // Runs on a freshly renewed folder, so the values expected here are the defaults. Row 0 is the
    // picker row for an unset Yogini code, and the list sizes fix the range of rows the page can
    // offer.
    void aNewModelShowsTheStoredSettings() {
        HoroscopeSettingsViewModel vm;
        QCOMPARE(vm.selectedDasaYearLength(), QStringLiteral("365.2425"));
        QCOMPARE(vm.selectedYoginiDasaGrahaIndex(), 0);
        // Row 0 stands for the stored 0 as well; the code is not rewritten as 2.
        QCOMPARE(vm.settings().calculation.yoginiDasaGrahaIndex, 0);
        QCOMPARE(vm.settingsTransferStatus(), QStringLiteral("Stored at ") + m_folder.settingsPath());
        QCOMPARE(vm.ayanamsaMethods().size(), 10);
        QCOMPARE(vm.yoginiDasaGrahas().size(), 17);
        QCOMPARE(vm.bhavaSystems().at(2), QStringLiteral("Porphyrius (Sripathi)"));
        QCOMPARE(vm.divisionalPrintSelectionOptions().size(), 34);
        // Building the model only reads: the status already names the settings path, but no file
        // has been created there.
        QVERIFY(!QFileInfo::exists(m_folder.settingsPath()));
    }

    // The number is rounded together with its text. 365.25636 becomes 365.2564 in the working copy
    // as soon as the model is built, so a later Apply saves the rounded value and the further
    // decimals are gone.
    void theYearLengthShowsFourDecimalsAndKeepsThem() {
        HoroscopeSettings stored;
        stored.calculation.dasaYearLength = 365.25636;
        // Storing has to come before the model is built, because the constructor is where the
        // stored values are taken over.
        test::SettingsFolder::store(stored);
        HoroscopeSettingsViewModel vm;
        QCOMPARE(vm.selectedDasaYearLength(), QStringLiteral("365.2564"));
        QCOMPARE(vm.settings().calculation.dasaYearLength, 365.2564);
    }

    // Parsing tolerates surrounding blanks, a plus sign and an exponent, so " +3.6525e2 " gives
    // 365.25. Text that yields no number leaves the previous one, here the default 365.2425.
    void typedYearLengths_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("a number") << "360" << 360.0;
        QTest::newRow("blanks, sign and exponent") << " +3.6525e2 " << 365.25;
        QTest::newRow("letters keep the number") << "abc" << 365.2425;
        QTest::newRow("an empty box keeps the number") << "" << 365.2425;
    }
    void typedYearLengths() {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        HoroscopeSettingsViewModel vm;
        vm.setSelectedDasaYearLength(typed);
        // The box keeps exactly what was typed, even when it could not be read. Text and number
        // may then differ: "abc" stays visible while 365.2425 remains in the settings.
        QCOMPARE(vm.selectedDasaYearLength(), typed);
        QCOMPARE(vm.settings().calculation.dasaYearLength, stored);
    }

    // Row numbers and stored codes follow different orders: row 4 stores 13, while the next row
    // stores 1. Inserting or moving a picker row therefore needs the row-to-code mapping changed
    // with it, or saved settings would point at another entry.
    void aPickedYoginiRowStoresItsCode_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("code");
        QTest::newRow("Pratyari Tara - Venus") << 4 << 13;
        QTest::newRow("Lagna") << 5 << 1;
        QTest::newRow("Saturn") << 10 << 7;
        QTest::newRow("Prana Pada") << 16 << 18;
    }
    void aPickedYoginiRowStoresItsCode() {
        QFETCH(int, row);
        QFETCH(int, code);
        HoroscopeSettingsViewModel vm;
        vm.setSelectedYoginiDasaGrahaIndex(row);
        QCOMPARE(vm.settings().calculation.yoginiDasaGrahaIndex, code);
    }

    // With no current chart, apply() builds the request from the place in the settings. No place
    // is set here, so the default one appears: longitude 79.8667 is 79 degrees 52 minutes, and the
    // zone is 5.5 hours.
    void applyWithoutAChartAsksForTheSettingsPlaceNow() {
        // The recorder must exist before apply() runs, since the messages are sent during that
        // call.
        test::SettingsMessages messages;
        HoroscopeSettingsViewModel vm;
        // The default system is 2, so choosing 0 shows that the edited copy reached the messages;
        // the summary must then name Placidus.
        vm.settings().calculation.bhavaSystemId = 0;
        QCOMPARE(vm.apply(), std::nullopt);

        // The order matters to receivers: the new settings are announced before the calculation is
        // requested, so a listener can have them in place when the request arrives.
        QCOMPARE(messages.order, (QStringList{"changed", "summary", "calculate"}));
        const TathKalaCalculationRequest& request = *messages.calculate->request;
        QCOMPARE(double(request.temporaryLatitude), 6.9);
        QCOMPARE(double(request.temporaryLongitude), 79.86666666666666);
        QCOMPARE(double(request.timeZoneDifference), 5.5);
        QCOMPARE(request.sunriseFlags, 0);
        QVERIFY(!request.isNatal);
        QVERIFY(!messages.calculate->metadata);
        // Both messages must describe the same calculation, otherwise a view refreshing from the
        // settings message could show a different moment or place than the calculated chart.
        QCOMPARE(messages.changed->refreshRequest, request);
        QCOMPARE(messages.changed->settings->calculation.bhavaSystemId, 0);
        QCOMPARE(messages.summary,
                 HoroscopeSettingsRuntime::buildRuntimeSummary(*messages.changed->settings));
        QVERIFY(messages.summary.contains(QStringLiteral("Placidus")));
        QCOMPARE(vm.settingsTransferStatus(),
                 QStringLiteral("Applied and saved to ") + m_folder.settingsPath());
        // A newly made store has to return the applied values, which shows that they left the view
        // model.
        QCOMPARE(encoded(HoroscopeSettingsStore().load()), encoded(vm.settings()));
        QVERIFY(QFileInfo::exists(m_folder.settingsPath()));
    }

    // A chart on screen keeps its own moment, place, zone and natal mark when settings are
    // applied. Only the sunrise flags are taken anew from the settings, which is why the expected
    // request is a copy of the old one with that single field changed.
    void applyWithAChartRecalculatesThatChart() {
        TathKalaCalculationRequest onScreen;
        onScreen.targetDateTime = DateTime::fromDateAndTime(QDate(1990, 5, 20), QTime(10, 15));
        onScreen.temporaryLatitude = 7.29;
        onScreen.temporaryLongitude = 80.63;
        onScreen.timeZoneDifference = 5.5;
        onScreen.isNatal = true;
        HoroscopeFileMetadata person = CalculationBoundary::defaultMetadata();
        person.userName = QStringLiteral("Kamala");
        const auto metadata = std::make_shared<const HoroscopeFileMetadata>(person);
        CalculationBoundary::setCurrentChart(std::make_shared<const TathKalaCalculationRequest>(onScreen),
                                             metadata, std::make_shared<const TathKalaCalculationResult>());

        test::SettingsMessages messages;
        HoroscopeSettingsViewModel vm;
        vm.settings().locationTime.sunriseDefinitionIndex = 3;
        QCOMPARE(vm.apply(), std::nullopt);

        QCOMPARE(messages.order, (QStringList{"changed", "summary", "calculate"}));
        TathKalaCalculationRequest expected = onScreen;
        expected.sunriseFlags = HoroscopeSettingsRuntime::getSunriseFlags(3);
        // Guards the comparison that follows. Flags of 0 are what the default definition gives in
        // the test without a chart, so a 0 here could not show that definition 3 was used.
        QVERIFY(expected.sunriseFlags != 0);
        QCOMPARE(*messages.calculate->request, expected);
        // Compares the shared pointers, so the request must pass on the very metadata object held
        // for the chart and not an equal copy.
        QCOMPARE(messages.calculate->metadata, metadata);
    }

    // apply() returns an empty optional on success and a message when saving fails. A failed save
    // does not stop the announcements, and the status keeps its former text so that it never
    // claims a save that did not happen.
    void applyThatCannotWriteStillAnnouncesTheSettings() {
        m_folder.blockSettingsFolder();
        test::SettingsMessages messages;
        HoroscopeSettingsViewModel vm;
        const QString before = vm.settingsTransferStatus();
        vm.settings().calculation.rahuKetuMode = 1;
        const std::optional<QString> error = vm.apply();
        QVERIFY(error && !error->isEmpty());
        QCOMPARE(messages.order, (QStringList{"changed", "summary", "calculate"}));
        // The settings are in force for this run all the same.
        QCOMPARE(HoroscopeSettingsStore().load().calculation.rahuKetuMode, 1);
        QCOMPARE(vm.settingsTransferStatus(), before);
    }

    void resetAllKeepsTheProfileTexts() {
        HoroscopeSettingsViewModel vm;
        ProfileTextSettings& texts = vm.settings().profileText;
        texts.addressLine1 = QStringLiteral("a1");
        texts.addressLine2 = QStringLiteral("a2");
        texts.addressLine3 = QStringLiteral("a3");
        texts.addressLine4 = QStringLiteral("a4");
        texts.addressLine5 = std::nullopt;
        texts.headerLine1 = QStringLiteral("h1");
        texts.headerLine2 = QStringLiteral("h2");
        texts.footerText = QStringLiteral("f");
        // Encoded before the reset because texts refers into the working copy; reading it
        // afterwards would only compare the result with itself.
        const QByteArray profile = CoreJsonContext::encode(texts);
        vm.settings().locationTime.placeName = QStringLiteral("Kandy");
        vm.settings().locationTime.tathKalaLatitudeDegrees = 7;
        vm.settings().calculation.bhavaSystemId = 5;

        vm.resetAll();
        QCOMPARE(CoreJsonContext::encode(vm.settings().profileText), profile);
        QCOMPARE(CoreJsonContext::encode(vm.settings().locationTime),
                 CoreJsonContext::encode(LocationTimeSettings{}));
        QCOMPARE(vm.settings().calculation.bhavaSystemId, 2);
        QCOMPARE(vm.settingsTransferStatus(),
                 QStringLiteral("All settings were reset to their defaults (not saved until Apply)."));
    }

    // The default Yogini choice is row 0, and a row's code is written only when the shown row
    // changes. Code 7 is shown as row 10, so moving to row 0 writes 2. Code 15 is already shown as
    // row 0, so no row change occurs and the plain default 0 remains.
    void resetCalculationWritesTheYoginiCodeOnlyWhenTheRowChanges_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("afterReset");
        QTest::newRow("another row was shown") << 7 << 2;
        QTest::newRow("row 0 was shown") << 15 << 0;
    }
    void resetCalculationWritesTheYoginiCodeOnlyWhenTheRowChanges() {
        QFETCH(int, stored);
        QFETCH(int, afterReset);
        HoroscopeSettings s;
        s.calculation.yoginiDasaGrahaIndex = stored;
        s.calculation.lithaDinaThithiMethod = 0;
        s.ayanamsa.standardMethod = 7;
        test::SettingsFolder::store(s);
        HoroscopeSettingsViewModel vm;
        // Loading leaves the stored code as it is, even for 15, which the picker can only show as
        // row 0.
        QCOMPARE(vm.settings().calculation.yoginiDasaGrahaIndex, stored);
        vm.resetCalculation();
        QCOMPARE(vm.settings().calculation.yoginiDasaGrahaIndex, afterReset);
        QCOMPARE(vm.selectedYoginiDasaGrahaIndex(), 0);
        QCOMPARE(vm.settings().calculation.lithaDinaThithiMethod, 1);
        // The ayanamsa is a section of its own, so a calculation reset must leave the chosen
        // method 7 alone.
        QCOMPARE(vm.settings().ayanamsa.standardMethod, 7);
    }

    // The reset copies the colours of the theme active at that moment into the screen settings.
    // The print section has its own colour set, and its custom #123456 must survive.
    void resetDisplayTakesTheThemeColoursAndKeepsThePrintColours() {
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-light"));
        HoroscopeSettingsViewModel vm;
        vm.settings().printExport.colorsAndFonts.textColor = QStringLiteral("#123456");
        vm.settings().displayCharts.showOuterPlanets = false;
        vm.resetDisplay();
        // Switched back before the first comparison: a failing QCOMPARE leaves the function at
        // once, and the light theme would then stay active for the following tests.
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"));
        const ColorFontSettings& screen = vm.settings().displayCharts.colorsAndFonts;
        QCOMPARE(screen.textColor, std::optional<QString>("#1B1B1F"));
        QCOMPARE(screen.lineColor, std::optional<QString>("#1B1B1F"));
        QCOMPARE(screen.planetLordColor, std::optional<QString>("#0B4F8A"));
        QVERIFY(vm.settings().displayCharts.showOuterPlanets);
        QCOMPARE(vm.settings().printExport.colorsAndFonts.textColor, std::optional<QString>("#123456"));
    }

    // Members missing from an imported file take their defaults, not the values stored before. The
    // stored system 9 differs from the default 2, so a merge with the old settings would be
    // noticed.
    void importOfAnEmptyObjectGivesTheDefaults() {
        const QString path = m_folder.file(QStringLiteral("empty.json"));
        QVERIFY(test::SettingsFolder::write(path, "{}"));
        HoroscopeSettings stored;
        stored.calculation.bhavaSystemId = 9;
        test::SettingsFolder::store(stored);
        HoroscopeSettingsViewModel vm;
        vm.import(path);
        QCOMPARE(encoded(vm.settings()), encoded(HoroscopeSettings{}));
        QCOMPARE(vm.settingsTransferStatus(),
                 QStringLiteral("Imported settings from %1. Review and click Apply to use them.").arg(path));
    }

    // The two rows fail at different stages. The text "null" is valid JSON but holds no settings
    // object, which is reported as SettingsFileError; "{ nope" cannot be parsed and surfaces as
    // another standard exception.
    void aFailedImportChangesNothing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("settingsFileError");
        QTest::newRow("null") << QByteArray("null") << true;
        QTest::newRow("not JSON") << QByteArray("{ nope") << false;
    }
    void aFailedImportChangesNothing() {
        QFETCH(QByteArray, content);
        QFETCH(bool, settingsFileError);
        const QString path = m_folder.file(QStringLiteral("bad.json"));
        QVERIFY(test::SettingsFolder::write(path, content));
        HoroscopeSettingsViewModel vm;
        // An edit not yet applied, there to show that a failed import leaves the working copy
        // untouched and does not reload or reset it.
        vm.settings().calculation.mandiMethod = 1;
        const QString status = vm.settingsTransferStatus();
        // Becomes true only if the expected kind of exception arrives. Each handler assigns the
        // flag according to the data row, so the wrong kind, or none at all, leaves it false.
        bool threw = false;
        try {
            vm.import(path);
        } catch (const SettingsFileError& error) {
            threw = settingsFileError;
            QCOMPARE(
                error.message(),
                QStringLiteral("The file '%1' does not contain valid Horoscope settings JSON.").arg(path));
        } catch (const std::exception&) {
            threw = !settingsFileError;
        }
        QVERIFY(threw);
        QCOMPARE(vm.settings().calculation.mandiMethod, 1);
        QCOMPARE(vm.settingsTransferStatus(), status);
    }

    // Export writes the working copy to the chosen path without making it current: the exported
    // file holds 1, while the store still returns 0 and no settings file appears.
    void exportWritesTheUnappliedEditsOnly() {
        HoroscopeSettingsViewModel vm;
        vm.settings().calculation.kalaUpagrahaTiming = 1;
        const QString path = m_folder.file(QStringLiteral("out/exported.json"));
        QCOMPARE(vm.exportTo(path), std::nullopt);
        QCOMPARE(HoroscopeSettingsStore::loadFromPath(path)->calculation.kalaUpagrahaTiming, 1);
        QCOMPARE(HoroscopeSettingsStore().load().calculation.kalaUpagrahaTiming, 0);
        QVERIFY(!QFileInfo::exists(m_folder.settingsPath()));
        QCOMPARE(vm.settingsTransferStatus(), QStringLiteral("Exported current settings to ") + path);

        // A directory already bearing the target name makes the write fail. The error is returned,
        // and the status goes on naming the last export that succeeded.
        const QString blocked = m_folder.file(QStringLiteral("dir.json"));
        QDir().mkpath(blocked);
        QVERIFY(vm.exportTo(blocked).has_value());
        QCOMPARE(vm.settingsTransferStatus(), QStringLiteral("Exported current settings to ") + path);
    }

    // Runs the resets, an import and a reload one after another and compares the file byte for
    // byte, so even a rewrite with equal values in another format would fail.
    void onlyApplyWritesTheSettingsFile() {
        HoroscopeSettings stored;
        stored.calculation.bhavaSystemId = 4;
        test::SettingsFolder::store(stored);
        const QByteArray before = test::SettingsFolder::read(m_folder.settingsPath());
        // Two empty reads would also compare equal at the end, so the file must be known to have
        // content first.
        QVERIFY(!before.isEmpty());
        const QString importPath = m_folder.file(QStringLiteral("in.json"));
        QVERIFY(test::SettingsFolder::write(importPath, R"({"Calculation":{"BhavaSystemId":1}})"));

        HoroscopeSettingsViewModel vm;
        vm.resetCalculation();
        vm.resetDisplay();
        vm.resetPrint();
        vm.resetAll();
        vm.import(importPath);
        QCOMPARE(vm.settings().calculation.bhavaSystemId, 1);
        // Drops the imported 1 and returns to the stored 4, which shows that the import never
        // reached the store.
        vm.reload();
        QCOMPARE(vm.settings().calculation.bhavaSystemId, 4);
        QCOMPARE(vm.settingsTransferStatus(),
                 QStringLiteral("Reloaded saved settings from ") + m_folder.settingsPath());
        QCOMPARE(test::SettingsFolder::read(m_folder.settingsPath()), before);
    }

    // The second reload brings in identical values and still signals. Listeners may rely on
    // hearing about a replaced copy, but must not conclude that a value differs.
    void everyReplacementOfTheWorkingCopyIsAChange() {
        HoroscopeSettingsViewModel vm;
        QSignalSpy spy(&vm, &HoroscopeSettingsViewModel::settingsChanged);
        vm.reload();
        vm.reload();
        QCOMPARE(spy.count(), 2);
    }
};

NV_TEST_CLASS(HoroscopeSettingsViewModelTest)
#include "HoroscopeSettingsViewModelTest.moc"
