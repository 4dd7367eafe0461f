#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Kp/KpChartEntryKind.h"

namespace nv {

/// One item drawn in the KP square chart; its sign follows from its longitude.
struct KpChartEntry {
    KpChartEntryKind kind = KpChartEntryKind::Planet;
    std::optional<QString> code;
    int cuspNumber = 0;
    Real longitude = 0;
    bool isRetrograde = false;
    std::optional<QString> starLord;
    std::optional<QString> subLord;

    /// The sign number of the longitude, not reduced into 1 to 12: 360 gives 13, NaN gives 1.
    int sign() const { return Real::truncateToIntPlusOne(longitude / 30); }

    bool operator==(const KpChartEntry&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KpChartEntry>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
