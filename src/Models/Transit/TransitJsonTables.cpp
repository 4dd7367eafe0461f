// The JSON tables of this folder's types, compiled once here rather than in every file that
// reads or writes one of them (see Core/Serialization/JsonTable.h).

#include "Core/Serialization/RecordText.h"
#include "Models/Transit/MagicWheelRequest.h"
#include "Models/Transit/MagicWheelResult.h"
#include "Models/Transit/MagicWheelSample.h"
#include "Models/Transit/MagicWheelTrack.h"
#include "Models/Transit/TransitGraphBody.h"
#include "Models/Transit/TransitGraphRequest.h"
#include "Models/Transit/TransitGraphResult.h"
#include "Models/Transit/TransitGraphSample.h"
#include "Models/Transit/TransitGraphSeries.h"

namespace nv {

// The transit types are declared for CalcWireJsonContext alone, while the settings tables name
// CoreJsonContext too.
void describeJson(JsonTable<MagicWheelRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("StartJdUt", &MagicWheelRequest::startJdUt);
    t.member("EndJdUt", &MagicWheelRequest::endJdUt);
    t.member("StepDays", &MagicWheelRequest::stepDays);
    // Positions in MagicWheelBodies::codes(), where 0 is "Su" and 11 is "Pl", so reordering that
    // list changes what a request means.
    t.member("BodyIndexes", &MagicWheelRequest::bodyIndexes);
    t.member("CurrentJdUt", &MagicWheelRequest::currentJdUt);
    // Nests the whole settings object, with the keys of the HoroscopeSettings table, which is
    // declared for this context as well.
    t.member("Settings", &MagicWheelRequest::settings);
}

void describeJson(JsonTable<MagicWheelResult>& t, JsonIn<CalcWireJsonContext>) {
    // A single track may be null inside the list, whereas the longitudes below are plain values
    // with no null form.
    t.member("Tracks", &MagicWheelResult::tracks);
    t.member("CurrentLongitudes", &MagicWheelResult::currentLongitudes);
}

void describeJson(JsonTable<MagicWheelSample>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Progress", &MagicWheelSample::progress);
    t.member("Longitude", &MagicWheelSample::longitude);
}

// The body is given by number only; unlike TransitGraphSeries, the record carries no code or
// display name.
void describeJson(JsonTable<MagicWheelTrack>& t, JsonIn<CalcWireJsonContext>) {
    t.member("BodyIndex", &MagicWheelTrack::bodyIndex);
    t.member("Points", &MagicWheelTrack::points);
}

// A body is described here by code, id and display name, not by a position in MagicWheelBodies.
void describeJson(JsonTable<TransitGraphBody>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Code", &TransitGraphBody::code);
    t.member("SwissephId", &TransitGraphBody::swissephId);
    t.member("DisplayName", &TransitGraphBody::displayName);
}

void describeJson(JsonTable<TransitGraphRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("StartJdUt", &TransitGraphRequest::startJdUt);
    t.member("EndJdUt", &TransitGraphRequest::endJdUt);
    // A Real rather than a whole number, so a zone of 5 hours 30 minutes can be given as 5.5.
    t.member("TimeZoneHours", &TransitGraphRequest::timeZoneHours);
    t.member("Bodies", &TransitGraphRequest::bodies);
    t.member("Settings", &TransitGraphRequest::settings);
}

void describeJson(JsonTable<TransitGraphResult>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Series", &TransitGraphResult::series);
    // Both reports travel as finished text in optional strings, not as lists of records.
    t.member("TransitEvents", &TransitGraphResult::transitEvents);
    t.member("PositionChanges", &TransitGraphResult::positionChanges);
}

// TransitGraphSeries holds these as optional elements, so a null point can be represented there,
// while a null MagicWheelSample fails the read.
void describeJson(JsonTable<TransitGraphSample>& t, JsonIn<CalcWireJsonContext>) {
    t.member("JulianDate", &TransitGraphSample::julianDate);
    t.member("Longitude", &TransitGraphSample::longitude);
}

// Repeats the Code and DisplayName keys of TransitGraphBody but leaves out SwissephId.
void describeJson(JsonTable<TransitGraphSeries>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Code", &TransitGraphSeries::code);
    t.member("DisplayName", &TransitGraphSeries::displayName);
    t.member("Points", &TransitGraphSeries::points);
}

// The text forms (toString) of the records above, kept here with their tables rather than in the
// headers, where every includer would instantiate each record's table again.

QString MagicWheelRequest::toString() const {
    // The type name is passed by hand here and in the functions below, so renaming a record means
    // changing its literal too.
    return RecordText::of(*this, QLatin1StringView("MagicWheelRequest"));
}

QString MagicWheelResult::toString() const {
    return RecordText::of(*this, QLatin1StringView("MagicWheelResult"));
}

QString MagicWheelSample::toString() const {
    return RecordText::of(*this, QLatin1StringView("MagicWheelSample"));
}

QString MagicWheelTrack::toString() const {
    return RecordText::of(*this, QLatin1StringView("MagicWheelTrack"));
}

QString TransitGraphBody::toString() const {
    return RecordText::of(*this, QLatin1StringView("TransitGraphBody"));
}

QString TransitGraphRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("TransitGraphRequest"));
}

QString TransitGraphResult::toString() const {
    return RecordText::of(*this, QLatin1StringView("TransitGraphResult"));
}

QString TransitGraphSample::toString() const {
    return RecordText::of(*this, QLatin1StringView("TransitGraphSample"));
}

QString TransitGraphSeries::toString() const {
    return RecordText::of(*this, QLatin1StringView("TransitGraphSeries"));
}

} // namespace nv
