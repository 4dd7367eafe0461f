#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// Saturn's vehicle by transit and by birth.
struct VahanaInfo {
    std::optional<QString> transitName;
    std::optional<QString> transitResult;
    std::optional<QString> natalName;
    std::optional<QString> natalResult;

    bool operator==(const VahanaInfo&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<VahanaInfo>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
