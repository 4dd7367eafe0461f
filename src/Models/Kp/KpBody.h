/*
 * Carries one body's position, retrograde flag, house and lords; an absent lords list and an empty
 * one compare as different.
 */
#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// One body of a KP chart.
struct KpBody {
    std::optional<QString> code;
    Real longitude = 0;
    bool isRetrograde = false;
    int house = 0;
    std::optional<QList<QString>> lords;

    bool operator==(const KpBody&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KpBody>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
