/*
 * Pins the default horoscope settings and the rules their small computed members follow. A table
 * of rows compares a freshly built HoroscopeSettings with literal values. Further tests cover
 * copying, the split of a decimal coordinate into direction, degrees, minutes and seconds and its
 * way back, and the text key that expresses the chart choice of a print slot. Each test builds its
 * own objects, so no order between them is needed. A changed default needs a changed row here.
 */
#include "NvTest.h"

#include "Models/Settings/HoroscopeSettings.h"

#include <cmath>
#include <cstring>
#include <limits>

using nv::DivisionalPrintSlotSettings;
using nv::HoroscopeSettings;
using nv::LocationTimeSettings;

namespace {

// Turns a missing text into a visible marker, so a row that expects an empty text fails when the
// value is absent instead of empty.
QString text(const std::optional<QString>& value) {
    return value.value_or(QStringLiteral("<null>"));
}

// The bits of a double, so a coordinate is compared exactly rather than within a tolerance.
quint64 bits(double value) {
    // Copying the bytes avoids reading a double through an integer pointer, which C++ does not
    // allow. The result also tells 0.0 from -0.0, which compare equal as doubles.
    quint64 b;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

} // namespace

class HoroscopeSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void defaults_data() {
        QTest::addColumn<QVariant>("actual");
        QTest::addColumn<QVariant>("expected");
        const HoroscopeSettings s;
        // A name built with qPrintable lives only until the end of the calling statement, so the
        // row is created inside this call, where QTest takes its own copy of the name.
        const auto row = [](const char* name, QVariant actual, QVariant expected) {
            QTest::newRow(name) << actual << expected;
        };
        row("Calculation.DasaYearLength", s.calculation.dasaYearLength, 365.2425);
        row("Calculation.YoginiDasaGrahaIndex", s.calculation.yoginiDasaGrahaIndex, 0);
        row("Calculation.DasaBalanceByCalendarDate", s.calculation.dasaBalanceByCalendarDate, true);
        row("Calculation.DhivamanaMethod", s.calculation.dhivamanaMethod, 1);
        row("Calculation.SpecialAvasthaMethod", s.calculation.specialAvasthaMethod, 0);
        row("Calculation.GrahaDrushtiMethod", s.calculation.grahaDrushtiMethod, 1);
        row("Calculation.GrahaYogaMethod", s.calculation.grahaYogaMethod, 1);
        row("Calculation.RahuKetuMode", s.calculation.rahuKetuMode, 0);
        row("Calculation.PlanetPositionMode", s.calculation.planetPositionMode, 1);
        row("Calculation.UseNutation", s.calculation.useNutation, true);
        row("Calculation.TimeZoneCorrection", s.calculation.timeZoneCorrection, true);
        row("Calculation.BhavaSystemId", s.calculation.bhavaSystemId, 2);
        row("Calculation.StartHousesFromMidpoint", s.calculation.startHousesFromMidpoint, true);
        row("Calculation.UseMidKP", s.calculation.useMidKP, false);
        row("Calculation.KpSignificatorAspectRule", s.calculation.kpSignificatorAspectRule, 0);
        row("Calculation.MandiMethod", s.calculation.mandiMethod, 0);
        row("Calculation.KalaUpagrahaTiming", s.calculation.kalaUpagrahaTiming, 0);
        row("Calculation.ArudhaCalculationExceptionMode", s.calculation.arudhaCalculationExceptionMode, 1);
        row("Calculation.ArudhaLordType", s.calculation.arudhaLordType, 0);
        row("Calculation.LithaDinaThithiMethod", s.calculation.lithaDinaThithiMethod, 1);

        row("Ayanamsa.StandardMethod", s.ayanamsa.standardMethod, 1);
        row("Ayanamsa.StandardSign", s.ayanamsa.standardSign, 0);
        row("Ayanamsa.StandardDegrees", s.ayanamsa.standardDegrees, 0.0);
        row("Ayanamsa.StandardMinutes", s.ayanamsa.standardMinutes, 0.0);
        row("Ayanamsa.StandardSeconds", s.ayanamsa.standardSeconds, 0.0);
        row("Ayanamsa.KpMethod", s.ayanamsa.kpMethod, 2);
        row("Ayanamsa.KpSign", s.ayanamsa.kpSign, 0);
        row("Ayanamsa.KpDegrees", s.ayanamsa.kpDegrees, 0.0);
        row("Ayanamsa.KpMinutes", s.ayanamsa.kpMinutes, 0.0);
        row("Ayanamsa.KpSeconds", s.ayanamsa.kpSeconds, 0.0);

