#pragma once

#include "Core/Collections/OrderedMap.h"
#include "Core/Serialization/NvJsonContext.h"

#include <QList>
#include <QString>

#include <optional>

namespace nv {

/// The options one dashboard widget keeps between runs. Every member is optional: each widget model
/// fills and reads only those of its own kind.
struct WidgetSettings {
    /// Column width texts ("Auto", a number, or a number followed by "*") by table group.
    std::optional<OrderedMap<QString, QList<std::optional<QString>>>> tableColumnWidths;
    std::optional<int> kpLordLevels;
    std::optional<int> dasaMode;
    /// A body code such as "Mo".
    std::optional<QString> vimsottariSeed;
    std::optional<int> aspectMode;
    std::optional<int> subGridMode;
    std::optional<int> chartDivision;
    std::optional<int> chartDivisionVariant;
    /// Written only for a Parivritti chart, which shares division and variant with a standard one.
    std::optional<int> chartDivisionKind;
    std::optional<int> chartStyle;
    std::optional<int> chartFirstRashiMode;

    bool operator==(const WidgetSettings&) const = default;
};

void describeJson(JsonTable<WidgetSettings>& t, JsonIn<NvJsonContext>);

} // namespace nv
