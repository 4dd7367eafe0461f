#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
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
};

inline void describeJson(JsonTable<MuhurthaSearchOptions>& t, JsonIn<CalcWireJsonContext>) {
    t.member("StartLocalDateTime", &MuhurthaSearchOptions::startLocalDateTime);
    t.member("EndLocalDateTime", &MuhurthaSearchOptions::endLocalDateTime);
    t.member("Latitude", &MuhurthaSearchOptions::latitude);
    t.member("Longitude", &MuhurthaSearchOptions::longitude);
    t.member("TimeZoneHours", &MuhurthaSearchOptions::timeZoneHours);
    t.member("DinaThithiMethod", &MuhurthaSearchOptions::dinaThithiMethod);
    t.member("FilterBySrudhi", &MuhurthaSearchOptions::filterBySrudhi);
    t.member("SelectedSrudhiCodes", &MuhurthaSearchOptions::selectedSrudhiCodes);
    t.member("RemoveVishaKarana", &MuhurthaSearchOptions::removeVishaKarana);
    t.member("RemoveVishaYoga", &MuhurthaSearchOptions::removeVishaYoga);
    t.member("RemoveDagdaThithi", &MuhurthaSearchOptions::removeDagdaThithi);
    t.member("ShowHora", &MuhurthaSearchOptions::showHora);
    t.member("SpecialPurpose", &MuhurthaSearchOptions::specialPurpose);
}

} // namespace nv
