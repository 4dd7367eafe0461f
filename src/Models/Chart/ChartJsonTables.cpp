// The JSON tables of this folder's types, compiled once here rather than in every file that
// reads or writes one of them (see Core/Serialization/JsonTable.h).

#include "Core/Serialization/RecordText.h"
#include "Models/Chart/AnalysisRequest.h"
#include "Models/Chart/AnalysisResultDto.h"
#include "Models/Chart/AshtakaVargaDto.h"
#include "Models/Chart/AspectGridMode.h"
#include "Models/Chart/AspectGridRow.h"
#include "Models/Chart/AspectMatrixCell.h"
#include "Models/Chart/AspectMatrixRow.h"
#include "Models/Chart/AstronomyRowDto.h"
#include "Models/Chart/ChartDto.h"
#include "Models/Chart/ChartInsights.h"
#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Chart/HouseCuspDto.h"
#include "Models/Chart/MainGridMode.h"
#include "Models/Chart/MainInfoItem.h"
#include "Models/Chart/MainInfoSection.h"
#include "Models/Chart/PanchangaDto.h"
#include "Models/Chart/ParivartanaPair.h"
#include "Models/Chart/PlanetPositionDto.h"
#include "Models/Chart/PrintDetailRow.h"
#include "Models/Chart/PrintTextRequest.h"
#include "Models/Chart/PrintTexts.h"
#include "Models/Chart/ShadvargaColumnDto.h"
#include "Models/Chart/ShadvargaRowDto.h"
#include "Models/Chart/SpecialPoint.h"
#include "Models/Chart/SripatiBhavaRowDto.h"
#include "Models/Chart/SripatiGrahaRowDto.h"
#include "Models/Chart/SripatiResultDto.h"
#include "Models/Chart/SubGridMode.h"
#include "Models/Chart/SubGridRow.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Chart/TathKalaExtraDetailsDto.h"
#include "Models/Chart/TathKalaGridRowDto.h"
#include "Models/Chart/TransitReportRequest.h"
#include "Models/Chart/VahanaInfo.h"
#include "Models/Chart/VargaPositions.h"
#include "Models/Chart/VargaRequest.h"
#include "Models/Chart/VargaTables.h"
#include "Models/Chart/VargaTablesRequest.h"
#include "Models/Chart/YogaResult.h"