        const nv::DisplayChartSettings& d = s.displayCharts;
        row("DisplayCharts.DefaultChartStyle", d.defaultChartStyle, 0);
        row("DisplayCharts.SunChartFirstHouseAsLagna", d.sunChartFirstHouseAsLagna, true);
        row("DisplayCharts.UseBlackAndWhiteChartBackground", d.useBlackAndWhiteChartBackground, false);
        row("DisplayCharts.ShowArudhaPada", d.showArudhaPada, true);
        row("DisplayCharts.ShowUpagraha", d.showUpagraha, true);
        // One true flag makes the whole expression true, so a single row covers all eight flags,
        // though a failure does not tell which one was set.
        row("DisplayCharts.eight upagraha flags all off",
            d.showUpagrahaGulika || d.showUpagrahaMandi || d.showUpagrahaKodanda ||
                d.showUpagrahaYamaghantaka || d.showUpagrahaArdhaprahara || d.showUpagrahaMrityu ||
                d.showUpagrahaPari || d.showUpagrahaKaala,
            false);
        row("DisplayCharts.ShowLagnaHora", d.showLagnaHora, true);
        row("DisplayCharts.ShowOuterPlanets", d.showOuterPlanets, true);
        row("DisplayCharts.ShowBhavaDetailsOnMainGrid", d.showBhavaDetailsOnMainGrid, false);
        for (const nv::ColorFontSettings* cf : {&d.colorsAndFonts, &s.printExport.colorsAndFonts}) {
            // The address tells which of the two objects is being visited, and the prefix keeps
            // their row names apart.
            const char* part = cf == &d.colorsAndFonts ? "display" : "print";
            row(qPrintable(QStringLiteral("%1 FontName").arg(QLatin1String(part))), text(cf->fontName),
                QStringLiteral("Abhaya Libre"));
            row(qPrintable(QStringLiteral("%1 EnglishFontName").arg(QLatin1String(part))),
                text(cf->englishFontName), QStringLiteral("Times New Roman"));
            const QStringList colours{text(cf->textColor),    text(cf->subPlanetColor),
                                      text(cf->specialColor), text(cf->planetLordColor),
                                      text(cf->planetColor),  text(cf->lineColor)};
            row(qPrintable(QStringLiteral("%1 six colours").arg(QLatin1String(part))), colours,
                QStringList(6, QStringLiteral("#000000")));
        }

        const LocationTimeSettings& l = s.locationTime;
        row("LocationTime.CountryCode", text(l.countryCode), QStringLiteral("LK"));
        row("LocationTime.PlaceName", text(l.placeName), QStringLiteral("Colombo"));
        // Direction 0 with 6 degrees, 54 minutes and 0 seconds is 6 + 54 / 60 = 6.9, the latitude
        // that computedCoordinates expects from a fresh object.
        row("LocationTime.latitude parts",
            QVariantList{l.tathKalaLatitudeDirection, l.tathKalaLatitudeDegrees, l.tathKalaLatitudeMinutes,
                         l.tathKalaLatitudeSeconds},
            QVariantList{0, 6.0, 54.0, 0.0});
        row("LocationTime.longitude parts",
            QVariantList{l.tathKalaLongitudeDirection, l.tathKalaLongitudeDegrees, l.tathKalaLongitudeMinutes,
                         l.tathKalaLongitudeSeconds},
            QVariantList{0, 79.0, 52.0, 0.0});
        row("LocationTime.zone",
            QVariantList{l.tathKalaTimeZoneSign, l.tathKalaTimeZoneHours, l.tathKalaTimeZoneMinutes},
            QVariantList{0, 5, 30});
        row("LocationTime.SunriseDefinitionIndex", l.sunriseDefinitionIndex, 0);

