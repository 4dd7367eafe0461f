/*
 * Fixes the JSON form of the settings in two dialects. CoreJsonContext reads and writes the
 * settings file: member names are matched exactly, null texts are left out, and malformed input is
 * refused with JsonError. CalcWire handles the compact wire form, which uses camelCase names,
 * matches them in any case and writes null and NaN explicitly. Many tests compare encoded text
 * with fixed text or with the encoding of other settings, so a renamed, reordered or added member
 * can make them fail.
 */
#include "NvTest.h"

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/CoreJsonContext.h"
#include "Core/Serialization/JsonError.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "Models/Settings/HoroscopeSettings.h"

#include <QFile>

#include <cmath>
#include <limits>

using nv::CalcWire;
using nv::CoreJsonContext;
using nv::HoroscopeSettings;
using nv::JsonError;

namespace {

// Returns empty bytes when the file cannot be opened, so the caller checks for that before
// comparing.
QByteArray golden(const QString& name) {
    QFile file(nv::test::dataPath(QStringLiteral("settings/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QByteArray defaultFileText() {
    return CoreJsonContext::encode(HoroscopeSettings());
}

HoroscopeSettings readFile(const QByteArray& text) {
    return CoreJsonContext::decode<HoroscopeSettings>(text);
}

} // namespace

class SettingsJsonTest : public QObject {
    Q_OBJECT

private slots:
    // The comparison is byte for byte, so member order, spacing and number format count too.
    // Encoding a second time shows that the output does not depend on the first call.
    void defaultsMatchTheGoldenFileTwice() {
        const QByteArray expected = golden(QStringLiteral("horoscope-settings-defaults.json"));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(defaultFileText(), expected);
        QCOMPARE(defaultFileText(), expected);
        // And the golden file reads back to the same settings.
        QCOMPARE(CoreJsonContext::encode(readFile(expected)), expected);
    }

    void inputsThatReadAsTheDefaults_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("empty object") << QByteArray("{}");
        // These names differ from the file's names only in the case of the first letter, and that
        // is enough for the file reader to skip them as unknown. The year length, the place and
        // the empty list therefore have no effect.
        QTest::newRow("wire names do not match in the file")
            << QByteArray(R"({"calculation":{"dasaYearLength":360},"locationTime":{"placeName":"Kandy"},)"
                          R"("printExport":{"planetPrintNames":[]}})");
        // Null for a section or a list leaves its default in place, unlike null for a text, which
        // is stored; see nullTextsStayNull.
        QTest::newRow("null sections")
            << QByteArray(R"({"Calculation":null,"Ayanamsa":null,"DisplayCharts":)"
                          R"({"ColorsAndFonts":null},"LocationTime":null,)"
                          R"("PrintExport":{"ColorsAndFonts":null,"PlanetPrintNames":)"
                          R"(null,"DivisionalPrintSlots":null},"ProfileText":null})");
        QTest::newRow("empty sections")
            << QByteArray(R"({"Calculation":{},"Ayanamsa":{},"DisplayCharts":{},)"
                          R"("LocationTime":{},"PrintExport":{},"ProfileText":{}})");
        QTest::newRow("unknown members skipped")
            << QByteArray(R"({"Extra":[1,{"a":null}],"Calculation":{"X":1}})");
    }
    void inputsThatReadAsTheDefaults() {
        QFETCH(QByteArray, input);
        const HoroscopeSettings read = readFile(input);
        QCOMPARE(CoreJsonContext::encode(read), defaultFileText());
        // A copy of what was read is complete.
        const HoroscopeSettings copy = read;
        QCOMPARE(copy.printExport.divisionalPrintSlots.size(), 12);
    }

    void oneMemberChangesOnlyThatMember() {
        const HoroscopeSettings read = readFile(R"({"Calculation":{"DasaYearLength":360}})");
        QCOMPARE(read.calculation.dasaYearLength, 360.0);
        // The expected object starts from the defaults with the same single change, so a side
        // effect on another written member would show up in the text.
        HoroscopeSettings expected;
        expected.calculation.dasaYearLength = 360;
        QCOMPARE(CoreJsonContext::encode(read), CoreJsonContext::encode(expected));
    }

    void presentListReplacesTheDefaultListWhole() {
        // A list that is present takes the place of the default entries and is not merged with
        // them: two planet names remain instead of nine, and an empty array leaves none. Each
        // entry starts from the defaults of the entry type, so index 7 does not bring the name
        // Saturn along.
        const HoroscopeSettings read = readFile(R"({"PrintExport":{"PlanetPrintNames":[)"
                                                R"({"PlanetIndex":7,"ShortName":"Sn"},{"PlanetIndex":1}],)"
                                                R"("DivisionalPrintSlots":[]}})");
        QCOMPARE(read.printExport.planetPrintNames.size(), 2);
        QCOMPARE(read.printExport.planetPrintNames[0].planetIndex, 7);
        QCOMPARE(read.printExport.planetPrintNames[0].shortName, QStringLiteral("Sn"));
        QCOMPARE(read.printExport.planetPrintNames[0].longName, QString()); // the entry's own default
        QCOMPARE(read.printExport.planetPrintNames[1].planetIndex, 1);
        QVERIFY(read.printExport.divisionalPrintSlots.isEmpty());
        QVERIFY(CoreJsonContext::encode(read).contains("\"DivisionalPrintSlots\": []"));
        QVERIFY(
            readFile(R"({"PrintExport":{"PlanetPrintNames":[]}})").printExport.planetPrintNames.isEmpty());
    }

    void presentSectionStartsFromItsDefaults() {
        // DisplayCharts appears twice, and the second occurrence starts again from the defaults.
        // ShowLagnaHora is therefore true again, TextColor is back to black, and LineColor keeps
        // its change. The print colours are a separate object and stay as they were.
        const HoroscopeSettings read =
            // (moc misreads a '#' inside a raw string, so these are plain strings)
            readFile(
                "{\"DisplayCharts\":{\"ShowLagnaHora\":false,\"ColorsAndFonts\":{\"TextColor\":\"#010101\"}},"
                "\"DisplayCharts\":{\"ColorsAndFonts\":{\"LineColor\":\"#FF0000\"}}}");
        QCOMPARE(read.displayCharts.showLagnaHora, true);
        QCOMPARE(read.displayCharts.colorsAndFonts.textColor, QStringLiteral("#000000"));
        QCOMPARE(read.displayCharts.colorsAndFonts.lineColor, QStringLiteral("#FF0000"));
        QCOMPARE(read.printExport.colorsAndFonts.lineColor, QStringLiteral("#000000"));
    }

    void selectedChartOptionKeyNeverTravels() {
        // The key is computed from the value and the index, so 100 and 4 give pariv:4 although the
        // text carries legacy:3.
        const HoroscopeSettings read =
            readFile(R"({"PrintExport":{"DivisionalPrintSlots":[{"SlotIndex":0,)"
                     R"("SelectedChartOptionKey":"legacy:3","ChartSelectionValue":100,)"
                     R"("ParivrittiIndex":4}]}})");
        QCOMPARE(read.printExport.divisionalPrintSlots[0].selectedChartOptionKey(),
                 QStringLiteral("pariv:4"));
        QVERIFY(!CoreJsonContext::encode(read).contains("SelectedChartOptionKey"));
        // The wire text is lowercased first, so the name would be found in whatever case it was
        // written.
        QVERIFY(!CalcWire::encode(read).toLower().contains("selectedchartoptionkey"));
        const auto wire = CalcWire::decode<nv::DivisionalPrintSlotSettings>(
            R"({"selectedchartoptionkey":"legacy:9","chartSelectionValue":5})");
        QCOMPARE(wire.chartSelectionValue, 5);
        QCOMPARE(wire.parivrittiIndex, -1);
    }

    void nullTextsStayNull() {
        // In the file a null text is left out and reads back as the default; JSON null read stores null.
        HoroscopeSettings s;
        s.locationTime.countryCode.reset();
        const QByteArray file = CoreJsonContext::encode(s);
        QVERIFY(!file.contains("CountryCode"));
        QCOMPARE(readFile(file).locationTime.countryCode, QStringLiteral("LK"));
        QCOMPARE(readFile(R"({"ProfileText":{"HeaderLine1":null}})").profileText.headerLine1, std::nullopt);

        // The wire form writes the null out, so here a missing text survives the round trip.
        const QByteArray wire = CalcWire::encode(s);
        QVERIFY(wire.contains(
            R"("locationTime":{"countryCode":null,"placeName":"Colombo","tathKalaLatitude":6.9,)"));
        QCOMPARE(CalcWire::decode<HoroscopeSettings>(wire).locationTime.countryCode, std::nullopt);
    }

    void wireIsCompactCamelCase() {
        HoroscopeSettings s;
        // JSON has no number form for NaN, so the wire carries it as quoted text, while the file
        // form refuses to write it.
        s.ayanamsa.kpSeconds = std::numeric_limits<double>::quiet_NaN();
        s.calculation.useMidKP = true;
        const QByteArray wire = CalcWire::encode(s);
        QVERIFY(!wire.contains('\n') && !wire.contains(": "));
        QVERIFY(wire.startsWith(R"({"calculation":{"dasaYearLength":365.2425,"yoginiDasaGrahaIndex":0,)"));
        QVERIFY(wire.contains(R"("useMidKP":true)"));
        QVERIFY(wire.contains(R"("kpSeconds":"NaN"})"));
        QVERIFY(wire.contains(R"("displayCharts":{"defaultChartStyle":0,"sunChartFirstHouseAsLagna":true,)"
                              R"("useBlackAndWhiteChartBackground":false,"colorsAndFonts":{"fontName":)"));
        QVERIFY(wire.contains(R"("divisionalPrintSlots":[{"slotIndex":0,"slotLabel":"Print slot 1",)"
                              R"("chartSelectionValue":6,"parivrittiIndex":-1},)"));
        // footerText has to stay the last member: the two braces close its section and the whole
        // object.
        QVERIFY(wire.endsWith(R"("footerText":""}})"));
        QCOMPARE(CalcWire::encode(s), wire); // stable, so the chart cache key is too

        // On the wire names match in any case.
        const HoroscopeSettings read = CalcWire::decode<HoroscopeSettings>(
            R"({"CALCULATION":{"UseMidKP":true},"displaycharts":{"showlagnahora":false}})");
        QVERIFY(read.calculation.useMidKP);
        QVERIFY(!read.displayCharts.showLagnaHora);
    }

    void nonFiniteNumberCannotBeWrittenToTheFile() {
        HoroscopeSettings s;
        s.locationTime.tathKalaLatitudeSeconds = std::numeric_limits<double>::quiet_NaN();
        // The assignment happens only after encode returns. Because encode throws, the variable
        // keeps its old content and no partial output gets out.
        QByteArray text = "untouched";
        QVERIFY_THROWS_EXCEPTION(JsonError, text = CoreJsonContext::encode(s));
        QCOMPARE(text, QByteArray("untouched"));
    }

    void coordinatesInDocumentOrder_data() {
        // Members take effect in the order they stand in the text. A decimal fills direction,
        // degrees, minutes and seconds at once, so a part that follows it overrides the split, and
        // a part that precedes it is overwritten.
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<double>("latitude");
        QTest::newRow("decimal alone splits")
            << QByteArray(R"({"TathKalaLatitude":-33.8688})") << 1 << 33.0 << 52.0 << -33.8688;
        // 12.25 splits into direction 0, 12 degrees and 15 minutes; the later direction 1 then
        // turns the latitude into -12.25.
        QTest::newRow("direction after the decimal overrides the split")
            << QByteArray(R"({"TathKalaLatitude":12.25,"TathKalaLatitudeDirection":1})") << 1 << 12.0 << 15.0
            << -12.25;
        QTest::newRow("direction before the decimal is replaced by the split")
            << QByteArray(R"({"TathKalaLatitudeDirection":1,"TathKalaLatitude":12.25})") << 0 << 12.0 << 15.0
            << 12.25;
        QTest::newRow("negative zero")
            << QByteArray(R"({"TathKalaLatitude":-0.0})") << 0 << 0.0 << 0.0 << 0.0;
        // Without a decimal the parts count as they are: 7 + 30 / 60 = 7.5.
        QTest::newRow("parts alone are kept")
            << QByteArray(R"({"TathKalaLatitudeDegrees":7,"TathKalaLatitudeMinutes":30})") << 0 << 7.0 << 30.0
            << 7.5;
    }
    void coordinatesInDocumentOrder() {
        QFETCH(QByteArray, section);
        QFETCH(double, latitude);
        const nv::LocationTimeSettings l = readFile("{\"LocationTime\":" + section + "}").locationTime;
        QTEST(l.tathKalaLatitudeDirection, "direction");
        QTEST(l.tathKalaLatitudeDegrees, "degrees");
        QTEST(l.tathKalaLatitudeMinutes, "minutes");
        QVERIFY(std::fabs(l.tathKalaLatitude() - latitude) < 1e-12);
    }

    void decimalWrittenFirstGivesThePartsBackExactly() {
        const nv::LocationTimeSettings l =
            readFile(R"({"LocationTime":{"TathKalaLongitude":79.86666666666666}})").locationTime;
        QCOMPARE(l.tathKalaLongitudeMinutes, 51.0);
        QVERIFY(l.tathKalaLongitudeSeconds > 59.9999 && l.tathKalaLongitudeSeconds < 60);
        // The program's own file holds the decimal ahead of its parts, so the parts come back as stored.
        HoroscopeSettings s;
        s.locationTime.tathKalaLatitudeSeconds = 7.68;
        // Reading first splits the decimal into 51 minutes and almost 60 seconds; the stored parts
        // that follow then put 52 and 0 back. Writing the decimal after its parts would lose them.
        const HoroscopeSettings back = readFile(CoreJsonContext::encode(s));
        QCOMPARE(back.locationTime.tathKalaLongitudeMinutes, 52.0);
        QCOMPARE(back.locationTime.tathKalaLongitudeSeconds, 0.0);
        QCOMPARE(back.locationTime.tathKalaLatitudeSeconds, 7.68);
        QVERIFY(CoreJsonContext::encode(s).contains("\"TathKalaLongitude\": 79.86666666666666,"));
    }

    void wireNaNCoordinate() {
        // The wire accepts the quoted NaN and splits it into NaN parts with direction 0; the
        // decimal computed from them is NaN again when written.
        const auto l = CalcWire::decode<nv::LocationTimeSettings>(R"({"tathKalaLatitude":"NaN"})");
        QCOMPARE(l.tathKalaLatitudeDirection, 0);
        QVERIFY(std::isnan(l.tathKalaLatitudeDegrees) && std::isnan(l.tathKalaLatitudeSeconds));
        QVERIFY(CalcWire::encode(l).contains(R"("tathKalaLatitude":"NaN")"));
    }

    void malformedInputFailsTheWholeRead_data() {
        // Each row breaks one rule of the file form, and the reader neither converts the value nor
        // falls back to a default. NaN in quotes is refused here, though the wire form takes it.
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("fraction for an integer") << QByteArray(R"({"Ayanamsa":{"KpMethod":1.5}})");
        QTest::newRow("number for a boolean") << QByteArray(R"({"Calculation":{"UseNutation":1}})");
        QTest::newRow("quoted number") << QByteArray(R"({"Calculation":{"DasaYearLength":"360"}})");
        QTest::newRow("NaN in the file") << QByteArray(R"({"LocationTime":{"TathKalaLatitude":"NaN"}})");
        QTest::newRow("null for a number") << QByteArray(R"({"Calculation":{"BhavaSystemId":null}})");
        QTest::newRow("integer beyond 32 bits")
            << QByteArray(R"({"Calculation":{"BhavaSystemId":2147483648}})");
        QTest::newRow("null list element") << QByteArray(R"({"PrintExport":{"PlanetPrintNames":[null]}})");
        QTest::newRow("section of the wrong kind") << QByteArray(R"({"Calculation":[]})");
        // Empty text is not a JSON value, in contrast to an empty object, which yields the
        // defaults.
        QTest::newRow("empty text") << QByteArray("");
        QTest::newRow("trailing comma") << QByteArray(R"({"Calculation":{},})");
    }
    void malformedInputFailsTheWholeRead() {
        QFETCH(QByteArray, input);
        QVERIFY_THROWS_EXCEPTION(JsonError, readFile(input));
    }

    void anyCodeIsKept() {
        // Reading refuses integers beyond 32 bits but does not check these codes against a list of
        // known ones, so code that uses them must expect unfamiliar numbers.
        const HoroscopeSettings read = readFile(R"({"Calculation":{"BhavaSystemId":-1},)"
                                                R"("DisplayCharts":{"DefaultChartStyle":9}})");
        QCOMPARE(read.calculation.bhavaSystemId, -1);
        QCOMPARE(read.displayCharts.defaultChartStyle, 9);
        QVERIFY(CoreJsonContext::encode(read).contains("\"BhavaSystemId\": -1,"));
    }

    void nullTextReadsAsNoSettings() {
        // Decoding into an optional lets a caller tell a text that says null from one that holds
        // settings.
        QCOMPARE(CoreJsonContext::decode<std::optional<HoroscopeSettings>>("null").has_value(), false);
    }

    void sinhalaTextIsEscapedAndReadBack() {
        HoroscopeSettings s;
        // Besides the Sinhala letter, the ampersand and the angle brackets are written as escapes
        // too, and reading must restore them all.
        s.profileText.footerText = QStringLiteral("ක & <b>");
        const QByteArray file = CoreJsonContext::encode(s);
        QVERIFY(file.contains(R"("FooterText": "\u0D9A \u0026 \u003Cb\u003E")"));
        QCOMPARE(readFile(file).profileText.footerText, s.profileText.footerText);
    }

    void divisionOptionOnTheWire() {
        using nv::NatalChartDivisionKind;
        using nv::NatalChartDivisionOption;
        // Members left out take their defaults, variant 1 and kind Legacy. On the wire the kind
        // travels as a number, where 1 is Parivritti.
        const auto navamsa = CalcWire::decode<NatalChartDivisionOption>(R"({"name":"Navamsa","division":9})");
        QCOMPARE(navamsa,
                 NatalChartDivisionOption(QStringLiteral("Navamsa"), 9, 1, NatalChartDivisionKind::Legacy));
        QCOMPARE(CalcWire::decode<NatalChartDivisionOption>(R"({"division":3,"kind":1})").kind,
                 NatalChartDivisionKind::Parivritti);
        QCOMPARE(CalcWire::encode(
                     NatalChartDivisionOption(std::nullopt, 108, 1, NatalChartDivisionKind::Parivritti)),
                 QByteArray(R"({"name":null,"division":108,"variant":1,"kind":1})"));
        QCOMPARE(navamsa.toString(), QStringLiteral("Navamsa"));
        // The name takes part in equality, so sharing the division 9 is not enough.
        QVERIFY(!(navamsa == NatalChartDivisionOption(QString(), 9)));
    }
};

NV_TEST_CLASS(SettingsJsonTest)
#include "SettingsJsonTest.moc"
