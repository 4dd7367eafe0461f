/*
 * Checks how legacy settings, given as sections of named texts, are turned into HoroscopeSettings.
 * A row holds the sections, whether the importer should report that it applied something, and a
 * function that makes the expected change to the defaults. The test slot applies that function to
 * fresh settings, runs the importer on an object that already holds a stray value, and compares
 * the return value and then the full encodings. The report and the change are independent: a value
 * can be accepted and still leave the defaults as they were.
 */
#include "NvTest.h"

#include "Core/Serialization/CoreJsonContext.h"
#include "Models/Settings/HoroscopeSettings.h"
#include "Services/Settings/LegacyHoroscopeSettingsImporter.h"

#include <functional>

using nv::CoreJsonContext;
using nv::HoroscopeSettings;
using Importer = nv::LegacyHoroscopeSettingsImporter;
using Change = std::function<void(HoroscopeSettings&)>;

// QTest columns store their values in QVariant, so both types are declared as metatypes, at global
// scope and ahead of their use in the class.
Q_DECLARE_METATYPE(Importer::SectionMap)
Q_DECLARE_METATYPE(Change)

namespace {
// Builds a map with one section holding one entry. A value of nullopt stands for a name that is
// there without data, which the importer tells apart from an empty text.
Importer::SectionMap one(const QString& section, const QString& name, const std::optional<QString>& value) {
    return {{section, {{name, value}}}};
}
} // namespace