        const nv::PrintExportSettings& p = s.printExport;
        row("PrintExport.UseBlackAndWhitePrint", p.useBlackAndWhitePrint, false);
        row("PrintExport.OutlineBoxes", p.outlineBoxes, true);
        row("PrintExport.LineWidth", p.lineWidth, 1.0);
        row("PrintExport.PrintAshtakavargaA4", p.printAshtakavargaA4, true);
        // QString() equals an empty text in a comparison, so these six match when present and
        // empty; a missing one arrives as the marker from text() and fails.
        row("PrintExport.empty texts",
            QStringList{text(p.backgroundPicturePath), text(p.headerPicturePath), text(p.footerPicturePath),
                        text(p.title), text(p.subTitle), text(p.kpTitle)},
            QStringList(6, QString()));
        row("PrintExport.FooterMode", p.footerMode, 0);
        row("PrintExport.IncludeAddress", p.includeAddress, true);
        row("PrintExport.IncludeKpAddress", p.includeKpAddress, true);
        row("PrintExport.DasaPrintMethod", p.dasaPrintMethod, 0);
        row("PrintExport.ShowVimsottariDasa", p.showVimsottariDasa, true);
        row("PrintExport.ShowYoginiDasa", p.showYoginiDasa, true);
        row("PrintExport.VimsottariDurationYears", p.vimsottariDurationYears, 5);
        row("PrintExport.YoginiDurationYears", p.yoginiDurationYears, 6);
        row("PrintExport.IncludePreBirthDasaStartDate", p.includePreBirthDasaStartDate, false);
        // Joining the fields of each entry into one line lets a single comparison cover the number
        // of entries, their order and their contents. The first entry gives 1 Sun/Sun/Su: index,
        // label, long name and short name.
        QStringList names;
        for (const nv::PlanetPrintNameSettings& n : p.planetPrintNames)
            names << QStringLiteral("%1 %2/%3/%4")
                         .arg(n.planetIndex)
                         .arg(text(n.planetLabel), text(n.longName), text(n.shortName));
        row("PrintExport.PlanetPrintNames", names,
            QStringList{"1 Sun/Sun/Su", "2 Moon/Moon/Mo", "3 Mars/Mars/Ma", "4 Mercury/Mercury/Me",
                        "5 Jupiter/Jupiter/Ju", "6 Venus/Venus/Ve", "7 Saturn/Saturn/Sa", "8 Rahu/Rahu/Ra",
                        "9 Ketu/Ketu/Ke"});
        // The first slot gives index 0, label Print slot 1, chart value 6, parivritti index -1 and
        // key legacy:6. Labels count from one while indexes count from zero, and each key repeats
        // the chart value because no default slot holds 100.
        QStringList slotRows;
        for (const DivisionalPrintSlotSettings& slot : p.divisionalPrintSlots)
            slotRows << QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(slot.slotIndex)
                            .arg(text(slot.slotLabel))
                            .arg(slot.chartSelectionValue)
                            .arg(slot.parivrittiIndex)
                            .arg(slot.selectedChartOptionKey());
        row("PrintExport.DivisionalPrintSlots", slotRows,
            QStringList{"0 Print slot 1 6 -1 legacy:6", "1 Print slot 2 7 -1 legacy:7",
                        "2 Print slot 3 9 -1 legacy:9", "3 Print slot 4 11 -1 legacy:11",
                        "4 Print slot 5 13 -1 legacy:13", "5 Print slot 6 14 -1 legacy:14",
                        "6 Print slot 7 15 -1 legacy:15", "7 Print slot 8 16 -1 legacy:16",
                        "8 Print slot 9 17 -1 legacy:17", "9 Print slot 10 18 -1 legacy:18",
                        "10 Print slot 11 19 -1 legacy:19", "11 Print slot 12 20 -1 legacy:20"});

        const nv::ProfileTextSettings& t = s.profileText;
        row("ProfileText.eight empty texts",
            QStringList{text(t.addressLine1), text(t.addressLine2), text(t.addressLine3),
                        text(t.addressLine4), text(t.addressLine5), text(t.headerLine1), text(t.headerLine2),
                        text(t.footerText)},
            QStringList(8, QString()));
    }
    void defaults() {
        QFETCH(QVariant, actual);
        QFETCH(QVariant, expected);
        QCOMPARE(actual, expected);
    }

    // An empty default is a text, not a missing one: printing replaces only a missing header line.
    void emptyDefaultsAreTextsNotNull() {
        const HoroscopeSettings s;
        for (const std::optional<QString>* t : {&s.profileText.headerLine1, &s.printExport.title,
                                                &s.printExport.planetPrintNames[0].planetLabel,
                                                &s.printExport.divisionalPrintSlots[0].slotLabel}) {
            QVERIFY(t->has_value());
            // isNull separates an empty text from a null QString, a difference that QCOMPARE does
            // not show.
            QVERIFY(!(*t)->isNull());
        }
        QVERIFY(s.profileText.headerLine1->isEmpty());
    }

