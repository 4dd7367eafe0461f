// The JSON tables of this folder's types, compiled once here rather than in every file that
// reads or writes one of them (see Core/Serialization/JsonTable.h).

#include "Models/Horoscope/NatalChartDivisionKind.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"

namespace nv {

void describeJson(JsonEnumTable<NatalChartDivisionKind>& t, JsonIn<CalcWireJsonContext>) {
    t.value("Legacy", NatalChartDivisionKind::Legacy);
    t.value("Parivritti", NatalChartDivisionKind::Parivritti);
}

void describeJson(JsonTable<NatalChartDivisionOption>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Name", &NatalChartDivisionOption::name);
    t.member("Division", &NatalChartDivisionOption::division);
    t.member("Variant", &NatalChartDivisionOption::variant);
    t.member("Kind", &NatalChartDivisionOption::kind);
}

} // namespace nv
