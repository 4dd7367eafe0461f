#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// One row of an almanac table: its moment and seven display columns whose meaning depends on the
/// mode. The last three read as empty texts, not null, when the server leaves them out.
struct LithaAlmanacRowDto {
    DateTime momentLocal;
    std::optional<QString> col1;
    std::optional<QString> col2;
    std::optional<QString> col3;
    std::optional<QString> col4;
    std::optional<QString> col5 = QString();
    std::optional<QString> col6 = QString();
    std::optional<QString> col7 = QString();
    bool operator==(const LithaAlmanacRowDto&) const = default;
};

inline void describeJson(JsonTable<LithaAlmanacRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("MomentLocal", &LithaAlmanacRowDto::momentLocal);
    t.member("Col1", &LithaAlmanacRowDto::col1);
    t.member("Col2", &LithaAlmanacRowDto::col2);
    t.member("Col3", &LithaAlmanacRowDto::col3);
    t.member("Col4", &LithaAlmanacRowDto::col4);
    t.member("Col5", &LithaAlmanacRowDto::col5);
    t.member("Col6", &LithaAlmanacRowDto::col6);
    t.member("Col7", &LithaAlmanacRowDto::col7);
}

} // namespace nv