    // Changes a copy at several depths, in list entries, a nested section and the length of a
    // list, then reads the source again. Storage shared between the two without copying on write
    // would let such a change through.
    void copyIsIndependentOfItsSource() {
        const HoroscopeSettings source;
        HoroscopeSettings copy = source;
        copy.printExport.divisionalPrintSlots[0].chartSelectionValue = 100;
        copy.displayCharts.colorsAndFonts.textColor = QStringLiteral("#FFFFFF");
        copy.printExport.planetPrintNames[0].longName = QStringLiteral("Surya");
        copy.printExport.planetPrintNames.append(nv::PlanetPrintNameSettings());
        QCOMPARE(source.printExport.divisionalPrintSlots[0].chartSelectionValue, 6);
        QCOMPARE(text(source.displayCharts.colorsAndFonts.textColor), QStringLiteral("#000000"));
        QCOMPARE(text(source.printExport.planetPrintNames[0].longName), QStringLiteral("Sun"));
        QCOMPARE(source.printExport.planetPrintNames.size(), 9);

        HoroscopeSettings cleared = source;
        cleared.printExport.divisionalPrintSlots.clear();
        QCOMPARE(source.printExport.divisionalPrintSlots.size(), 12);
    }

    void computedCoordinates() {
        const LocationTimeSettings fresh;
        // The sum follows degrees + minutes / 60 + seconds / 3600. A different order of operations
        // could change the last bit and fail this comparison.
        QCOMPARE(bits(fresh.tathKalaLatitude()), bits(6 + 54.0 / 60 + 0.0 / 3600));
        // 79 + 52 / 60 has no exact binary form, so the literal fixes the very double that the sum
        // yields. It lies slightly below the true value, which matters to the split tests further
        // down.
        QCOMPARE(bits(fresh.tathKalaLongitude()), bits(79.86666666666666));

        LocationTimeSettings l;
        l.tathKalaLatitudeDirection = 2; // only 1 means south
        QCOMPARE(l.tathKalaLatitude(), 6.9);
        l.tathKalaLatitudeDirection = 1;
        QCOMPARE(l.tathKalaLatitude(), -6.9);
        // 75 minutes add 75 / 60 = 1.25 degrees, so minutes of 60 and more are accepted and carry
        // into the result.
        l.tathKalaLongitudeMinutes = 75; // stored as given, not normalized
        QCOMPARE(l.tathKalaLongitude(), 79 + 1.25);
    }

