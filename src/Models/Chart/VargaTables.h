/*
 * Bundles the tables of one division, with the grids, sub-grids and aspects keyed by the mode that
 * selects them and the yogas and exchanges as plain lists.
 */
#pragma once

#include "Core/Collections/OrderedMap.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Chart/AspectGridMode.h"
#include "Models/Chart/AspectGridRow.h"
#include "Models/Chart/MainGridMode.h"
#include "Models/Chart/ParivartanaPair.h"
#include "Models/Chart/SubGridMode.h"
#include "Models/Chart/SubGridRow.h"
#include "Models/Chart/TathKalaGridRowDto.h"
#include "Models/Chart/YogaResult.h"

namespace nv {

/// The tables of one division (of the rasi chart too, inside a calculated result).
struct VargaTables {
    // Two lookups can fail: the whole map may be null, or it may hold no entry for the wanted
    // mode.
    std::optional<OrderedMap<MainGridMode, QList<TathKalaGridRowDto>>> gridRows;
    std::optional<OrderedMap<SubGridMode, QList<SubGridRow>>> subGridRows;
    std::optional<OrderedMap<AspectGridMode, QList<AspectGridRow>>> aspects;
    std::optional<QList<YogaResult>> yogas;
    std::optional<QList<ParivartanaPair>> parivartana;

    bool operator==(const VargaTables&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<VargaTables>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
