/*
 * Builds two constant tables, each on the first call that asks for it, and returns references to
 * them, so callers share one copy.
 */
#include "Models/Settings/PrintDefaults.h"

#include <utility>

namespace nv {

const QList<PrintPlanetSlot>& PrintDefaults::planetSlots() {
    static const QList<PrintPlanetSlot> planetSlots = [] {
        QList<PrintPlanetSlot> list;
        const std::pair<const char*, const char*> planets[] = {
            {"Sun", "Su"},   {"Moon", "Mo"},   {"Mars", "Ma"}, {"Mercury", "Me"}, {"Jupiter", "Ju"},
            {"Venus", "Ve"}, {"Saturn", "Sa"}, {"Rahu", "Ra"}, {"Ketu", "Ke"},
        };
        // The name serves as both label and long name: {"Sun", "Su"} becomes label "Sun", long
        // name "Sun", short name "Su".
        for (const auto& [name, shortName] : planets)
            list.append({QLatin1String(name), QLatin1String(name), QLatin1String(shortName)});
        return list;
    }();
    return planetSlots;
}

const QList<int>& PrintDefaults::divisionalSlotValues() {
    static const QList<int> values{6, 7, 9, 11, 13, 14, 15, 16, 17, 18, 19, 20};
    return values;
}

} // namespace nv
