#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Marriage/KujaDoshaPersonResultDto.h"
#include "Models/Marriage/KutaResultLevel.h"

namespace nv {

/// The pair's kuja dosha and the verdict on the two taken together.
struct KujaDoshaComparisonResultDto {
    std::optional<KujaDoshaPersonResultDto> girl;
    std::optional<KujaDoshaPersonResultDto> boy;
    KutaResultLevel compatibilityResult{};
    std::optional<QString> compatibilityText;
    bool operator==(const KujaDoshaComparisonResultDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KujaDoshaComparisonResultDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
