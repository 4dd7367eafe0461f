// The JSON tables of this folder's types, compiled once here rather than in every file that
// reads or writes one of them (see Core/Serialization/JsonTable.h).

#include "Core/Serialization/RecordText.h"
#include "Models/Vastu/EkadasaVargaItemDto.h"
#include "Models/Vastu/EkadasaVargaResult.h"
#include "Models/Vastu/FloorAreaUnitType.h"

namespace nv {

void describeJson(JsonTable<EkadasaVargaItemDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Index", &EkadasaVargaItemDto::index);
    t.member("FactorName", &EkadasaVargaItemDto::factorName);
    t.member("RawValue", &EkadasaVargaItemDto::rawValue);
    t.member("DisplayValue", &EkadasaVargaItemDto::displayValue);
    t.member("ResultCode", &EkadasaVargaItemDto::resultCode);
    t.member("ResultText", &EkadasaVargaItemDto::resultText);
    t.member("IsAuspicious", &EkadasaVargaItemDto::isAuspicious);
}

void describeJson(JsonTable<EkadasaVargaResult>& t, JsonIn<CalcWireJsonContext>) {
    t.member("AreaInSquareVaduRiyan", &EkadasaVargaResult::areaInSquareVaduRiyan);
    t.member("CeilingVaduRiyan", &EkadasaVargaResult::ceilingVaduRiyan);
    t.member("OwnerNakshatraNumber", &EkadasaVargaResult::ownerNakshatraNumber);
    t.member("OwnerNakshatraName", &EkadasaVargaResult::ownerNakshatraName);
    t.member("YoniCode", &EkadasaVargaResult::yoniCode);
    t.member("YoniVargaName", &EkadasaVargaResult::yoniVargaName);
    t.member("YoniVargaGuidance", &EkadasaVargaResult::yoniVargaGuidance);
    t.member("Items", &EkadasaVargaResult::items);
    t.member("AuspiciousCount", &EkadasaVargaResult::auspiciousCount);
}

void describeJson(JsonEnumTable<FloorAreaUnitType>& t, JsonIn<CalcWireJsonContext>) {
    t.value("SquareFeet", FloorAreaUnitType::SquareFeet);
    t.value("SquareMeters", FloorAreaUnitType::SquareMeters);
    t.value("SquareVaduRiyan", FloorAreaUnitType::SquareVaduRiyan);
}

// The text forms (toString) of the records above, kept here with their tables rather than in the
// headers, where every includer would instantiate each record's table again.

QString EkadasaVargaItemDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("EkadasaVargaItemDto"));
}

QString EkadasaVargaResult::toString() const {
    return RecordText::of(*this, QLatin1StringView("EkadasaVargaResult"));
}

} // namespace nv