namespace nv {

// Overload resolution picks this function by its JsonTable<AnalysisRequest> argument. The second
// parameter has no name because only its type matters, which leaves room for a different table of
// the same record under another context type. The compiler checks the member pointer but not the
// text beside it, so renaming a field without updating this table breaks the build, while a
// mistyped wire name compiles quietly.
void describeJson(JsonTable<AnalysisRequest>& t, JsonIn<CalcWireJsonContext>) {
    // The field is a std::optional<ChartDto>, so the nested object is described by the ChartDto
    // table further down. A name changed there changes this request's body as well.
    t.member("Chart", &AnalysisRequest::chart);
    t.member("House", &AnalysisRequest::house);
}

// Both fields are optional, so a result without a heading differs from one whose heading is an
// empty text: std::nullopt and an engaged empty QString compare unequal.
void describeJson(JsonTable<AnalysisResultDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Title", &AnalysisResultDto::title);
    t.member("Content", &AnalysisResultDto::content);
}

void describeJson(JsonTable<AshtakaVargaDto>& t, JsonIn<CalcWireJsonContext>) {
    // A fresh object already holds 8 rows of 12 zeros, 96 numbers in all, with row 0 for the Sun
    // and row 7 for the total, so points[7][0] is the total for Aries. The type is a list of lists
    // and does not fix those lengths, so code that indexes it has to check the sizes of a received
    // value.
    t.member("Points", &AshtakaVargaDto::points);
}

// Enums are described with value, one name for one enumerator, because C++ cannot list an enum's
// names by itself. All four enumerators are paired here; a fifth one added to the header would
// still compile without a line in this list and would simply have no name.
void describeJson(JsonEnumTable<AspectGridMode>& t, JsonIn<CalcWireJsonContext>) {
    t.value("GrahaDrushti", AspectGridMode::GrahaDrushti);
    t.value("RashiDrushti", AspectGridMode::RashiDrushti);
    t.value("GrahaYoga", AspectGridMode::GrahaYoga);
    t.value("Combust", AspectGridMode::Combust);
}

// From, To and Type are plain optional texts, not enums or planet codes checked by the compiler,
// so an unknown value in them cannot be caught by this table.
void describeJson(JsonTable<AspectGridRow>& t, JsonIn<CalcWireJsonContext>) {
    t.member("From", &AspectGridRow::from);
    t.member("To", &AspectGridRow::to);
    t.member("Type", &AspectGridRow::type);
}

void describeJson(JsonTable<AspectMatrixCell>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Text", &AspectMatrixCell::text);
    t.member("Detail", &AspectMatrixCell::detail);
    // Presence is what marks a cell, so the null state of this field carries meaning. A cell whose
    // color is an empty text is still marked, and it is unequal to one whose color is
    // std::nullopt.
    t.member("Color", &AspectMatrixCell::color);
}

void describeJson(JsonTable<AspectMatrixRow>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Planet", &AspectMatrixRow::planet);
    // The cells come from the AspectMatrixCell table above. The matrix is meant to be square, but
    // rows are separate lists and nothing in the type ties a row's cell count to the number of
    // rows.
    t.member("Cells", &AspectMatrixRow::cells);
}

// These nine values are already formatted texts, so they cannot be compared or sorted as numbers
// without parsing them first.
void describeJson(JsonTable<AstronomyRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Planet", &AstronomyRowDto::planet);
    t.member("Longitude", &AstronomyRowDto::longitude);
    t.member("Latitude", &AstronomyRowDto::latitude);
    t.member("Distance", &AstronomyRowDto::distance);
    t.member("SpeedLongitude", &AstronomyRowDto::speedLongitude);
    t.member("SpeedLatitude", &AstronomyRowDto::speedLatitude);
    t.member("SpeedDistance", &AstronomyRowDto::speedDistance);
    // The spelling is part of the wire name and matches the field. Changing the text alone would
    // compile but would change the key, so both sides of the wire would have to change together.
    t.member("Rectascension", &AstronomyRowDto::rectascension);
    t.member("Declination", &AstronomyRowDto::declination);
}

// The first four entries are plain values that start as false or 0, so they cannot express "not
// sent": an ascendantSign of 0 looks the same whether it was given or left at its default. The
// three lists and maps after them are optional and can.
void describeJson(JsonTable<ChartDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("ChartFirstLagna", &ChartDto::chartFirstLagna);
    t.member("ChartType", &ChartDto::chartType);
    t.member("AscendantSign", &ChartDto::ascendantSign);
    t.member("AscendantLongitude", &ChartDto::ascendantLongitude);
    t.member("Planets", &ChartDto::planets);
    t.member("SpecialPoints", &ChartDto::specialPoints);
    // This field is empty on a chart made by withoutVargas(), the copy meant for later requests.
    // The other six fields of that copy are unchanged, so comparing it with the original by ==
    // gives false as soon as the original has its divisions.
    t.member("Vargas", &ChartDto::vargas);
}

void describeJson(JsonTable<ChartInsights>& t, JsonIn<CalcWireJsonContext>) {
    t.member("InfoPanel", &ChartInsights::infoPanel);
    t.member("HealthReport", &ChartInsights::healthReport);
    t.member("TransitReportFromMoon", &ChartInsights::transitReportFromMoon);
    // The elements are DasaPeriodDto, a type of the Dasa folder, so a change to their JSON shape
    // belongs with that type and not in this file.
    t.member("MoonVimsottari", &ChartInsights::moonVimsottari);
    t.member("MoonLordCode", &ChartInsights::moonLordCode);
    t.member("MoonSubCode", &ChartInsights::moonSubCode);
    t.member("Vahana", &ChartInsights::vahana);
    // The map keeps the keys in the order they were sent, and its values are optional lists of
    // MainInfoItem. The keys are data, unlike the fixed names in this table, so they must not be
    // renamed or recased to match it.
    t.member("NakshatraDetails", &ChartInsights::nakshatraDetails);
}

// The shortened names Prov, PlaceE and PlaceS are wire names too. Spelling one out here would
// change the key without a compile error.
void describeJson(JsonTable<HoroscopeFileMetadata>& t, JsonIn<CalcWireJsonContext>) {
    t.member("UserName", &HoroscopeFileMetadata::userName);
    t.member("IsMale", &HoroscopeFileMetadata::isMale);
    t.member("Country", &HoroscopeFileMetadata::country);
    t.member("Prov", &HoroscopeFileMetadata::prov);
    t.member("PlaceE", &HoroscopeFileMetadata::placeE);
    t.member("PlaceS", &HoroscopeFileMetadata::placeS);
    t.member("Info", &HoroscopeFileMetadata::info);
}

void describeJson(JsonTable<HouseCuspDto>& t, JsonIn<CalcWireJsonContext>) {
    // The house is called HouseNumber here and in PlanetPositionDto, but House in AnalysisRequest,
    // SripatiBhavaRowDto and TathKalaGridRowDto. Copying an entry from one table to another
    // therefore needs the name checked as well as the pointer.
    t.member("HouseNumber", &HouseCuspDto::houseNumber);
    t.member("StartLongitude", &HouseCuspDto::startLongitude);
    t.member("MidLongitude", &HouseCuspDto::midLongitude);
    t.member("EndLongitude", &HouseCuspDto::endLongitude);
    t.member("StarLord", &HouseCuspDto::starLord);
    t.member("SubLord", &HouseCuspDto::subLord);
    t.member("SubSubLord", &HouseCuspDto::subSubLord);
}

// The names pair with enumerators explicitly, so reordering the enum in its header does not move a
// name to a different mode. A renamed enumerator breaks the build here, and its text should then
// be kept unless the wire changes too.
void describeJson(JsonEnumTable<MainGridMode>& t, JsonIn<CalcWireJsonContext>) {
    t.value("AllBody", MainGridMode::AllBody);
    t.value("BasicBody", MainGridMode::BasicBody);
    t.value("SpecialLagna", MainGridMode::SpecialLagna);
    t.value("Upagraha", MainGridMode::Upagraha);
    t.value("SpecialSputa", MainGridMode::SpecialSputa);
    t.value("Sahama", MainGridMode::Sahama);
    t.value("Arudha", MainGridMode::Arudha);
}

// PrintDetailRow below uses the same two names, Label and Value, but it is a separate type with
// its own table. A change to one does not reach the other.
void describeJson(JsonTable<MainInfoItem>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Label", &MainInfoItem::label);
    t.member("Value", &MainInfoItem::value);
}

void describeJson(JsonTable<MainInfoSection>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Title", &MainInfoSection::title);
    t.member("Items", &MainInfoSection::items);
}

// Sunrise, Sunset and NextSunrise are three separate entries, so the following day's sunrise
// travels with the record and has to be filled in its own right.
void describeJson(JsonTable<PanchangaDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Sunrise", &PanchangaDto::sunrise);
    t.member("Sunset", &PanchangaDto::sunset);
    t.member("NextSunrise", &PanchangaDto::nextSunrise);
    t.member("Thithi", &PanchangaDto::thithi);
    t.member("Karana", &PanchangaDto::karana);
    t.member("Yoga", &PanchangaDto::yoga);
    t.member("Nakshatra", &PanchangaDto::nakshatra);
    t.member("Hora", &PanchangaDto::hora);
}

void describeJson(JsonTable<ParivartanaPair>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Sign1", &ParivartanaPair::sign1);
    t.member("Sign2", &ParivartanaPair::sign2);
}

// The body is called Name here, while the row types such as AstronomyRowDto and ShadvargaRowDto
// call it Planet. The sign likewise is SignNumber here and Sign in the grid and shadvarga tables.
void describeJson(JsonTable<PlanetPositionDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Name", &PlanetPositionDto::name);
    t.member("SignNumber", &PlanetPositionDto::signNumber);
    t.member("Longitude", &PlanetPositionDto::longitude);
    t.member("HouseNumber", &PlanetPositionDto::houseNumber);
    t.member("IsRetrograde", &PlanetPositionDto::isRetrograde);
}

void describeJson(JsonTable<PrintDetailRow>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Label", &PrintDetailRow::label);
    t.member("Value", &PrintDetailRow::value);
}

// Today is sent as part of the request, so the date the texts are built for is the caller's choice
// and has to be set along with the nested Request.
void describeJson(JsonTable<PrintTextRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Request", &PrintTextRequest::request);
    t.member("Metadata", &PrintTextRequest::metadata);
    t.member("Settings", &PrintTextRequest::settings);
    t.member("Today", &PrintTextRequest::today);
}

void describeJson(JsonTable<PrintTexts>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Narrative", &PrintTexts::narrative);
    t.member("BirthRows", &PrintTexts::birthRows);
    t.member("PanchangaRows", &PrintTexts::panchangaRows);
    t.member("FooterSentence", &PrintTexts::footerSentence);
    // Vimsottari and VimsottariBook are separate entries with similar names; swapping their
    // pointers would still compile if the two fields have the same type, so check the pairs by
    // eye.
    t.member("Vimsottari", &PrintTexts::vimsottari);
    t.member("VimsottariBook", &PrintTexts::vimsottariBook);
    t.member("Yogini", &PrintTexts::yogini);
}

void describeJson(JsonTable<ShadvargaColumnDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("DivisionName", &ShadvargaColumnDto::divisionName);
    t.member("Sign", &ShadvargaColumnDto::sign);
    t.member("Longitude", &ShadvargaColumnDto::longitude);
    t.member("NakshatraPada", &ShadvargaColumnDto::nakshatraPada);
    t.member("Bala", &ShadvargaColumnDto::bala);
    t.member("Avastha", &ShadvargaColumnDto::avastha);
}

// A row names its body once and keeps the per-division values under Columns, so the body is not
// repeated in the ShadvargaColumnDto entries.
void describeJson(JsonTable<ShadvargaRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Planet", &ShadvargaRowDto::planet);
    t.member("Columns", &ShadvargaRowDto::columns);
}

// Index travels beside Name, so a point carries its own number and does not depend on its place in
// a list. ChartDto holds these points in an optional list.
void describeJson(JsonTable<SpecialPoint>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Index", &SpecialPoint::index);
    t.member("Name", &SpecialPoint::name);
    t.member("Longitude", &SpecialPoint::longitude);
}

// This table and the next share Rasi, Sputa and DivisionalLords but describe different rows:
// houses here, bodies there. Only the house rows carry the two lords CuspNakLord and MidNakLord.
void describeJson(JsonTable<SripatiBhavaRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("House", &SripatiBhavaRowDto::house);
    t.member("Rasi", &SripatiBhavaRowDto::rasi);
    t.member("Sputa", &SripatiBhavaRowDto::sputa);
    t.member("DivisionalLords", &SripatiBhavaRowDto::divisionalLords);
    t.member("CuspNakLord", &SripatiBhavaRowDto::cuspNakLord);
    t.member("MidNakLord", &SripatiBhavaRowDto::midNakLord);
}

void describeJson(JsonTable<SripatiGrahaRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Planet", &SripatiGrahaRowDto::planet);
    t.member("Rasi", &SripatiGrahaRowDto::rasi);
    t.member("Sputa", &SripatiGrahaRowDto::sputa);
    t.member("Nakshatra", &SripatiGrahaRowDto::nakshatra);
    t.member("Pada", &SripatiGrahaRowDto::pada);
    t.member("DivisionalLords", &SripatiGrahaRowDto::divisionalLords);
}

// BhavaRows and GrahaRows sit beside Bhavas and Planets, four distinct fields with related
// meanings. The row entries and the other two must not be taken for aliases of one another.
void describeJson(JsonTable<SripatiResultDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("BhavaRows", &SripatiResultDto::bhavaRows);
    t.member("GrahaRows", &SripatiResultDto::grahaRows);
    t.member("HouseBodies", &SripatiResultDto::houseBodies);
    t.member("Bhavas", &SripatiResultDto::bhavas);
    t.member("Planets", &SripatiResultDto::planets);
}

// Like the other mode enums, the list has to be extended by hand when an enumerator is added,
// since a missing name is not a compile error.
void describeJson(JsonEnumTable<SubGridMode>& t, JsonIn<CalcWireJsonContext>) {
    t.value("Erashtaka", SubGridMode::Erashtaka);
    t.value("SpecialNakshatraMoon", SubGridMode::SpecialNakshatraMoon);
    t.value("SpecialNakshatraLagna", SubGridMode::SpecialNakshatraLagna);
    t.value("NakathTaraMoon", SubGridMode::NakathTaraMoon);
    t.value("Vedha", SubGridMode::Vedha);
    t.value("ViparithaVedha", SubGridMode::ViparithaVedha);
}

void describeJson(JsonTable<SubGridRow>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Item", &SubGridRow::item);
    t.member("Detail", &SubGridRow::detail);
}

// IsNatal and NatalChart are independent entries. The table does not enforce that the flag and the
// chart agree, so whoever fills the request has to keep them consistent.
void describeJson(JsonTable<TathKalaCalculationRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("TargetDateTime", &TathKalaCalculationRequest::targetDateTime);
    t.member("TemporaryLatitude", &TathKalaCalculationRequest::temporaryLatitude);
    t.member("TemporaryLongitude", &TathKalaCalculationRequest::temporaryLongitude);
    t.member("TimeZoneDifference", &TathKalaCalculationRequest::timeZoneDifference);
    t.member("SunriseFlags", &TathKalaCalculationRequest::sunriseFlags);
    t.member("IsNatal", &TathKalaCalculationRequest::isNatal);
    t.member("NatalChart", &TathKalaCalculationRequest::natalChart);
}

// This is the largest table here, 22 entries that gather the results of one calculation. Several
// names recur elsewhere with their own pointers: SpecialPoints also in ChartDto, VargaPositions
// and VargaTablesRequest, and GridRows also in VargaTables. Searching for a wire name alone can
// therefore lead to the wrong record.
void describeJson(JsonTable<TathKalaCalculationResult>& t, JsonIn<CalcWireJsonContext>) {
    t.member("TathKalaChart", &TathKalaCalculationResult::tathKalaChart);
    t.member("TransitChart", &TathKalaCalculationResult::transitChart);
    t.member("Panchanga", &TathKalaCalculationResult::panchanga);
    t.member("GridRows", &TathKalaCalculationResult::gridRows);
    t.member("HouseCusps", &TathKalaCalculationResult::houseCusps);
    t.member("AshtakaVarga", &TathKalaCalculationResult::ashtakaVarga);
    t.member("ExtraDetails", &TathKalaCalculationResult::extraDetails);
    t.member("SpecialPoints", &TathKalaCalculationResult::specialPoints);
    t.member("ShadvargaRows", &TathKalaCalculationResult::shadvargaRows);
    t.member("Arudhas", &TathKalaCalculationResult::arudhas);
    t.member("KpBhavaRows", &TathKalaCalculationResult::kpBhavaRows);
    t.member("KpGrahaRows", &TathKalaCalculationResult::kpGrahaRows);
    t.member("AstronomyRows", &TathKalaCalculationResult::astronomyRows);
    t.member("AspectMatrixRows", &TathKalaCalculationResult::aspectMatrixRows);
    t.member("KpRulingPlanets", &TathKalaCalculationResult::kpRulingPlanets);
    t.member("KpSignificators", &TathKalaCalculationResult::kpSignificators);
    t.member("KpChart", &TathKalaCalculationResult::kpChart);
    t.member("Sripati", &TathKalaCalculationResult::sripati);
    t.member("AppliedAyanamsa", &TathKalaCalculationResult::appliedAyanamsa);
    t.member("MomentSunriseJdUt", &TathKalaCalculationResult::momentSunriseJdUt);
    t.member("RashiTables", &TathKalaCalculationResult::rashiTables);
    // Insights is nested under its own key, so the names in the ChartInsights table, such as
    // HealthReport, do not appear at this level.
    t.member("Insights", &TathKalaCalculationResult::insights);
}

void describeJson(JsonTable<TathKalaExtraDetailsDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("SiderealTime", &TathKalaExtraDetailsDto::siderealTime);
    t.member("PanchamaHora", &TathKalaExtraDetailsDto::panchamaHora);
    t.member("SukshmaHora", &TathKalaExtraDetailsDto::sukshmaHora);
    // The digits are part of the names, in both the text and the field, so they must be kept
    // exactly when an entry is edited.
    t.member("DrekkanaLord22", &TathKalaExtraDetailsDto::drekkanaLord22);
    t.member("NavamsaLord64", &TathKalaExtraDetailsDto::navamsaLord64);
    t.member("DeltaT", &TathKalaExtraDetailsDto::deltaT);
    t.member("Gati", &TathKalaExtraDetailsDto::gati);
}

void describeJson(JsonTable<TathKalaGridRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Planet", &TathKalaGridRowDto::planet);
    t.member("Sign", &TathKalaGridRowDto::sign);
    t.member("Longitude", &TathKalaGridRowDto::longitude);
    t.member("House", &TathKalaGridRowDto::house);
    t.member("Nakshatra", &TathKalaGridRowDto::nakshatra);
    t.member("Pada", &TathKalaGridRowDto::pada);
    t.member("Lord", &TathKalaGridRowDto::lord);
    t.member("Sub", &TathKalaGridRowDto::sub);
    t.member("SubSub", &TathKalaGridRowDto::subSub);
    t.member("Avastha", &TathKalaGridRowDto::avastha);
    t.member("Sayanadi", &TathKalaGridRowDto::sayanadi);
    t.member("Status", &TathKalaGridRowDto::status);
    // RawLongitude and Longitude are separate entries, as are PlanetCode and Planet. Code that
    // reads a row has to pick the right one of each pair, and a new entry must not reuse either
    // name.
    t.member("RawLongitude", &TathKalaGridRowDto::rawLongitude);
    t.member("PlanetCode", &TathKalaGridRowDto::planetCode);
    t.member("BhavaBala", &TathKalaGridRowDto::bhavaBala);
}

// Birth and Transit are two separate parts of the request, and exchanging their pointers would
// silently swap the two moments if their types match.
void describeJson(JsonTable<TransitReportRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Birth", &TransitReportRequest::birth);
    t.member("Transit", &TransitReportRequest::transit);
    t.member("BaseId", &TransitReportRequest::baseId);
}

void describeJson(JsonTable<VahanaInfo>& t, JsonIn<CalcWireJsonContext>) {
    t.member("TransitName", &VahanaInfo::transitName);
    t.member("TransitResult", &VahanaInfo::transitResult);
    t.member("NatalName", &VahanaInfo::natalName);
    t.member("NatalResult", &VahanaInfo::natalResult);
}

// The values of ChartDto's vargas map are described here, one object for each division key such as
// "D9.1". The key itself is not repeated among the entries, so a VargaPositions taken out of the
// map no longer tells which division it belongs to.
void describeJson(JsonTable<VargaPositions>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Ascendant", &VargaPositions::ascendant);
    t.member("Planets", &VargaPositions::planets);
    t.member("SpecialPoints", &VargaPositions::specialPoints);
}

void describeJson(JsonTable<VargaRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Chart", &VargaRequest::chart);
    t.member("Division", &VargaRequest::division);
    t.member("Variant", &VargaRequest::variant);
    t.member("Kind", &VargaRequest::kind);
    // Option goes through computed while the four entries above use member. Keep that distinction
    // when editing, since the two calls register an entry in different ways.
    t.computed("Option", &VargaRequest::option);
}

// The answer keeps its five groups of rows under separate keys, so a new kind of table needs both
// a field in VargaTables and a line here.
void describeJson(JsonTable<VargaTables>& t, JsonIn<CalcWireJsonContext>) {
    t.member("GridRows", &VargaTables::gridRows);
    t.member("SubGridRows", &VargaTables::subGridRows);
    t.member("Aspects", &VargaTables::aspects);
    t.member("Yogas", &VargaTables::yogas);
    t.member("Parivartana", &VargaTables::parivartana);
}

void describeJson(JsonTable<VargaTablesRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Chart", &VargaTablesRequest::chart);
    t.member("Transit", &VargaTablesRequest::transit);
    t.member("SpecialPoints", &VargaTablesRequest::specialPoints);
    t.member("Arudhas", &VargaTablesRequest::arudhas);
    t.member("Gati", &VargaTablesRequest::gati);
    t.member("Calculation", &VargaTablesRequest::calculation);
    // Division, Variant, Kind and the computed Option below repeat the same four names as in
    // VargaRequest. The two tables share no code, so a change to how a division is named has to be
    // made in both.
    t.member("Division", &VargaTablesRequest::division);
    t.member("Variant", &VargaTablesRequest::variant);
    t.member("Kind", &VargaTablesRequest::kind);
    t.computed("Option", &VargaTablesRequest::option);
}

void describeJson(JsonTable<YogaResult>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Name", &YogaResult::name);
    t.member("Description", &YogaResult::description);
}

// The text forms (toString) of the records above, kept here with their tables rather than in the
// headers, where every includer would instantiate each record's table again.

QString AnalysisRequest::toString() const {
    // RecordText::of works from the same table that describeJson fills, so a field registered
    // there needs no change here. The type name is passed as a separate literal because the table
    // does not hold it in the code above; renaming the struct leaves the old text in place until
    // this line is edited too. The view points at the literal and copies nothing.
    return RecordText::of(*this, QLatin1StringView("AnalysisRequest"));
}

QString AnalysisResultDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("AnalysisResultDto"));
}

