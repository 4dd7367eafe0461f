/*
 * Holds one row of the KP planet table as nullable texts plus one flag; its JSON table and text
 * form are defined in KpJsonTables.cpp.
 */
#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// One row of the KP planet table, as display texts.
struct KpGrahaRowDto {
    std::optional<QString> planet;
    std::optional<QString> house;
    std::optional<QString> sign;
    std::optional<QString> longitude;
    std::optional<QString> nakshatra;
    std::optional<QString> pada;
    std::optional<QString> starLord;
    std::optional<QString> subLord;
    std::optional<QString> subSubLord;
    std::optional<QString> sookshmaLord = QString();
    std::optional<QString> pranaLord = QString();
    std::optional<QString> dehaLord = QString();
    // A plain bool cannot be absent, so false is also what an unset row shows.
    bool isRetrograde = false;

    bool operator==(const KpGrahaRowDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KpGrahaRowDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
