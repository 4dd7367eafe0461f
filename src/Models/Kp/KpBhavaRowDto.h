/*
 * Holds one row of the KP cusp table as nullable texts; its JSON table and text form are defined
 * in KpJsonTables.cpp.
 */
#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// One row of the KP cusp table, as display texts.
struct KpBhavaRowDto {
    std::optional<QString> house;
    std::optional<QString> startLong;
    std::optional<QString> nakshatra;
    std::optional<QString> pada;
    std::optional<QString> starLord;
    std::optional<QString> subLord;
    std::optional<QString> subSubLord;
    // From here on the default is an empty text, not null, and equality tells the two apart.
    std::optional<QString> sookshmaLord = QString();
    std::optional<QString> pranaLord = QString();
    std::optional<QString> dehaLord = QString();
    std::optional<QString> signLord = QString();
    std::optional<QString> sign = QString();

    bool operator==(const KpBhavaRowDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KpBhavaRowDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