// A default object is not blank in this form: its points are already set to the rows of zeros, not
// std::nullopt.
QString AshtakaVargaDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("AshtakaVargaDto"));
}

QString AspectGridRow::toString() const {
    return RecordText::of(*this, QLatin1StringView("AspectGridRow"));
}

QString AspectMatrixCell::toString() const {
    return RecordText::of(*this, QLatin1StringView("AspectMatrixCell"));
}

QString AspectMatrixRow::toString() const {
    return RecordText::of(*this, QLatin1StringView("AspectMatrixRow"));
}

QString AstronomyRowDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("AstronomyRowDto"));
}

// Calling this on a chart that still has its divisions takes in the whole vargas map;
// withoutVargas() gives a copy with that field cleared when the divisions are not wanted.
QString ChartDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("ChartDto"));
}

// The record passed here can hold long reports, so this form may be large and is better not built
// in a tight loop.
QString ChartInsights::toString() const {
    return RecordText::of(*this, QLatin1StringView("ChartInsights"));
}

QString HoroscopeFileMetadata::toString() const {
    return RecordText::of(*this, QLatin1StringView("HoroscopeFileMetadata"));
}

QString HouseCuspDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("HouseCuspDto"));
}

QString MainInfoItem::toString() const {
    return RecordText::of(*this, QLatin1StringView("MainInfoItem"));
}

