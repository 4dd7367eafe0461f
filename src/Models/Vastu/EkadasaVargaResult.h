#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Vastu/EkadasaVargaItemDto.h"

namespace nv {

/// The Vastu (ekadasa varga) reading of a floor area for its owner's nakshatra.
struct EkadasaVargaResult {
    Real areaInSquareVaduRiyan{};
    int ceilingVaduRiyan{};
    int ownerNakshatraNumber{};
    std::optional<QString> ownerNakshatraName;
    int yoniCode{};
    std::optional<QString> yoniVargaName;
    std::optional<QString> yoniVargaGuidance;
    std::optional<QList<std::optional<EkadasaVargaItemDto>>> items;
    int auspiciousCount{};
    bool operator==(const EkadasaVargaResult&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<EkadasaVargaResult>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
