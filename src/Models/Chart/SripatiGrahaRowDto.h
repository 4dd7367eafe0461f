/*
 * Holds one body's row as a plain value in which pada is a number and the other columns are texts.
 */
#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// One body of the Sripati graha table.
struct SripatiGrahaRowDto {
    std::optional<QString> planet;
    std::optional<QString> rasi;
    std::optional<QString> sputa;
    std::optional<QString> nakshatra;
    int pada = 0;
    // May be null, so test it before indexing.
    std::optional<QList<QString>> divisionalLords;

    bool operator==(const SripatiGrahaRowDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<SripatiGrahaRowDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
