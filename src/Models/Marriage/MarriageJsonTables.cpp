// The JSON tables of this folder's types, compiled once here rather than in every file that
// reads or writes one of them (see Core/Serialization/JsonTable.h).

#include "Core/Serialization/RecordText.h"
#include "Models/Marriage/DoshaReference.h"
#include "Models/Marriage/DoshaStatus.h"
#include "Models/Marriage/KujaDoshaComparisonResultDto.h"
#include "Models/Marriage/KujaDoshaPersonResultDto.h"
#include "Models/Marriage/KujaDoshaReferenceRowDto.h"
#include "Models/Marriage/KutaCountedFrom.h"
#include "Models/Marriage/KutaFamilyDto.h"
#include "Models/Marriage/KutaMatchItemDto.h"
#include "Models/Marriage/KutaPersonInputDto.h"
#include "Models/Marriage/KutaReferenceIcon.h"
#include "Models/Marriage/KutaReferenceKind.h"
#include "Models/Marriage/KutaResultLevel.h"
#include "Models/Marriage/KutaSummaryReportDto.h"
#include "Models/Marriage/KutaSummaryScoreDto.h"
#include "Models/Marriage/KutaTradition.h"
#include "Models/Marriage/KutaVariantRowDto.h"
#include "Models/Marriage/MarriageAnalysisReportDto.h"
#include "Models/Marriage/MarriageBhavaSectionDto.h"
#include "Models/Marriage/MarriageKutaResultDto.h"
#include "Models/Marriage/MarriagePersonDetailsDto.h"
#include "Models/Marriage/VishaKanyaResultDto.h"

