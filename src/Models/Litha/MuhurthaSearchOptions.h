#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Litha/SpecialNakathType.h"

namespace nv {

/// The range, place and filters of one muhurtha search. The defaults are also what a reader of the
/// record gets for members the text leaves out.
struct MuhurthaSearchOptions {
    DateTime startLocalDateTime;
    DateTime endLocalDateTime;
    Real latitude{};
    Real longitude{};
    Real timeZoneHours{};
    int dinaThithiMethod = 1;
    bool filterBySrudhi = true;
    std::optional<IntSet> selectedSrudhiCodes;
    bool removeVishaKarana = true;
    bool removeVishaYoga = true;
    bool removeDagdaThithi = true;
    bool showHora = false;
    SpecialNakathType specialPurpose = SpecialNakathType::None;
    bool operator==(const MuhurthaSearchOptions&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<MuhurthaSearchOptions>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
