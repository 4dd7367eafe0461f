#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"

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
    QString toString() const;
};

void describeJson(JsonTable<LithaAlmanacRowDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
