#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// The analysis window's heading and text.
struct AnalysisResultDto {
    std::optional<QString> title;
    std::optional<QString> content;

    bool operator==(const AnalysisResultDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<AnalysisResultDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
