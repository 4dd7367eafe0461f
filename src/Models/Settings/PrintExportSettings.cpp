/*
 * Copies the shared default tables into new lists that a print section owns and can change; the
 * position in the table supplies each entry's index.
 */
#include "Models/Settings/PrintExportSettings.h"

#include "Models/Settings/PrintDefaults.h"

namespace nv {

QList<PlanetPrintNameSettings> PrintExportSettings::createDefaultPlanetPrintNames() {
    QList<PlanetPrintNameSettings> names;
    const QList<PrintPlanetSlot>& slotList = PrintDefaults::planetSlots();
    for (qsizetype i = 0; i < slotList.size(); ++i) {
        PlanetPrintNameSettings entry;
        // Counts from one: the Sun at i = 0 gets 1 and Ketu at i = 8 gets 9.
        entry.planetIndex = int(i) + 1;
        entry.planetLabel = slotList[i].label;
        entry.longName = slotList[i].defaultLongName;
        entry.shortName = slotList[i].defaultShortName;
        names.append(entry);
    }
    return names;
}

QList<DivisionalPrintSlotSettings> PrintExportSettings::createDefaultDivisionalPrintSlots() {
    QList<DivisionalPrintSlotSettings> slotList;
    const QList<int>& values = PrintDefaults::divisionalSlotValues();
    for (qsizetype i = 0; i < values.size(); ++i) {
        DivisionalPrintSlotSettings slot;
        // Counts from zero while the label counts from one: i = 0 gives slotIndex 0, "Print slot
        // 1" and chart value 6.
        slot.slotIndex = int(i);
        slot.slotLabel = QStringLiteral("Print slot %1").arg(i + 1);
        slot.chartSelectionValue = values[i];
        slot.parivrittiIndex = -1;
        slotList.append(slot);
    }
    return slotList;
}

} // namespace nv
