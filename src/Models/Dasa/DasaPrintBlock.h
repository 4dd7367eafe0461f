#pragma once

#include "Core/Serialization/RecordText.h"
#include "Models/Dasa/DasaPrintLine.h"

namespace nv {

/// One major period of a printed dasa table with its lines.
struct DasaPrintBlock {
    std::optional<QString> maha;
    std::optional<QList<DasaPrintLine>> lines;

    bool operator==(const DasaPrintBlock&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<DasaPrintBlock>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
