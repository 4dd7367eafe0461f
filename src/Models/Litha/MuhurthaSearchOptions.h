#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/WireEquality.h"
#include "Models/Litha/SpecialNakathType.h"

namespace nv {

/// The range, place and filters of one muhurtha search. The defaults are also what a reader of the
/// record gets for members the text leaves out.
struct MuhurthaSearchOptions {
    DateTime startLocalDateTime;
    DateTime endLocalDateTime;
    double latitude{};
    double longitude{};
    double timeZoneHours{};
    int dinaThithiMethod = 1;
    bool filterBySrudhi = true;
    std::optional<IntSet> selectedSrudhiCodes;
    bool removeVishaKarana = true;
    bool removeVishaYoga = true;
    bool removeDagdaThithi = true;
    bool showHora = false;
    SpecialNakathType specialPurpose = SpecialNakathType::None;
    bool operator==(const MuhurthaSearchOptions& o) const {
        return sameWireMembers(
            std::tie(startLocalDateTime, endLocalDateTime, latitude, longitude, timeZoneHours,
                     dinaThithiMethod, filterBySrudhi, selectedSrudhiCodes, removeVishaKarana,
                     removeVishaYoga, removeDagdaThithi, showHora, specialPurpose),
            std::tie(o.startLocalDateTime, o.endLocalDateTime, o.latitude, o.longitude, o.timeZoneHours,
                     o.dinaThithiMethod, o.filterBySrudhi, o.selectedSrudhiCodes, o.removeVishaKarana,
                     o.removeVishaYoga, o.removeDagdaThithi, o.showHora, o.specialPurpose));
    }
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
