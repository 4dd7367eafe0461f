// The JSON tables of this folder's types, compiled once here rather than in every file that
// reads or writes one of them (see Core/Serialization/JsonTable.h).

#include "Core/Serialization/RecordText.h"
#include "Models/Dasa/DasaChildrenRequest.h"
#include "Models/Dasa/DasaMode.h"
#include "Models/Dasa/DasaPeriodDto.h"
#include "Models/Dasa/DasaPrintBlock.h"
#include "Models/Dasa/DasaPrintLine.h"
#include "Models/Dasa/DasaRequest.h"

namespace nv {

void describeJson(JsonTable<DasaChildrenRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Mode", &DasaChildrenRequest::mode);
    t.member("Parent", &DasaChildrenRequest::parent);
}

void describeJson(JsonEnumTable<DasaMode>& t, JsonIn<CalcWireJsonContext>) {
    t.value("Vimsottari", DasaMode::Vimsottari);
    t.value("Yogini", DasaMode::Yogini);
    t.value("Naarayana", DasaMode::Naarayana);
}

void describeJson(JsonTable<DasaPeriodDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Name", &DasaPeriodDto::name);
    t.member("StartDate", &DasaPeriodDto::startDate);
    t.member("EndDate", &DasaPeriodDto::endDate);
    t.member("DasaIndex", &DasaPeriodDto::dasaIndex);
}

void describeJson(JsonTable<DasaPrintBlock>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Maha", &DasaPrintBlock::maha);
    t.member("Lines", &DasaPrintBlock::lines);
}

void describeJson(JsonTable<DasaPrintLine>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Maha", &DasaPrintLine::maha);
    t.member("Sub", &DasaPrintLine::sub);
    t.member("Start", &DasaPrintLine::start);
}

void describeJson(JsonTable<DasaRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Mode", &DasaRequest::mode);
    t.member("SeedLongitude", &DasaRequest::seedLongitude);
    t.member("Birth", &DasaRequest::birth);
    t.member("YearDays", &DasaRequest::yearDays);
    t.member("TotalYears", &DasaRequest::totalYears);
    t.member("Chart", &DasaRequest::chart);
}

// The text forms (toString) of the records above, kept here with their tables rather than in the
// headers, where every includer would instantiate each record's table again.

QString DasaChildrenRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("DasaChildrenRequest"));
}

QString DasaPeriodDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("DasaPeriodDto"));
}

QString DasaPrintBlock::toString() const {
    return RecordText::of(*this, QLatin1StringView("DasaPrintBlock"));
}

QString DasaPrintLine::toString() const {
    return RecordText::of(*this, QLatin1StringView("DasaPrintLine"));
}

QString DasaRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("DasaRequest"));
}

} // namespace nv
