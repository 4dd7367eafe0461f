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

inline void describeJson(JsonTable<DasaPrintBlock>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Maha", &DasaPrintBlock::maha);
    t.member("Lines", &DasaPrintBlock::lines);
}

inline QString DasaPrintBlock::toString() const {
    return RecordText::of(*this, QLatin1StringView("DasaPrintBlock"));
}

} // namespace nv