namespace nv {

// Each entry pairs a JSON name with an enumerator, and the overload is picked by the table type of
// the first parameter. The compiler does not check the list against the enum, so a new enumerator
// needs its own line here.
void describeJson(JsonEnumTable<DoshaReference>& t, JsonIn<CalcWireJsonContext>) {
    t.value("Ascendant", DoshaReference::Ascendant);
    t.value("Moon", DoshaReference::Moon);
    t.value("Venus", DoshaReference::Venus);
}

// Cancelled is a state of its own beside None and Present, so a dosha that was found and then
// cancelled is not lost as None.
void describeJson(JsonEnumTable<DoshaStatus>& t, JsonIn<CalcWireJsonContext>) {
    t.value("None", DoshaStatus::None);
    t.value("Present", DoshaStatus::Present);
    t.value("Cancelled", DoshaStatus::Cancelled);
}

// The verdict and its text are separate members; nothing here derives one from the other, so code
// that changes one must change both.
void describeJson(JsonTable<KujaDoshaComparisonResultDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Girl", &KujaDoshaComparisonResultDto::girl);
    t.member("Boy", &KujaDoshaComparisonResultDto::boy);
    t.member("CompatibilityResult", &KujaDoshaComparisonResultDto::compatibilityResult);
    t.member("CompatibilityText", &KujaDoshaComparisonResultDto::compatibilityText);
}

// The entries come in pairs, one for the dosha and one for its cancellation, for each of the three
// references.
void describeJson(JsonTable<KujaDoshaPersonResultDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("FromLagna", &KujaDoshaPersonResultDto::fromLagna);
    t.member("FromLagnaCancelled", &KujaDoshaPersonResultDto::fromLagnaCancelled);
    t.member("FromMoon", &KujaDoshaPersonResultDto::fromMoon);
    t.member("FromMoonCancelled", &KujaDoshaPersonResultDto::fromMoonCancelled);
    t.member("FromVenus", &KujaDoshaPersonResultDto::fromVenus);
    t.member("FromVenusCancelled", &KujaDoshaPersonResultDto::fromVenusCancelled);
    t.member("CancellationExplanations", &KujaDoshaPersonResultDto::cancellationExplanations);
    // Registered with computed, not member, like the derived flags of KutaVariantRowDto further
    // down.
    t.computed("HasAnyDosha", &KujaDoshaPersonResultDto::hasAnyDosha);
    t.computed("HasCancellations", &KujaDoshaPersonResultDto::hasCancellations);
    t.computed("IsFullyCancelled", &KujaDoshaPersonResultDto::isFullyCancelled);
}

void describeJson(JsonTable<KujaDoshaReferenceRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Reference", &KujaDoshaReferenceRowDto::reference);
    t.member("ReferenceText", &KujaDoshaReferenceRowDto::referenceText);
    t.member("Girl", &KujaDoshaReferenceRowDto::girl);
    t.member("Boy", &KujaDoshaReferenceRowDto::boy);
    t.member("GirlText", &KujaDoshaReferenceRowDto::girlText);
    t.member("BoyText", &KujaDoshaReferenceRowDto::boyText);
    // The flags mirror the names of DoshaReference once and those of DoshaStatus once per partner.
    // A name added to either enum gets no flag in this form until a line is added here.
    t.computed("IsAscendant", &KujaDoshaReferenceRowDto::isAscendant);
    t.computed("IsMoon", &KujaDoshaReferenceRowDto::isMoon);
    t.computed("IsVenus", &KujaDoshaReferenceRowDto::isVenus);
    t.computed("GirlNone", &KujaDoshaReferenceRowDto::girlNone);
    t.computed("GirlPresent", &KujaDoshaReferenceRowDto::girlPresent);
    t.computed("GirlCancelled", &KujaDoshaReferenceRowDto::girlCancelled);
    t.computed("BoyNone", &KujaDoshaReferenceRowDto::boyNone);
    t.computed("BoyPresent", &KujaDoshaReferenceRowDto::boyPresent);
    t.computed("BoyCancelled", &KujaDoshaReferenceRowDto::boyCancelled);
}

// None has a name in the table because it is an ordinary value: it is the default of a row, and
// hasCountedFrom() is false for it.
void describeJson(JsonEnumTable<KutaCountedFrom>& t, JsonIn<CalcWireJsonContext>) {
    t.value("None", KutaCountedFrom::None);
    t.value("Girl", KutaCountedFrom::Girl);
    t.value("Boy", KutaCountedFrom::Boy);
}

// The order of Rows carries meaning, so code that reads or writes a family must not sort it. The
// list is not optional: a family without variants has an empty list, not a missing one.
void describeJson(JsonTable<KutaFamilyDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Name", &KutaFamilyDto::name);
    t.member("Rows", &KutaFamilyDto::rows);
}

// The JSON names are literals, independent of the C++ names. Renaming a field leaves the JSON as
// it was, while changing a literal changes what is exchanged with the server.
void describeJson(JsonTable<KutaMatchItemDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Key", &KutaMatchItemDto::key);
    t.member("DisplayName", &KutaMatchItemDto::displayName);
    t.member("Tradition", &KutaMatchItemDto::tradition);
    t.member("Reference", &KutaMatchItemDto::reference);
    t.member("IsPrimaryRow", &KutaMatchItemDto::isPrimaryRow);
    t.member("Result", &KutaMatchItemDto::result);
    t.member("ResultText", &KutaMatchItemDto::resultText);
    t.member("FactorGirl", &KutaMatchItemDto::factorGirl);
    t.member("FactorBoy", &KutaMatchItemDto::factorBoy);
    t.member("GirlDisplay", &KutaMatchItemDto::girlDisplay);
    t.member("BoyDisplay", &KutaMatchItemDto::boyDisplay);
    // Value is an int and ExactValue a Real. Both are stored, and neither is rounded or computed
    // from the other here.
    t.member("Value", &KutaMatchItemDto::value);
    t.member("ExactValue", &KutaMatchItemDto::exactValue);
    t.member("MaxAshtakutaValue", &KutaMatchItemDto::maxAshtakutaValue);
    t.member("ReasonCode", &KutaMatchItemDto::reasonCode);
    t.member("ReasonText", &KutaMatchItemDto::reasonText);
}

// Each longitude map is optional as a whole, so a missing map differs from an empty one. The
// weekday is a plain int that starts at 0, so an unset weekday looks the same as a real 0.
void describeJson(JsonTable<KutaPersonInputDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("D1Longitudes", &KutaPersonInputDto::d1Longitudes);
    t.member("D9Longitudes", &KutaPersonInputDto::d9Longitudes);
    t.member("WeekdaySundayZero", &KutaPersonInputDto::weekdaySundayZero);
}

// Moon and Ascendant have the same numbers, 1 and 2, as in KutaReferenceKind, but the kinds 3 to 5
// have no icon. A cast from kind to icon would therefore give values this table has no name for.
void describeJson(JsonEnumTable<KutaReferenceIcon>& t, JsonIn<CalcWireJsonContext>) {
    t.value("None", KutaReferenceIcon::None);
    t.value("Moon", KutaReferenceIcon::Moon);
    t.value("Ascendant", KutaReferenceIcon::Ascendant);
}

void describeJson(JsonEnumTable<KutaReferenceKind>& t, JsonIn<CalcWireJsonContext>) {
    t.value("General", KutaReferenceKind::General);
    t.value("Moon", KutaReferenceKind::Moon);
    t.value("Ascendant", KutaReferenceKind::Ascendant);
    t.value("Boy", KutaReferenceKind::Boy);
    t.value("Nakshatra", KutaReferenceKind::Nakshatra);
    t.value("Rashi", KutaReferenceKind::Rashi);
}

// The numbers rise from worst to best, 0 to 4. A level outside this list sets none of the five
// verdict flags of KutaVariantRowDto, yet resultMark() still gives it the mark of VeryBad.
void describeJson(JsonEnumTable<KutaResultLevel>& t, JsonIn<CalcWireJsonContext>) {
    t.value("VeryBad", KutaResultLevel::VeryBad);
    t.value("Bad", KutaResultLevel::Bad);
    t.value("Neutral", KutaResultLevel::Neutral);
    t.value("Good", KutaResultLevel::Good);
    t.value("VeryGood", KutaResultLevel::VeryGood);
}

// The values are nested records with a table of their own further down. The order of the
// definitions does not matter, since the headers declare the overloads first.
void describeJson(JsonTable<KutaSummaryReportDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Sl20", &KutaSummaryReportDto::sl20);
    t.member("In20", &KutaSummaryReportDto::in20);
    t.member("Sl10", &KutaSummaryReportDto::sl10);
    t.member("In10", &KutaSummaryReportDto::in10);
    t.member("Sl8", &KutaSummaryReportDto::sl8);
    t.member("In8", &KutaSummaryReportDto::in8);
}

// Percentage is stored beside Value and MaxValue rather than derived from them. No division
// happens here when MaxValue is 0, and code that changes Value must set Percentage itself.
void describeJson(JsonTable<KutaSummaryScoreDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Good", &KutaSummaryScoreDto::good);
    t.member("Neutral", &KutaSummaryScoreDto::neutral);
    t.member("Bad", &KutaSummaryScoreDto::bad);
    t.member("Value", &KutaSummaryScoreDto::value);
    t.member("MaxValue", &KutaSummaryScoreDto::maxValue);
    t.member("Percentage", &KutaSummaryScoreDto::percentage);
}

// Both is 0 and so the default. KutaVariantRowDto treats it as having no tradition to show:
// hasTradition(), isSriLankan() and isIndian() are all false for it.
void describeJson(JsonEnumTable<KutaTradition>& t, JsonIn<CalcWireJsonContext>) {
    t.value("Both", KutaTradition::Both);
    t.value("SriLankan", KutaTradition::SriLankan);
    t.value("Indian", KutaTradition::Indian);
}

// The item is nested whole under Item. Its tradition and result appear there, while the flags
// worked out from them stand beside it at the row's level.
void describeJson(JsonTable<KutaVariantRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Item", &KutaVariantRowDto::item);
    t.member("IsDefault", &KutaVariantRowDto::isDefault);
    t.member("HasSiblings", &KutaVariantRowDto::hasSiblings);
    t.member("ReferenceIcon", &KutaVariantRowDto::referenceIcon);
    t.member("ReferenceText", &KutaVariantRowDto::referenceText);
    t.member("CountedFrom", &KutaVariantRowDto::countedFrom);
    t.member("CountedFromText", &KutaVariantRowDto::countedFromText);
    t.member("PointsText", &KutaVariantRowDto::pointsText);
    // From here on the entries name methods, which hold no state and follow the fields above. With
    // hasSiblings false both markers are false, whatever isDefault says; with hasSiblings true
    // exactly one of them is true.
    t.computed("ShowDefaultMarker", &KutaVariantRowDto::showDefaultMarker);
    t.computed("ShowVariantMarker", &KutaVariantRowDto::showVariantMarker);
    t.computed("HasTradition", &KutaVariantRowDto::hasTradition);
    t.computed("IsSriLankan", &KutaVariantRowDto::isSriLankan);
    t.computed("IsIndian", &KutaVariantRowDto::isIndian);
    // An icon or a text is enough. With icon None and a text that is not empty, HasReference is
    // true while the Moon and Ascendant flags are both false.
    t.computed("HasReference", &KutaVariantRowDto::hasReference);
    t.computed("IsMoonReference", &KutaVariantRowDto::isMoonReference);
    t.computed("IsAscendantReference", &KutaVariantRowDto::isAscendantReference);
    t.computed("HasCountedFrom", &KutaVariantRowDto::hasCountedFrom);
    t.computed("HasPoints", &KutaVariantRowDto::hasPoints);
    t.computed("IsVeryGood", &KutaVariantRowDto::isVeryGood);
    t.computed("IsGood", &KutaVariantRowDto::isGood);
    t.computed("IsNeutral", &KutaVariantRowDto::isNeutral);
    t.computed("IsBad", &KutaVariantRowDto::isBad);
    t.computed("IsVeryBad", &KutaVariantRowDto::isVeryBad);
    // The mark comes before the text: level Good with the text "Good" gives "✓ Good". Without a
    // result text the label is the mark alone, with its trailing space.
    t.computed("ResultLabel", &KutaVariantRowDto::resultLabel);
}

// The two narratives are members of their own. Nothing here builds them from the section lists, so
// a changed section leaves the narrative as it was.
void describeJson(JsonTable<MarriageAnalysisReportDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("GirlMarriageSections", &MarriageAnalysisReportDto::girlMarriageSections);
    t.member("BoyMarriageSections", &MarriageAnalysisReportDto::boyMarriageSections);
    t.member("GirlChildrenSections", &MarriageAnalysisReportDto::girlChildrenSections);
    t.member("BoyChildrenSections", &MarriageAnalysisReportDto::boyChildrenSections);
    t.member("FullMarriageNarrative", &MarriageAnalysisReportDto::fullMarriageNarrative);
    t.member("FullChildrenNarrative", &MarriageAnalysisReportDto::fullChildrenNarrative);
}

// AfflictionLines may be missing, empty, or hold missing lines, and a reader has to allow for all
// three. BhavaNumber is 0 until it is set.
void describeJson(JsonTable<MarriageBhavaSectionDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Title", &MarriageBhavaSectionDto::title);
    t.member("BhavaNumber", &MarriageBhavaSectionDto::bhavaNumber);
    t.member("AfflictionLines", &MarriageBhavaSectionDto::afflictionLines);
}

// Both collections hold items by value, so a change to an item in one does not reach the other.
// The mapped values are optional too: finding a key in ItemsByKey does not prove that there is an
// item behind it.
void describeJson(JsonTable<MarriageKutaResultDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("ItemsByKey", &MarriageKutaResultDto::itemsByKey);
    t.member("OrderedItems", &MarriageKutaResultDto::orderedItems);
    t.member("Summary", &MarriageKutaResultDto::summary);
}

// These fields are plain strings, so an absent detail is an empty text. HasPlace only tests that
// placeText is not empty; the other details have no such flag.
void describeJson(JsonTable<MarriagePersonDetailsDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Name", &MarriagePersonDetailsDto::name);
    t.member("BornText", &MarriagePersonDetailsDto::bornText);
    t.member("PlaceText", &MarriagePersonDetailsDto::placeText);
    t.member("MoonNakshatra", &MarriagePersonDetailsDto::moonNakshatra);
    t.member("MoonRashi", &MarriagePersonDetailsDto::moonRashi);
    t.member("Ascendant", &MarriagePersonDetailsDto::ascendant);
    t.computed("HasPlace", &MarriagePersonDetailsDto::hasPlace);
}

// There is one IsCancelled for the whole match, not one per reference, so it cannot tell which of
// the two findings was cancelled.
void describeJson(JsonTable<VishaKanyaResultDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("HasFromLagna", &VishaKanyaResultDto::hasFromLagna);
    t.member("FromLagnaStatusText", &VishaKanyaResultDto::fromLagnaStatusText);
    t.member("HasFromMoon", &VishaKanyaResultDto::hasFromMoon);
    t.member("FromMoonStatusText", &VishaKanyaResultDto::fromMoonStatusText);
    t.member("IsCancelled", &VishaKanyaResultDto::isCancelled);
    t.member("CancellationText", &VishaKanyaResultDto::cancellationText);
}

// The text forms (toString) of the records above, kept here with their tables rather than in the
// headers, where every includer would instantiate each record's table again.

QString KujaDoshaComparisonResultDto::toString() const {
    // The type name is passed as a literal and not taken from the type, so renaming the struct
    // leaves the old name in its text until this line is changed too.
    return RecordText::of(*this, QLatin1StringView("KujaDoshaComparisonResultDto"));
}

QString KujaDoshaPersonResultDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KujaDoshaPersonResultDto"));
}

QString KujaDoshaReferenceRowDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KujaDoshaReferenceRowDto"));
}

// The header only declares toString and describeJson. A new record needs both definitions in this
// file, or its users fail to link.
QString KutaFamilyDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KutaFamilyDto"));
}

QString KutaMatchItemDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KutaMatchItemDto"));
}

QString KutaPersonInputDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KutaPersonInputDto"));
}

QString KutaSummaryReportDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KutaSummaryReportDto"));
}

QString KutaSummaryScoreDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KutaSummaryScoreDto"));
}

QString KutaVariantRowDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KutaVariantRowDto"));
}

QString MarriageAnalysisReportDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("MarriageAnalysisReportDto"));
}

QString MarriageBhavaSectionDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("MarriageBhavaSectionDto"));
}

QString MarriageKutaResultDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("MarriageKutaResultDto"));
}

QString MarriagePersonDetailsDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("MarriagePersonDetailsDto"));
}

// QLatin1StringView does not own its characters. A string literal lives as long as the program, so
// the view stays valid for the whole call.
QString VishaKanyaResultDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("VishaKanyaResultDto"));
}

} // namespace nv
