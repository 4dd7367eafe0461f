// The JSON tables of this folder's types, compiled once here rather than in every file that
// reads or writes one of them (see Core/Serialization/JsonTable.h).

#include "Core/Serialization/RecordText.h"
#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Api/ChartWireRequest.h"
#include "Services/Calculation/Api/KpGocharaWireRequest.h"
#include "Services/Calculation/Api/KpHoraryWireRequest.h"
#include "Services/Calculation/Api/LithaAlmanacRequest.h"
#include "Services/Calculation/Api/MagicWheelPositionsWireRequest.h"
#include "Services/Calculation/Api/MarriageCalculationRequest.h"
#include "Services/Calculation/Api/MarriageCalculationResult.h"
#include "Services/Calculation/Api/MuhurthaWireRequest.h"
#include "Services/Calculation/Api/SolarReturnWireRequest.h"
#include "Services/Calculation/Api/SoundYoniWireRequest.h"
#include "Services/Calculation/Api/TextWireResult.h"
#include "Services/Calculation/Api/VastuRequest.h"

namespace nv {

// AccountTokenStore reads and writes the account file with this same context, so the keys here are
// a stored format. After a change to the "DeviceId" key, loadAsync would find no id in an existing
// file, put that file aside and start with a new id and no token. The record has no toString
// below, unlike the wire records, so this file gives the refresh token no text form.
void describeJson(JsonTable<AccountTokenStore::State>& t, JsonIn<CalcWireJsonContext>) {
    t.member("DeviceId", &AccountTokenStore::State::deviceId);
    t.member("RefreshToken", &AccountTokenStore::State::refreshToken);
}

// The unnamed second parameter carries no data; its type picks this table for the calculation wire
// context. Each line pairs a key with a field by hand, so a field added to the record also needs a
// line here to travel in the body.
void describeJson(JsonTable<ChartWireRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Request", &ChartWireRequest::request);
    t.member("Settings", &ChartWireRequest::settings);
}

void describeJson(JsonTable<KpGocharaWireRequest>& t, JsonIn<CalcWireJsonContext>) {
    // Both moments are filled from a TathKalaCalculationRequest in calculateKpGocharaAsync.
    // Exchanging the two keys would therefore still compile, and the server would take the birth
    // for the transit.
    t.member("Transit", &KpGocharaWireRequest::transit);
    t.member("Natal", &KpGocharaWireRequest::natal);
    t.member("Settings", &KpGocharaWireRequest::settings);
}

void describeJson(JsonTable<KpHoraryWireRequest>& t, JsonIn<CalcWireJsonContext>) {
    // The number goes out as the caller gave it: calculateKpHoraryAsync does no range check before
    // it fills this envelope.
    t.member("KpNumber", &KpHoraryWireRequest::kpNumber);
    t.member("Request", &KpHoraryWireRequest::request);
    t.member("Settings", &KpHoraryWireRequest::settings);
}

// This request is itself the body, with the settings as one of its members. That is why
// calculateLithaAlmanacAsync takes no separate settings and builds no envelope, unlike the calls
// whose request and settings are joined only when they are posted.
void describeJson(JsonTable<LithaAlmanacRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Mode", &LithaAlmanacRequest::mode);
    t.member("StartLocal", &LithaAlmanacRequest::startLocal);
    t.member("EndLocal", &LithaAlmanacRequest::endLocal);
    t.member("Latitude", &LithaAlmanacRequest::latitude);
    t.member("Longitude", &LithaAlmanacRequest::longitude);
    t.member("TimeZoneHours", &LithaAlmanacRequest::timeZoneHours);
    t.member("ShowGatiFormat", &LithaAlmanacRequest::showGatiFormat);
    t.member("Settings", &LithaAlmanacRequest::settings);
}

// The body names only the moment and the settings, not the bodies wanted. The answer is a bare
// list of numbers, which AnswerBounds limits to as many items as MagicWheelBodies has codes.
void describeJson(JsonTable<MagicWheelPositionsWireRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("JdUt", &MagicWheelPositionsWireRequest::jdUt);
    t.member("Settings", &MagicWheelPositionsWireRequest::settings);
}

void describeJson(JsonTable<MarriageCalculationRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Girl", &MarriageCalculationRequest::girl);
    t.member("Boy", &MarriageCalculationRequest::boy);
    t.member("Settings", &MarriageCalculationRequest::settings);
}

// Girl and boy appear here in three pairs: the results, the inputs and the dasas. Keep each key
// beside the field of the same person, since a crossed pair would give one partner's data under
// the other's name with no error.
void describeJson(JsonTable<MarriageCalculationResult>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Girl", &MarriageCalculationResult::girl);
    t.member("Boy", &MarriageCalculationResult::boy);
    t.member("GirlInput", &MarriageCalculationResult::girlInput);
    t.member("BoyInput", &MarriageCalculationResult::boyInput);
    t.member("Kuta", &MarriageCalculationResult::kuta);
    t.member("VishaKanya", &MarriageCalculationResult::vishaKanya);
    t.member("KujaDosha", &MarriageCalculationResult::kujaDosha);
    t.member("Analysis", &MarriageCalculationResult::analysis);
    t.member("GirlDasa", &MarriageCalculationResult::girlDasa);
    t.member("BoyDasa", &MarriageCalculationResult::boyDasa);
}

// There is no member for progress: searchMuhurthasAsync receives a progress callback, but only the
// options and the settings are sent.
void describeJson(JsonTable<MuhurthaWireRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Options", &MuhurthaWireRequest::options);
    t.member("Settings", &MuhurthaWireRequest::settings);
}

void describeJson(JsonTable<SolarReturnWireRequest>& t, JsonIn<CalcWireJsonContext>) {
    // This value and the next are both filled from doubles, so the compiler would not notice
    // exchanged keys. With a longitude of 280.5 and a birth at 2451545.0, the server would then
    // read 2451545.0 as the Sun's longitude.
    t.member("NatalSunLongitude", &SolarReturnWireRequest::natalSunLongitude);
    t.member("BirthJdUt", &SolarReturnWireRequest::birthJdUt);
    t.member("ReturnNumber", &SolarReturnWireRequest::returnNumber);
    t.member("Settings", &SolarReturnWireRequest::settings);
}

void describeJson(JsonTable<SoundYoniWireRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Text", &SoundYoniWireRequest::text);
}

void describeJson(JsonTable<TextWireResult>& t, JsonIn<CalcWireJsonContext>) {
    // Read from an answer rather than sent: calculateTransitReportAsync decodes this one-member
    // object, and textOf hands on only the text, which may be none.
    t.member("Text", &TextWireResult::text);
}

// Unlike most requests here, this one has no settings member; the area, its unit and the two owner
// values are all that is sent.
void describeJson(JsonTable<VastuRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("FloorArea", &VastuRequest::floorArea);
    t.member("Unit", &VastuRequest::unit);
    t.member("VaduRiyanaInches", &VastuRequest::vaduRiyanaInches);
    t.member("OwnerNakshatra", &VastuRequest::ownerNakshatra);
}

// The text forms (toString) of the records above, kept here with their tables rather than in the
// headers, where every includer would instantiate each record's table again.

QString ChartWireRequest::toString() const {
    // The type name is passed as a literal, here and in the functions below, so renaming a record
    // does not change its text until the literal is changed too.
    return RecordText::of(*this, QLatin1StringView("ChartWireRequest"));
}

QString KpGocharaWireRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("KpGocharaWireRequest"));
}

QString KpHoraryWireRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("KpHoraryWireRequest"));
}

QString LithaAlmanacRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("LithaAlmanacRequest"));
}

QString MagicWheelPositionsWireRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("MagicWheelPositionsWireRequest"));
}

QString MarriageCalculationRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("MarriageCalculationRequest"));
}

QString MarriageCalculationResult::toString() const {
    return RecordText::of(*this, QLatin1StringView("MarriageCalculationResult"));
}

QString MuhurthaWireRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("MuhurthaWireRequest"));
}

QString SolarReturnWireRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("SolarReturnWireRequest"));
}

QString SoundYoniWireRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("SoundYoniWireRequest"));
}

QString TextWireResult::toString() const {
    // Gives the text form of the wrapping record, not the bare report; code that wants the report
    // takes the `text` member, as ICalcService::textOf does.
    return RecordText::of(*this, QLatin1StringView("TextWireResult"));
}

QString VastuRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("VastuRequest"));
}

} // namespace nv
