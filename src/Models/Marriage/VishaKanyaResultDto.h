/*
 * Carries the findings from two references and their cancellation, as flags beside optional texts.
 */
#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// The Visha Kanya yoga test of a match.
struct VishaKanyaResultDto {
    bool hasFromLagna{};
    // Nothing in the type ties the text to its flag, so test each on its own.
    std::optional<QString> fromLagnaStatusText;
    bool hasFromMoon{};
    std::optional<QString> fromMoonStatusText;
    bool isCancelled{};
    std::optional<QString> cancellationText;
    bool operator==(const VishaKanyaResultDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<VishaKanyaResultDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
