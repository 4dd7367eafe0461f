// The JSON tables of this folder's types, compiled once here rather than in every file that
// reads or writes one of them (see Core/Serialization/JsonTable.h).

#include "Core/Serialization/RecordText.h"
#include "Models/Litha/LithaAlmanacMode.h"
#include "Models/Litha/LithaAlmanacRowDto.h"
#include "Models/Litha/MuhurthaInterval.h"
#include "Models/Litha/MuhurthaResultRowDto.h"
#include "Models/Litha/MuhurthaSearchOptions.h"
#include "Models/Litha/SpecialNakathType.h"

namespace nv {

// Ties each almanac mode to its JSON name. The row type below is shared by all seven modes, so a
// new mode needs a line here and a meaning for the columns, but no new row table.
void describeJson(JsonEnumTable<LithaAlmanacMode>& t, JsonIn<CalcWireJsonContext>) {
    t.value("DailyPanchanga", LithaAlmanacMode::DailyPanchanga);
    t.value("PoyaAndAmavaka", LithaAlmanacMode::PoyaAndAmavaka);
    t.value("PlanetRashiTransits", LithaAlmanacMode::PlanetRashiTransits);
    t.value("PlanetaryAspects", LithaAlmanacMode::PlanetaryAspects);
    t.value("DailyRahuKalaya", LithaAlmanacMode::DailyRahuKalaya);
    t.value("DailyLagnaWindows", LithaAlmanacMode::DailyLagnaWindows);
    t.value("JupiterSamvatsara", LithaAlmanacMode::JupiterSamvatsara);
}

// The row does not carry the mode that gives its columns their meaning, so whoever holds a row has
// to remember which mode was asked for.
void describeJson(JsonTable<LithaAlmanacRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("MomentLocal", &LithaAlmanacRowDto::momentLocal);
    t.member("Col1", &LithaAlmanacRowDto::col1);
    t.member("Col2", &LithaAlmanacRowDto::col2);
    t.member("Col3", &LithaAlmanacRowDto::col3);
    t.member("Col4", &LithaAlmanacRowDto::col4);
    // From Col5 on, the struct's default is an empty text; Col1 to Col4 default to null.
    t.member("Col5", &LithaAlmanacRowDto::col5);
    t.member("Col6", &LithaAlmanacRowDto::col6);
    t.member("Col7", &LithaAlmanacRowDto::col7);
}

// The codes travel as plain integers, with no enum table to turn them into names or to limit their
// range.
void describeJson(JsonTable<MuhurthaInterval>& t, JsonIn<CalcWireJsonContext>) {
    t.member("StartJdUt", &MuhurthaInterval::startJdUt);
    t.member("EndJdUt", &MuhurthaInterval::endJdUt);
    t.member("DayIndex", &MuhurthaInterval::dayIndex);
    t.member("DinaSrudhi", &MuhurthaInterval::dinaSrudhi);
    t.member("ThithiSrudhi", &MuhurthaInterval::thithiSrudhi);
    t.member("ThithiNumber", &MuhurthaInterval::thithiNumber);
    t.member("SpecialCode", &MuhurthaInterval::specialCode);
    t.member("Nakshatra", &MuhurthaInterval::nakshatra);
    t.member("Karana", &MuhurthaInterval::karana);
    t.member("Yoga", &MuhurthaInterval::yoga);
    t.member("SunRashi", &MuhurthaInterval::sunRashi);
    t.member("HoraPlanet", &MuhurthaInterval::horaPlanet);
    t.member("DagdaFlag", &MuhurthaInterval::dagdaFlag);
    // Worked out from the two ends, which are in days, so there is no field to read it into. A
    // start of 2460000.25 and an end of 2460000.5 differ by 0.25 day, and times 24 that is 6
    // hours. An end before the start gives a negative duration, as nothing clamps it.
    t.computed("DurationHours", &MuhurthaInterval::durationHours);
}

// The times, the texts and the raw interval are independent members here. Changing StartLocal does
// not refresh StartDateText or StartTimeText, and DurationText is a stored text, unlike the
// computed DurationHours of the raw interval.
void describeJson(JsonTable<MuhurthaResultRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("StartLocal", &MuhurthaResultRowDto::startLocal);
    t.member("EndLocal", &MuhurthaResultRowDto::endLocal);
    t.member("StartDateText", &MuhurthaResultRowDto::startDateText);
    t.member("StartTimeText", &MuhurthaResultRowDto::startTimeText);
    t.member("EndDateText", &MuhurthaResultRowDto::endDateText);
    t.member("EndTimeText", &MuhurthaResultRowDto::endTimeText);
    t.member("DurationText", &MuhurthaResultRowDto::durationText);
    t.member("WeekdayText", &MuhurthaResultRowDto::weekdayText);
    t.member("NakshatraText", &MuhurthaResultRowDto::nakshatraText);
    t.member("DinaSrudhiText", &MuhurthaResultRowDto::dinaSrudhiText);
    t.member("IsDinaAuspicious", &MuhurthaResultRowDto::isDinaAuspicious);
    t.member("ThithiPakshaText", &MuhurthaResultRowDto::thithiPakshaText);
    t.member("ThithiNameText", &MuhurthaResultRowDto::thithiNameText);
    t.member("ThithiSrudhiText", &MuhurthaResultRowDto::thithiSrudhiText);
    t.member("IsThithiAuspicious", &MuhurthaResultRowDto::isThithiAuspicious);
    t.member("KaranaText", &MuhurthaResultRowDto::karanaText);
    t.member("YogaText", &MuhurthaResultRowDto::yogaText);
    t.member("DagdaText", &MuhurthaResultRowDto::dagdaText);
    t.member("HoraText", &MuhurthaResultRowDto::horaText);
    t.member("SpecialStatusText", &MuhurthaResultRowDto::specialStatusText);
    // Nests the interval's own table, so its codes and DurationHours appear inside the row's JSON.
    // The member is optional, and a row without it is still valid for this table.
    t.member("RawInterval", &MuhurthaResultRowDto::rawInterval);
}

// Members missing from the text keep the struct's defaults, and not all of those are zero or
// false. A text holding only ShowHora = true still gives a DinaThithiMethod of 1, with
// FilterBySrudhi and the three Remove flags on, so a filter has to be written as false to be
// turned off.
void describeJson(JsonTable<MuhurthaSearchOptions>& t, JsonIn<CalcWireJsonContext>) {
    t.member("StartLocalDateTime", &MuhurthaSearchOptions::startLocalDateTime);
    t.member("EndLocalDateTime", &MuhurthaSearchOptions::endLocalDateTime);
    t.member("Latitude", &MuhurthaSearchOptions::latitude);
    t.member("Longitude", &MuhurthaSearchOptions::longitude);
    t.member("TimeZoneHours", &MuhurthaSearchOptions::timeZoneHours);
    t.member("DinaThithiMethod", &MuhurthaSearchOptions::dinaThithiMethod);
    t.member("FilterBySrudhi", &MuhurthaSearchOptions::filterBySrudhi);
    // Null and an empty set are different values here, and equality of two option records tells
    // them apart.
    t.member("SelectedSrudhiCodes", &MuhurthaSearchOptions::selectedSrudhiCodes);
    t.member("RemoveVishaKarana", &MuhurthaSearchOptions::removeVishaKarana);
    t.member("RemoveVishaYoga", &MuhurthaSearchOptions::removeVishaYoga);
    t.member("RemoveDagdaThithi", &MuhurthaSearchOptions::removeDagdaThithi);
    t.member("ShowHora", &MuhurthaSearchOptions::showHora);
    t.member("SpecialPurpose", &MuhurthaSearchOptions::specialPurpose);
}

// None is the default of specialPurpose, so a search made for no special undertaking needs no
// extra flag.
void describeJson(JsonEnumTable<SpecialNakathType>& t, JsonIn<CalcWireJsonContext>) {
    t.value("None", SpecialNakathType::None);
    t.value("SeedSowing", SpecialNakathType::SeedSowing);
    t.value("CoconutTreePlanting", SpecialNakathType::CoconutTreePlanting);
    t.value("HairCutting", SpecialNakathType::HairCutting);
    t.value("FirstSolidFood", SpecialNakathType::FirstSolidFood);
    t.value("EarPiercing", SpecialNakathType::EarPiercing);
    t.value("Marriage", SpecialNakathType::Marriage);
}

// The text forms (toString) of the records above, kept here with their tables rather than in the
// headers, where every includer would instantiate each record's table again.

QString LithaAlmanacRowDto::toString() const {
    // As with the KP records, the type name is a literal that has to follow a rename of the struct
    // by hand.
    return RecordText::of(*this, QLatin1StringView("LithaAlmanacRowDto"));
}

QString MuhurthaInterval::toString() const {
    return RecordText::of(*this, QLatin1StringView("MuhurthaInterval"));
}

QString MuhurthaResultRowDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("MuhurthaResultRowDto"));
}

QString MuhurthaSearchOptions::toString() const {
    return RecordText::of(*this, QLatin1StringView("MuhurthaSearchOptions"));
}

} // namespace nv