class LegacyHoroscopeSettingsImporterTest : public QObject {
    Q_OBJECT
private slots:
    // Each row names the legacy values and what they change in the defaults; the whole result is compared
    // with the defaults so changed, so a value landing in the wrong member shows up too.
    void importsSections_data() {
        QTest::addColumn<Importer::SectionMap>("sections");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<Change>("change");
        // For rows that must leave the defaults unchanged, whether or not the importer reports
        // success.
        const Change none = [](HoroscopeSettings&) {};
        const QString dsetting = QStringLiteral("DSetting");

        QTest::newRow("empty map") << Importer::SectionMap{} << false << none;
        QTest::newRow("address line only") << one("General", "t1", "No. 5") << true
                                           << Change([](auto& s) { s.profileText.addressLine1 = "No. 5"; });
        QTest::newRow("value without data") << one("General", "t1", std::nullopt) << false << none;
        // Counts as applied although the result equals the defaults, whereas the entry without
        // data in the row above does not count.
        QTest::newRow("empty text is a value") << one("Print", "Title", "") << true << none;
        // The sense is reversed on the way in: False gives mode 1 and True gives mode 0, which the
        // settings summary calls the true position. The node setting below is taken over directly,
        // 1 as 1.
        QTest::newRow("true position False") << one("Setting", "orv_true_position", "False") << true
                                             << Change([](auto& s) { s.calculation.planetPositionMode = 1; });
        QTest::newRow("true position True") << one("Setting", "orv_true_position", "TRUE") << true
                                            << Change([](auto& s) { s.calculation.planetPositionMode = 0; });
        QTest::newRow("true node 1") << one("Setting", "orv_true_node", "1") << true
                                     << Change([](auto& s) { s.calculation.rahuKetuMode = 1; });
        QTest::newRow("nutation with spaces around")
            << one("Setting", "UseNutation", "  false ") << true
            << Change([](auto& s) { s.calculation.useNutation = false; });
        // Booleans are read as true or false in any case or as 1 or 0, with spaces around allowed.
        // Other words are skipped: the default stays and nothing counts as applied.
        QTest::newRow("nutation yes is unreadable") << one("Setting", "UseNutation", "yes") << false << none;
        QTest::newRow("arudha exception False")
            << one("Setting", "ArudaCalcException", "0") << true
            << Change([](auto& s) { s.calculation.arudhaCalculationExceptionMode = 0; });
        QTest::newRow("integer with sign and spaces")
            << one("Setting", "BavaSystemID", " +7 ") << true
            << Change([](auto& s) { s.calculation.bhavaSystemId = 7; });
        // The fraction is neither cut off nor rounded; the entry is ignored and the default system
        // stays.
        QTest::newRow("integer with a fraction is unreadable")
            << one("Setting", "BavaSystemID", "7.5") << false << none;
        QTest::newRow("year length") << one("Setting", "YLen", "360") << true
                                     << Change([](auto& s) { s.calculation.dasaYearLength = 360; });
        QTest::newRow("DChart 2 gives style 3")
            << one("DSetting", "DChart", "2") << true
            << Change([](auto& s) { s.displayCharts.defaultChartStyle = 3; });
        // DChart 0 needs a second entry to decide. ChartFirstLagna True keeps the default style,
        // while False, or no entry at all, gives style 1.
        QTest::newRow("DChart 0 lagna first")
            << Importer::SectionMap{{dsetting, {{"DChart", "0"}, {"ChartFirstLagna", "True"}}}} << true
            << none;
        QTest::newRow("DChart 0 not lagna first")
            << Importer::SectionMap{{dsetting, {{"DChart", "0"}, {"ChartFirstLagna", "False"}}}} << true
            << Change([](auto& s) { s.displayCharts.defaultChartStyle = 1; });
        QTest::newRow("DChart 0 alone") << one("DSetting", "DChart", "0") << true
                                        << Change([](auto& s) { s.displayCharts.defaultChartStyle = 1; });
        // ChartFirstLagna only refines DChart 0; alone it changes nothing and is not reported as
        // applied.
        QTest::newRow("ChartFirstLagna without DChart")
            << one("DSetting", "ChartFirstLagna", "False") << false << none;
        // Legacy colours are decimal numbers with red in the lowest byte, the reverse of the
        // #RRGGBB text. 65280 is hex 00FF00 and reads the same either way, but 16711680 is hex
        // FF0000 and must come out as blue, #0000FF.
        QTest::newRow("green") << one("DSetting", "SinhalaColor", "65280") << true << Change([](auto& s) {
            s.displayCharts.colorsAndFonts.textColor = "#00FF00";
        });
        QTest::newRow("blue") << one("DSetting", "SinhalaColor", "16711680") << true << Change([](auto& s) {
            s.displayCharts.colorsAndFonts.textColor = "#0000FF";
        });
        // The counterpart of the blue row: 255 fills only the lowest byte, so it becomes #FF0000.
        // Together the two rows catch a missing swap of the bytes.
        QTest::newRow("red") << one("DSetting", "KpPlanetColor", "255") << true << Change([](auto& s) {
            s.displayCharts.colorsAndFonts.planetColor = "#FF0000";
        });
        QTest::newRow("colour abc") << one("DSetting", "SinhalaColor", "abc") << false << none;
        QTest::newRow("footer picture") << one("Print", "PrintFooter", "picture") << true
                                        << Change([](auto& s) { s.printExport.footerMode = 2; });
        QTest::newRow("footer Address") << one("Print", "PrintFooter", "Address") << true
                                        << Change([](auto& s) { s.printExport.footerMode = 1; });
        QTest::newRow("footer none") << one("Print", "PrintFooter", "none") << true
                                     << Change([](auto& s) { s.printExport.footerMode = 0; });
        // The minus sign is split off: -1 is stored as 1 degree with standardSign 0, so the
        // degrees member holds a magnitude.
        QTest::newRow("negative standard offset")
            << Importer::SectionMap{{"Ayanamsaya", {{"1", "-1"}, {"2", "30"}, {"3", "0"}}}} << true
            << Change([](auto& s) {
                   s.ayanamsa.standardDegrees = 1;
                   s.ayanamsa.standardMinutes = 30;
                   s.ayanamsa.standardSign = 0;
               });
        // Method and seconds come from two different sections. The seconds are stored without
        // their minus sign, and no other member is expected to change.
        QTest::newRow("negative kp seconds")
            << Importer::SectionMap{{"set", {{"KPAyanamsaya", "7"}}}, {"Ayanamsaya", {{"6", "-12.5"}}}}
            << true << Change([](auto& s) {
                   s.ayanamsa.kpMethod = 7;
                   s.ayanamsa.kpSeconds = 12.5;
               });
        // Ayanamsaya is an entry of the section set here, but a section of its own in the two
        // offset rows above.
        QTest::newRow("standard method") << one("set", "Ayanamsaya", "5") << true
                                         << Change([](auto& s) { s.ayanamsa.standardMethod = 5; });
        // The reverse of getSunriseFlags: 512 goes back to index 1 and 768 to index 3.
        QTest::newRow("sunrise 512") << one("Setting", "sunriseDef", "512") << true
                                     << Change([](auto& s) { s.locationTime.sunriseDefinitionIndex = 1; });
        QTest::newRow("sunrise 768") << one("Setting", "sunriseDef", "768") << true
                                     << Change([](auto& s) { s.locationTime.sunriseDefinitionIndex = 3; });
        // A readable number that matches none of the flags still counts as applied, but the index
        // stays at its default.
        QTest::newRow("sunrise 100") << one("Setting", "sunriseDef", "100") << true << none;
        // The text holds signed decimal degrees. The expected value goes through the same setter,
        // so the row does not depend on how the latitude is stored.
        QTest::newRow("latitude south") << one("Setting", "TLAT", "-7.25") << true
                                        << Change([](auto& s) { s.locationTime.setTathKalaLatitude(-7.25); });
        // Section and entry names are both matched without regard to case.
        QTest::newRow("names in any case") << one("setting", "usenutation", "False") << true
                                           << Change([](auto& s) { s.calculation.useNutation = false; });
        // A comma is a grouping mark and is dropped, so 1,5 becomes 15; a decimal comma is not
        // understood. The rows below show the point as decimal mark, and a comma after the point
        // making the text unreadable.
        QTest::newRow("1,5 groups to 15") << one("Print", "LineWidth", "1,5") << true
                                          << Change([](auto& s) { s.printExport.lineWidth = 15; });
        QTest::newRow("1.5") << one("Print", "LineWidth", " 1.5 ") << true
                             << Change([](auto& s) { s.printExport.lineWidth = 1.5; });
        QTest::newRow("exponent") << one("Print", "LineWidth", "-2.5e1") << true
                                  << Change([](auto& s) { s.printExport.lineWidth = -25; });
        QTest::newRow("decimal comma after point") << one("Print", "LineWidth", "1.5,0") << false << none;
        // The legacy names count from 1 and the list from 0: PL1 fills element 0 and PS9 element
        // 8. PL10 has no element to go to and is ignored without spoiling the other entries.
        QTest::newRow("planet print names")
            << Importer::SectionMap{{"Print", {{"PL1", "Ravi"}, {"PS9", "Ke"}, {"PL10", "beyond the list"}}}}
            << true << Change([](auto& s) {
                   s.printExport.planetPrintNames[0].longName = "Ravi";
                   s.printExport.planetPrintNames[8].shortName = "Ke";
               });
        // Slots count from 0 on both sides. Slot 0 is put together from two sections under the
        // same key, while slot 11 has no entry in Vargas_Pari and keeps its default there.
        QTest::newRow("divisional slots")
            << Importer::SectionMap{{"Vargas", {{"0", "100"}, {"11", "4"}}}, {"Vargas_Pari", {{"0", "3"}}}}
            << true << Change([](auto& s) {
                   s.printExport.divisionalPrintSlots[0].chartSelectionValue = 100;
                   s.printExport.divisionalPrintSlots[0].parivrittiIndex = 3;
                   s.printExport.divisionalPrintSlots[11].chartSelectionValue = 4;
               });
    }
    void importsSections() {
        QFETCH(Importer::SectionMap, sections);
        QFETCH(bool, applied);
        QFETCH(Change, change);
        HoroscopeSettings expected;
        change(expected);
        HoroscopeSettings result;
        // The stray text must be gone afterwards even in rows that expect false, because the
        // result is compared with clean defaults in either case. The importer therefore has to
        // reset its output rather than merge into it.
        result.profileText.footerText = "left over";
        QCOMPARE(Importer::tryCreateFromSections(sections, result), applied);
        QCOMPARE(CoreJsonContext::encode(result), CoreJsonContext::encode(expected));
    }
};

// As Q_OBJECT is used in a .cpp file, the .moc include has to follow the class.
NV_TEST_CLASS(LegacyHoroscopeSettingsImporterTest)
#include "LegacyHoroscopeSettingsImporterTest.moc"
