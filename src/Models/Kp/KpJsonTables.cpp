// The JSON tables of this folder's types, compiled once here rather than in every file that
// reads or writes one of them (see Core/Serialization/JsonTable.h).

#include "Core/Serialization/RecordText.h"
#include "Models/Kp/KpBhavaRowDto.h"
#include "Models/Kp/KpBody.h"
#include "Models/Kp/KpChartContext.h"
#include "Models/Kp/KpChartDto.h"
#include "Models/Kp/KpChartEntry.h"
#include "Models/Kp/KpChartEntryKind.h"
#include "Models/Kp/KpChartKind.h"
#include "Models/Kp/KpChartResult.h"
#include "Models/Kp/KpGrahaRowDto.h"
#include "Models/Kp/KpRulingPlanetDto.h"
#include "Models/Kp/KpSignificatorRowDto.h"

namespace nv {

// Pairs each JSON name with a field by member pointer. Renaming a field in C++ leaves the JSON
// name alone, while editing a string here changes the wire format. A field added to the struct
// needs its own line here, because nothing derives the table from the struct.
void describeJson(JsonTable<KpBhavaRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("House", &KpBhavaRowDto::house);
    t.member("StartLong", &KpBhavaRowDto::startLong);
    t.member("Nakshatra", &KpBhavaRowDto::nakshatra);
    t.member("Pada", &KpBhavaRowDto::pada);
    t.member("StarLord", &KpBhavaRowDto::starLord);
    t.member("SubLord", &KpBhavaRowDto::subLord);
    t.member("SubSubLord", &KpBhavaRowDto::subSubLord);
    // This member and the four after it start as empty texts in the struct, the seven before it as
    // null. A member that no input sets therefore ends up empty or null depending on which group
    // it is in.
    t.member("SookshmaLord", &KpBhavaRowDto::sookshmaLord);
    t.member("PranaLord", &KpBhavaRowDto::pranaLord);
    t.member("DehaLord", &KpBhavaRowDto::dehaLord);
    t.member("SignLord", &KpBhavaRowDto::signLord);
    t.member("Sign", &KpBhavaRowDto::sign);
}

// The defaulted operator== does not go through this table. A field left out here would still count
// in comparisons but would be lost on a JSON round trip.
void describeJson(JsonTable<KpBody>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Code", &KpBody::code);
    t.member("Longitude", &KpBody::longitude);
    t.member("IsRetrograde", &KpBody::isRetrograde);
    t.member("House", &KpBody::house);
    t.member("Lords", &KpBody::lords);
}

void describeJson(JsonTable<KpChartContext>& t, JsonIn<CalcWireJsonContext>) {
    t.member("LocalTime", &KpChartContext::localTime);
    t.member("TimeZoneHours", &KpChartContext::timeZoneHours);
    t.member("Latitude", &KpChartContext::latitude);
    t.member("Longitude", &KpChartContext::longitude);
    t.member("AyanamsaMethod", &KpChartContext::ayanamsaMethod);
    // The one optional member of the context: unset stays distinct from a lagna of 0.
    t.member("TransitLagna", &KpChartContext::transitLagna);
}

// Entries needs the table of KpChartEntry, which is defined further down. The declaration in
// KpChartEntry.h makes it visible here, so the order of the definitions in this file does not
// matter.
void describeJson(JsonTable<KpChartDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("AscendantSign", &KpChartDto::ascendantSign);
    t.member("AscendantLongitude", &KpChartDto::ascendantLongitude);
    t.member("Entries", &KpChartDto::entries);
}

void describeJson(JsonTable<KpChartEntry>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Kind", &KpChartEntry::kind);
    t.member("Code", &KpChartEntry::code);
    t.member("CuspNumber", &KpChartEntry::cuspNumber);
    t.member("Longitude", &KpChartEntry::longitude);
    t.member("IsRetrograde", &KpChartEntry::isRetrograde);
    t.member("StarLord", &KpChartEntry::starLord);
    t.member("SubLord", &KpChartEntry::subLord);
    // Registered as computed because sign() is a function with no field behind it to read into. It
    // is worked out from the longitude on each call, so the two cannot disagree: 45.5 / 30 is
    // about 1.52, which truncates to 1 and gives sign 2, while 29.9 gives 1 and exactly 30 gives
    // 2.
    t.computed("Sign", &KpChartEntry::sign);
}

// The names are tied to the enumerators, not to their numbers. A new enumerator needs a line here
// as well as in the enum.
void describeJson(JsonEnumTable<KpChartEntryKind>& t, JsonIn<CalcWireJsonContext>) {
    t.value("Planet", KpChartEntryKind::Planet);
    t.value("Cusp", KpChartEntryKind::Cusp);
    t.value("Fortuna", KpChartEntryKind::Fortuna);
}

// Natal is also the kind of a default-built KpChartResult, so seeing it does not prove that a kind
// was set.
void describeJson(JsonEnumTable<KpChartKind>& t, JsonIn<CalcWireJsonContext>) {
    t.value("Natal", KpChartKind::Natal);
    t.value("Horary", KpChartKind::Horary);
    t.value("Gochara", KpChartKind::Gochara);
}

// The outermost table: its lists and nested records use the tables of their own element types,
// picked by overload on the JsonTable argument. Those for the KP types are in this file, and a
// change to one of them changes the JSON of the whole result.
void describeJson(JsonTable<KpChartResult>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Kind", &KpChartResult::kind);
    t.member("KpNumber", &KpChartResult::kpNumber);
    // The nested chart has an AscendantLongitude of its own. They are separate fields, and nothing
    // in these tables keeps them equal.
    t.member("AscendantLongitude", &KpChartResult::ascendantLongitude);
    t.member("QuestionTime", &KpChartResult::questionTime);
    t.member("Cusps", &KpChartResult::cusps);
    t.member("Bodies", &KpChartResult::bodies);
    t.member("BhavaRows", &KpChartResult::bhavaRows);
    t.member("GrahaRows", &KpChartResult::grahaRows);
    t.member("RulingPlanets", &KpChartResult::rulingPlanets);
    t.member("Significators", &KpChartResult::significators);
    t.member("DasaPeriods", &KpChartResult::dasaPeriods);
    t.member("Chart", &KpChartResult::chart);
    t.member("MoonLongitude", &KpChartResult::moonLongitude);
    t.member("Context", &KpChartResult::context);
}

// Several names also occur in the cusp row's table, but each record keeps its own list, so a
// rename in one leaves the other untouched.
void describeJson(JsonTable<KpGrahaRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Planet", &KpGrahaRowDto::planet);
    t.member("House", &KpGrahaRowDto::house);
    t.member("Sign", &KpGrahaRowDto::sign);
    t.member("Longitude", &KpGrahaRowDto::longitude);
    t.member("Nakshatra", &KpGrahaRowDto::nakshatra);
    t.member("Pada", &KpGrahaRowDto::pada);
    t.member("StarLord", &KpGrahaRowDto::starLord);
    t.member("SubLord", &KpGrahaRowDto::subLord);
    t.member("SubSubLord", &KpGrahaRowDto::subSubLord);
    t.member("SookshmaLord", &KpGrahaRowDto::sookshmaLord);
    t.member("PranaLord", &KpGrahaRowDto::pranaLord);
    t.member("DehaLord", &KpGrahaRowDto::dehaLord);
    t.member("IsRetrograde", &KpGrahaRowDto::isRetrograde);
}

// Both texts are nullable, so a role without a planet can be represented.
void describeJson(JsonTable<KpRulingPlanetDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Role", &KpRulingPlanetDto::role);
    t.member("Planet", &KpRulingPlanetDto::planet);
}

void describeJson(JsonTable<KpSignificatorRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("House", &KpSignificatorRowDto::house);
    t.member("HouseLord", &KpSignificatorRowDto::houseLord);
    t.member("StarLord", &KpSignificatorRowDto::starLord);
    t.member("SubLord", &KpSignificatorRowDto::subLord);
    t.member("ResidencePlanets", &KpSignificatorRowDto::residencePlanets);
    t.member("NakshatraSignificators", &KpSignificatorRowDto::nakshatraSignificators);
    t.member("AspectingPlanets", &KpSignificatorRowDto::aspectingPlanets);
}

// The text forms (toString) of the records above, kept here with their tables rather than in the
// headers, where every includer would instantiate each record's table again.

QString KpBhavaRowDto::toString() const {
    // Passes the record with its type name to RecordText, which works from the table above. The
    // name is a literal, so renaming the struct does not change the text until this string is
    // edited too.
    return RecordText::of(*this, QLatin1StringView("KpBhavaRowDto"));
}

QString KpBody::toString() const {
    return RecordText::of(*this, QLatin1StringView("KpBody"));
}

QString KpChartContext::toString() const {
    return RecordText::of(*this, QLatin1StringView("KpChartContext"));
}

QString KpChartDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KpChartDto"));
}

QString KpChartEntry::toString() const {
    return RecordText::of(*this, QLatin1StringView("KpChartEntry"));
}

QString KpChartResult::toString() const {
    return RecordText::of(*this, QLatin1StringView("KpChartResult"));
}

QString KpGrahaRowDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KpGrahaRowDto"));
}

QString KpRulingPlanetDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KpRulingPlanetDto"));
}

QString KpSignificatorRowDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KpSignificatorRowDto"));
}

} // namespace nv
