#pragma once

#include "Core/Serialization/RecordText.h"
#include "Models/Chart/HouseCuspDto.h"
#include "Models/Chart/PlanetPositionDto.h"
#include "Models/Chart/SripatiBhavaRowDto.h"
#include "Models/Chart/SripatiGrahaRowDto.h"

namespace nv {

/// The Sripati bhava and graha tables of a chart with the cusps and bodies of its picture.
struct SripatiResultDto {
    std::optional<QList<SripatiBhavaRowDto>> bhavaRows;
    std::optional<QList<SripatiGrahaRowDto>> grahaRows;
    std::optional<QList<std::optional<QList<QString>>>> houseBodies; // one list of body labels per house
    std::optional<QList<HouseCuspDto>> bhavas;
    std::optional<QList<PlanetPositionDto>> planets;

    bool operator==(const SripatiResultDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<SripatiResultDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
