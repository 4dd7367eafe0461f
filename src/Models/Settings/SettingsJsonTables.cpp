// The JSON tables of this folder's types, compiled once here rather than in every file that
// reads or writes one of them (see Core/Serialization/JsonTable.h).

#include "Models/Settings/AyanamsaSettings.h"
#include "Models/Settings/CalculationSettings.h"
#include "Models/Settings/ColorFontSettings.h"
#include "Models/Settings/DisplayChartSettings.h"
#include "Models/Settings/DivisionalPrintSlotSettings.h"
#include "Models/Settings/HoroscopeSettings.h"
#include "Models/Settings/LocationTimeSettings.h"
#include "Models/Settings/PlanetPrintNameSettings.h"
#include "Models/Settings/PrintExportSettings.h"
#include "Models/Settings/ProfileTextSettings.h"

namespace nv {

// In these tables the string is the key in the JSON and the member pointer is the field behind it.
// A field can be renamed in C++ without touching stored files, but changing a string cuts off
// values already saved under the old key. The angle is kept as separate sign, degrees, minutes and
// seconds, so no rounding through a decimal takes place here.
void describeJson(JsonTable<AyanamsaSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>) {
    using S = AyanamsaSettings;
    t.member("StandardMethod", &S::standardMethod);
    t.member("StandardSign", &S::standardSign);
    t.member("StandardDegrees", &S::standardDegrees);
    t.member("StandardMinutes", &S::standardMinutes);
    t.member("StandardSeconds", &S::standardSeconds);
    // The Kp keys mirror the five standard ones and have a method and sign of their own, so
    // neither group is derived from the other in this table.
    t.member("KpMethod", &S::kpMethod);
    t.member("KpSign", &S::kpSign);
    t.member("KpDegrees", &S::kpDegrees);
    t.member("KpMinutes", &S::kpMinutes);
    t.member("KpSeconds", &S::kpSeconds);
}

// The JsonIn parameter holds no data the function uses; its template arguments name the contexts
// the type is declared for. The settings types name both, so they can be part of a calculation
// request as well as of the core data.
void describeJson(JsonTable<CalculationSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>) {
    using S = CalculationSettings;
    t.member("DasaYearLength", &S::dasaYearLength);
    t.member("YoginiDasaGrahaIndex", &S::yoginiDasaGrahaIndex);
    t.member("DasaBalanceByCalendarDate", &S::dasaBalanceByCalendarDate);
    t.member("DhivamanaMethod", &S::dhivamanaMethod);
    t.member("SpecialAvasthaMethod", &S::specialAvasthaMethod);
    t.member("GrahaDrushtiMethod", &S::grahaDrushtiMethod);
    t.member("GrahaYogaMethod", &S::grahaYogaMethod);
    t.member("RahuKetuMode", &S::rahuKetuMode);
    t.member("PlanetPositionMode", &S::planetPositionMode);
    t.member("UseNutation", &S::useNutation);
    t.member("TimeZoneCorrection", &S::timeZoneCorrection);
    t.member("BhavaSystemId", &S::bhavaSystemId);
    t.member("StartHousesFromMidpoint", &S::startHousesFromMidpoint);
    // The capitals differ from those in "KpSignificatorAspectRule" below. The string is the stored
    // spelling, so evening it out would change the file format.
    t.member("UseMidKP", &S::useMidKP);
    t.member("KpSignificatorAspectRule", &S::kpSignificatorAspectRule);
    t.member("MandiMethod", &S::mandiMethod);
    t.member("KalaUpagrahaTiming", &S::kalaUpagrahaTiming);
    t.member("ArudhaCalculationExceptionMode", &S::arudhaCalculationExceptionMode);
    t.member("ArudhaLordType", &S::arudhaLordType);
    t.member("LithaDinaThithiMethod", &S::lithaDinaThithiMethod);
}

// PrintExportSettings holds a ColorFontSettings by value, so a key added here also appears inside
// its "ColorsAndFonts" object.
void describeJson(JsonTable<ColorFontSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>) {
    using S = ColorFontSettings;
    t.member("FontName", &S::fontName);
    t.member("EnglishFontName", &S::englishFontName);
    t.member("TextColor", &S::textColor);
    t.member("SubPlanetColor", &S::subPlanetColor);
    t.member("SpecialColor", &S::specialColor);
    t.member("PlanetLordColor", &S::planetLordColor);
    t.member("PlanetColor", &S::planetColor);
    t.member("LineColor", &S::lineColor);
}

void describeJson(JsonTable<DisplayChartSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>) {
    using S = DisplayChartSettings;
    t.member("DefaultChartStyle", &S::defaultChartStyle);
    t.member("SunChartFirstHouseAsLagna", &S::sunChartFirstHouseAsLagna);
    t.member("UseBlackAndWhiteChartBackground", &S::useBlackAndWhiteChartBackground);
    t.member("ColorsAndFonts", &S::colorsAndFonts);
    t.member("ShowArudhaPada", &S::showArudhaPada);
    // This switch and the more specific ones below, such as "ShowUpagrahaGulika", are saved
    // independently. The table does not make one follow from another; it only carries the values.
    t.member("ShowUpagraha", &S::showUpagraha);
    t.member("ShowUpagrahaGulika", &S::showUpagrahaGulika);
    t.member("ShowUpagrahaMandi", &S::showUpagrahaMandi);
    t.member("ShowUpagrahaKodanda", &S::showUpagrahaKodanda);
    t.member("ShowUpagrahaYamaghantaka", &S::showUpagrahaYamaghantaka);
    t.member("ShowUpagrahaArdhaprahara", &S::showUpagrahaArdhaprahara);
    t.member("ShowUpagrahaMrityu", &S::showUpagrahaMrityu);
    t.member("ShowUpagrahaPari", &S::showUpagrahaPari);
    t.member("ShowUpagrahaKaala", &S::showUpagrahaKaala);
    t.member("ShowLagnaHora", &S::showLagnaHora);
    t.member("ShowOuterPlanets", &S::showOuterPlanets);
    t.member("ShowBhavaDetailsOnMainGrid", &S::showBhavaDetailsOnMainGrid);
}

// The first slot built by createDefaultDivisionalPrintSlots carries SlotIndex 0, SlotLabel "Print
// slot 1", ChartSelectionValue 6 and ParivrittiIndex -1.
void describeJson(JsonTable<DivisionalPrintSlotSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>) {
    using S = DivisionalPrintSlotSettings;
    t.member("SlotIndex", &S::slotIndex);
    t.member("SlotLabel", &S::slotLabel);
    t.member("ChartSelectionValue", &S::chartSelectionValue);
    t.member("ParivrittiIndex", &S::parivrittiIndex);
}

// Joins the six sections into one object, each nested under its own key and described by its own
// table. PrintExportSettings and ProfileTextSettings are read through SettingsSectionCodec, which
// resets the section before reading it, so a null section becomes its defaults and a partly filled
// one does not mix with values read earlier.
void describeJson(JsonTable<HoroscopeSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>) {
    t.member("Calculation", &HoroscopeSettings::calculation);
    t.member("Ayanamsa", &HoroscopeSettings::ayanamsa);
    t.member("DisplayCharts", &HoroscopeSettings::displayCharts);
    t.member("LocationTime", &HoroscopeSettings::locationTime);
    t.member("PrintExport", &HoroscopeSettings::printExport);
    t.member("ProfileText", &HoroscopeSettings::profileText);
}

// Latitude and longitude appear twice, once as a decimal and once as direction, degrees, minutes
// and seconds. A file with only the decimal still yields the parts, through the setter's split; a
// file with both ends up with the parts as written.
void describeJson(JsonTable<LocationTimeSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>) {
    using S = LocationTimeSettings;
    t.member("CountryCode", &S::countryCode);
    t.member("PlaceName", &S::placeName);
    // The decimals stand ahead of their parts, so a file written by the program gives the parts back
    // exactly: the decimal is split first and the parts that follow overwrite the split.
    t.property("TathKalaLatitude", &S::tathKalaLatitude, &S::setTathKalaLatitude);
    // A property goes through a getter and a setter instead of a field, so reading this key runs
    // code that also changes the longitude parts listed further down.
    t.property("TathKalaLongitude", &S::tathKalaLongitude, &S::setTathKalaLongitude);
    // The parts have to stay below both decimals. If they were written first, the split done on
    // reading the decimal would replace them.
    t.member("TathKalaLatitudeDirection", &S::tathKalaLatitudeDirection);
    t.member("TathKalaLatitudeDegrees", &S::tathKalaLatitudeDegrees);
    t.member("TathKalaLatitudeMinutes", &S::tathKalaLatitudeMinutes);
    t.member("TathKalaLatitudeSeconds", &S::tathKalaLatitudeSeconds);
    t.member("TathKalaLongitudeDirection", &S::tathKalaLongitudeDirection);
    t.member("TathKalaLongitudeDegrees", &S::tathKalaLongitudeDegrees);
    t.member("TathKalaLongitudeMinutes", &S::tathKalaLongitudeMinutes);
    t.member("TathKalaLongitudeSeconds", &S::tathKalaLongitudeSeconds);
    // The time zone has no decimal counterpart in this table, so the order rule above does not
    // apply to these three keys.
    t.member("TathKalaTimeZoneSign", &S::tathKalaTimeZoneSign);
    t.member("TathKalaTimeZoneHours", &S::tathKalaTimeZoneHours);
    t.member("TathKalaTimeZoneMinutes", &S::tathKalaTimeZoneMinutes);
    t.member("SunriseDefinitionIndex", &S::sunriseDefinitionIndex);
}

// The three names are optional strings, so null and "" are different values. The default entry for
// Mars carries PlanetIndex 3, "Mars", "Mars" and "Ma".
void describeJson(JsonTable<PlanetPrintNameSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>) {
    using S = PlanetPrintNameSettings;
    t.member("PlanetIndex", &S::planetIndex);
    t.member("PlanetLabel", &S::planetLabel);
    t.member("LongName", &S::longName);
    t.member("ShortName", &S::shortName);
}

// SettingsSectionCodec gives the section its defaults before this table is applied, so a key the
// file lacks keeps its initial value, for example LineWidth 1.0 or VimsottariDurationYears 5.
void describeJson(JsonTable<PrintExportSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>) {
    using S = PrintExportSettings;
    t.member("UseBlackAndWhitePrint", &S::useBlackAndWhitePrint);
    t.member("OutlineBoxes", &S::outlineBoxes);
    t.member("LineWidth", &S::lineWidth);
    // Written as a nested object with the keys of the ColorFontSettings table, not as colour keys
    // at this level.
    t.member("ColorsAndFonts", &S::colorsAndFonts);
    t.member("PrintAshtakavargaA4", &S::printAshtakavargaA4);
    // Only the path text is stored for the three pictures, so the JSON does not contain the images
    // themselves.
    t.member("BackgroundPicturePath", &S::backgroundPicturePath);
    t.member("HeaderPicturePath", &S::headerPicturePath);
    t.member("FooterPicturePath", &S::footerPicturePath);
    t.member("FooterMode", &S::footerMode);
    t.member("Title", &S::title);
    t.member("SubTitle", &S::subTitle);
    t.member("IncludeAddress", &S::includeAddress);
    t.member("KpTitle", &S::kpTitle);
    t.member("IncludeKpAddress", &S::includeKpAddress);
    t.member("DasaPrintMethod", &S::dasaPrintMethod);
    t.member("ShowVimsottariDasa", &S::showVimsottariDasa);
    t.member("ShowYoginiDasa", &S::showYoginiDasa);
    t.member("VimsottariDurationYears", &S::vimsottariDurationYears);
    t.member("YoginiDurationYears", &S::yoginiDurationYears);
    t.member("IncludePreBirthDasaStartDate", &S::includePreBirthDasaStartDate);
    // A null here leaves the nine default names in place, because SettingsListCodec returns before
    // the ordinary ListCodec read. An array is passed on to ListCodec.
    t.member("PlanetPrintNames", &S::planetPrintNames);
    // Follows the same null rule, which keeps the twelve default slots.
    t.member("DivisionalPrintSlots", &S::divisionalPrintSlots);
}

// The texts are optional strings that start as "". A missing key or a null section therefore gives
// "", and only an explicit null on the key itself can give a null line, which matters for the
// header lines when printing.
void describeJson(JsonTable<ProfileTextSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>) {
    using S = ProfileTextSettings;
    t.member("AddressLine1", &S::addressLine1);
    t.member("AddressLine2", &S::addressLine2);
    t.member("AddressLine3", &S::addressLine3);
    t.member("AddressLine4", &S::addressLine4);
    t.member("AddressLine5", &S::addressLine5);
    t.member("HeaderLine1", &S::headerLine1);
    t.member("HeaderLine2", &S::headerLine2);
    t.member("FooterText", &S::footerText);
}

} // namespace nv