    void decomposeCoordinate_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<double>("seconds");
        // The sign goes into the direction and the rest is split step by step: 0.8688 * 60 =
        // 52.128 gives 52 minutes, and 0.128 * 60 = 7.68 gives the seconds.
        QTest::newRow("south latitude") << -33.8688 << 1 << 33.0 << 52.0 << 7.68;
        QTest::newRow("half a degree") << 0.5 << 0 << 0.0 << 30.0 << 0.0;
        // -0.0 is not less than zero, so the direction stays 0; the sign bit must not reach the
        // degrees either.
        QTest::newRow("negative zero is north") << -0.0 << 0 << 0.0 << 0.0 << 0.0;
        // The fraction times 60 lands just under 52, so 51 whole minutes are taken and the
        // remainder becomes almost 60 seconds.
        QTest::newRow("default longitude keeps its remainder in the seconds")
            << 79.86666666666666 << 0 << 79.0 << 51.0 << 59.99999999997;
    }
    void decomposeCoordinate() {
        QFETCH(double, value);
        QFETCH(int, direction);
        QFETCH(double, degrees);
        QFETCH(double, minutes);
        QFETCH(double, seconds);
        const LocationTimeSettings::CoordinateParts parts = LocationTimeSettings::decomposeCoordinate(value);
        QCOMPARE(parts.direction, direction);
        QCOMPARE(parts.degrees, degrees);
        QCOMPARE(parts.minutes, minutes);
        // Taking off the whole parts leaves a small rounding error, so the seconds are compared
        // within a tolerance. The message prints 17 significant digits, enough to identify a
        // double exactly.
        QVERIFY2(std::fabs(parts.seconds - seconds) < 1e-6,
                 qPrintable(QString::number(parts.seconds, 'g', 17)));
        // QCOMPARE accepts -0.0 for 0.0, so the sign bit is examined on its own.
        QVERIFY(!std::signbit(parts.degrees));
    }

    void decomposeCoordinateOfNaN() {
        const auto parts =
            LocationTimeSettings::decomposeCoordinate(std::numeric_limits<double>::quiet_NaN());
        // NaN is not less than zero, so it takes direction 0, and it passes into all three parts
        // instead of being replaced by zero.
        QCOMPARE(parts.direction, 0);
        QVERIFY(std::isnan(parts.degrees) && std::isnan(parts.minutes) && std::isnan(parts.seconds));
    }

    void setterSplitsAndReadsBack() {
        LocationTimeSettings l;
        // The setter stores the parts of the split and the getter builds the decimal from them: 33
        // + 52 / 60 + 7.68 / 3600 = 33.8688, made negative by direction 1. The way back includes
        // rounding, hence the tolerance.
        l.setTathKalaLatitude(-33.8688);
        QCOMPARE(l.tathKalaLatitudeDirection, 1);
        QCOMPARE(l.tathKalaLatitudeDegrees, 33.0);
        QCOMPARE(l.tathKalaLatitudeMinutes, 52.0);
        QVERIFY(std::fabs(l.tathKalaLatitude() - -33.8688) < 1e-12);
        // The default longitude does not come back as 52 minutes: the split never rounds.
        l.setTathKalaLongitude(l.tathKalaLongitude());
        // A fresh object holds 52 minutes and 0 seconds; after setting the decimal it reported
        // itself, it holds 51 minutes and nearly 60 seconds. The coordinate is practically the
        // same, but the parts differ.
        QCOMPARE(l.tathKalaLongitudeMinutes, 51.0);
        QVERIFY(l.tathKalaLongitudeSeconds < 60 && l.tathKalaLongitudeSeconds > 59.9999);
    }

    void selectedChartOptionKey_data() {
        // Each row gives the value and index a slot starts with, the key that is set, and then the
        // stored value, stored index and key read back. A chart value of 100 reads as a pariv key
        // with the index; the other values here read as a legacy key with the value.
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("expectedValue");
        QTest::addColumn<int>("expectedIndex");
        QTest::addColumn<QString>("expectedKey");
        QTest::newRow("pariv:3") << 6 << -1 << "pariv:3" << 100 << 3 << "pariv:3";
        // The index is stored as given, -2, while the key read back shows 0 for it, so the stored
        // fields and the key are checked separately.
        QTest::newRow("pariv:-2 reads back as pariv:0") << 6 << -1 << "pariv:-2" << 100 << -2 << "pariv:0";
        // A legacy key resets the index from 4 to -1 even when its number is 100. Since 100 reads
        // back in the pariv form, the -1 shows as 0 and the key does not return as it was set.
        QTest::newRow("legacy:100 reads back as pariv:0") << 6 << 4 << "legacy:100" << 100 << -1 << "pariv:0";
        QTest::newRow("legacy: 7 with blanks") << 6 << -1 << "legacy: 7 " << 7 << -1 << "legacy:7";
        QTest::newRow("legacy:-5 keeps its sign") << 6 << -1 << "legacy:-5" << -5 << -1 << "legacy:-5";
        // From here on the keys are refused: the number is unreadable, absent or too large, or the
        // prefix does not match exactly. A refused key leaves both fields as they were, here 6 and
        // -1.
        QTest::newRow("pariv:x changes nothing") << 6 << -1 << "pariv:x" << 6 << -1 << "legacy:6";
        QTest::newRow("bare legacy: changes nothing") << 6 << -1 << "legacy:" << 6 << -1 << "legacy:6";
        QTest::newRow("Legacy:5 is case-sensitive") << 6 << -1 << "Legacy:5" << 6 << -1 << "legacy:6";
        QTest::newRow("lega changes nothing") << 6 << -1 << "lega" << 6 << -1 << "legacy:6";
        QTest::newRow("a blank changes nothing") << 6 << -1 << " " << 6 << -1 << "legacy:6";
        // 2147483648 is 2 to the power 31, one more than a signed 32-bit integer can hold.
        QTest::newRow("beyond 32 bits changes nothing")
            << 6 << -1 << "legacy:2147483648" << 6 << -1 << "legacy:6";
    }
    void selectedChartOptionKey() {
        QFETCH(int, value);
        QFETCH(int, index);
        QFETCH(QString, key);
        DivisionalPrintSlotSettings slot;
        // Both fields are filled before the key is set, so a refused key can be recognised by the
        // starting values still being there.
        slot.chartSelectionValue = value;
        slot.parivrittiIndex = index;
        slot.setSelectedChartOptionKey(key);
        QTEST(slot.chartSelectionValue, "expectedValue");
        QTEST(slot.parivrittiIndex, "expectedIndex");
        QTEST(slot.selectedChartOptionKey(), "expectedKey");
    }
};

NV_TEST_CLASS(HoroscopeSettingsTest)
#include "HoroscopeSettingsTest.moc"
