#pragma once

#include "Core/Serialization/RecordText.h"
#include "Models/Chart/MainInfoItem.h"

namespace nv {

/// One titled block of the information panel.
struct MainInfoSection {
    std::optional<QString> title;
    std::optional<QList<MainInfoItem>> items;

    bool operator==(const MainInfoSection&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<MainInfoSection>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
