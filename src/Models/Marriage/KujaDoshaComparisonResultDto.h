#pragma once

#include "Core/Serialization/CalcWire.h"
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
};

inline void describeJson(JsonTable<KujaDoshaComparisonResultDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Girl", &KujaDoshaComparisonResultDto::girl);
    t.member("Boy", &KujaDoshaComparisonResultDto::boy);
    t.member("CompatibilityResult", &KujaDoshaComparisonResultDto::compatibilityResult);
    t.member("CompatibilityText", &KujaDoshaComparisonResultDto::compatibilityText);
}

} // namespace nv
