#pragma once

#include "Models/Settings/PrintPlanetSlot.h"

#include <QList>

namespace nv {

/// The plain default tables of the print settings; the localized option catalogues build on them.
class PrintDefaults {
public:
    /// The nine grahas whose printed names the user may change, in slot order.
    static const QList<PrintPlanetSlot>& planetSlots();
    /// The chart choices of the twelve default divisional print slots, in slot order.
    static const QList<int>& divisionalSlotValues();
};

} // namespace nv
