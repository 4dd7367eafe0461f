/*
 * Pairs a dasa system with the period whose sub-periods are wanted.
 */
#pragma once

#include "Core/Serialization/RecordText.h"
#include "Models/Dasa/DasaMode.h"
#include "Models/Dasa/DasaPeriodDto.h"

namespace nv {

/// The sub-periods of one period.
struct DasaChildrenRequest {
    // Starts as Vimsottari, so a request for another system has to set it explicitly.
    DasaMode mode = DasaMode::Vimsottari;
    std::optional<DasaPeriodDto> parent;

    bool operator==(const DasaChildrenRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<DasaChildrenRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