QString MainInfoSection::toString() const {
    return RecordText::of(*this, QLatin1StringView("MainInfoSection"));
}

QString PanchangaDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("PanchangaDto"));
}

QString ParivartanaPair::toString() const {
    return RecordText::of(*this, QLatin1StringView("ParivartanaPair"));
}

QString PlanetPositionDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("PlanetPositionDto"));
}

QString PrintDetailRow::toString() const {
    return RecordText::of(*this, QLatin1StringView("PrintDetailRow"));
}

QString PrintTextRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("PrintTextRequest"));
}

QString PrintTexts::toString() const {
    return RecordText::of(*this, QLatin1StringView("PrintTexts"));
}

QString ShadvargaColumnDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("ShadvargaColumnDto"));
}

QString ShadvargaRowDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("ShadvargaRowDto"));
}

QString SpecialPoint::toString() const {
    return RecordText::of(*this, QLatin1StringView("SpecialPoint"));
}

QString SripatiBhavaRowDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("SripatiBhavaRowDto"));
}

QString SripatiGrahaRowDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("SripatiGrahaRowDto"));
}

QString SripatiResultDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("SripatiResultDto"));
}

QString SubGridRow::toString() const {
    return RecordText::of(*this, QLatin1StringView("SubGridRow"));
}

QString TathKalaCalculationRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("TathKalaCalculationRequest"));
}

// The whole result is handed over, nested records included, so a text is built from far more than
// a single row. For one row, call that row type's own toString.
QString TathKalaCalculationResult::toString() const {
    return RecordText::of(*this, QLatin1StringView("TathKalaCalculationResult"));
}

QString TathKalaExtraDetailsDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("TathKalaExtraDetailsDto"));
}

QString TathKalaGridRowDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("TathKalaGridRowDto"));
}

QString TransitReportRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("TransitReportRequest"));
}

QString VahanaInfo::toString() const {
    return RecordText::of(*this, QLatin1StringView("VahanaInfo"));
}

QString VargaPositions::toString() const {
    return RecordText::of(*this, QLatin1StringView("VargaPositions"));
}

QString VargaRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("VargaRequest"));
}

QString VargaTables::toString() const {
    return RecordText::of(*this, QLatin1StringView("VargaTables"));
}

QString VargaTablesRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("VargaTablesRequest"));
}

// The literal has to match the type it stands in; a copied method with the previous record's name
// would compile and label the text wrongly.
QString YogaResult::toString() const {
    return RecordText::of(*this, QLatin1StringView("YogaResult"));
}

} // namespace nv
