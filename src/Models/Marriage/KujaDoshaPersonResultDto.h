#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// The kuja dosha of one partner, from the ascendant, the Moon and Venus, each with its cancellation.
/// The three flags at the end are derived, written for the server's readers and never read back.
struct KujaDoshaPersonResultDto {
    bool fromLagna{};
    bool fromLagnaCancelled{};
    bool fromMoon{};
    bool fromMoonCancelled{};
    bool fromVenus{};
    bool fromVenusCancelled{};
    std::optional<QList<std::optional<QString>>> cancellationExplanations;
    bool hasAnyDosha() const { return fromLagna || fromMoon || fromVenus; }
    bool hasCancellations() const { return cancellationExplanations && !cancellationExplanations->isEmpty(); }
    bool isFullyCancelled() const {
        return hasAnyDosha() && fromLagna == fromLagnaCancelled && fromMoon == fromMoonCancelled &&
               fromVenus == fromVenusCancelled;
    }
    bool operator==(const KujaDoshaPersonResultDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KujaDoshaPersonResultDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
