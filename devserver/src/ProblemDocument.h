#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv::devserver {

/// The body of a failed answer (content type "application/problem+json"); the program shows its
/// "detail", else its "title".
struct ProblemDocument {
    std::optional<QString> type;
    std::optional<QString> title;
    int status{};
    std::optional<QString> detail;
    bool operator==(const ProblemDocument&) const = default;
};

void describeJson(JsonTable<ProblemDocument>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv::devserver
