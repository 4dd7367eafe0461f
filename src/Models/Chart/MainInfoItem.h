#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// One labelled value of the information panel.
struct MainInfoItem {
    std::optional<QString> label;
    std::optional<QString> value;

    bool operator==(const MainInfoItem&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<MainInfoItem>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
