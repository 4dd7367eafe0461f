#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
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
};

inline void describeJson(JsonTable<EkadasaVargaResult>& t, JsonIn<CalcWireJsonContext>) {
    t.member("AreaInSquareVaduRiyan", &EkadasaVargaResult::areaInSquareVaduRiyan);
    t.member("CeilingVaduRiyan", &EkadasaVargaResult::ceilingVaduRiyan);
    t.member("OwnerNakshatraNumber", &EkadasaVargaResult::ownerNakshatraNumber);
    t.member("OwnerNakshatraName", &EkadasaVargaResult::ownerNakshatraName);
    t.member("YoniCode", &EkadasaVargaResult::yoniCode);
    t.member("YoniVargaName", &EkadasaVargaResult::yoniVargaName);
    t.member("YoniVargaGuidance", &EkadasaVargaResult::yoniVargaGuidance);
    t.member("Items", &EkadasaVargaResult::items);
    t.member("AuspiciousCount", &EkadasaVargaResult::auspiciousCount);
}

} // namespace nv
