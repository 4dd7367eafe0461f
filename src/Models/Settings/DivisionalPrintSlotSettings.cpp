/*
 * Translates between a slot's two stored numbers and the single text key of the combined chart
 * list. Reading builds the key from the numbers; writing parses the key and replaces both numbers
 * together, or neither.
 */
#include "Models/Settings/DivisionalPrintSlotSettings.h"

#include <algorithm>

namespace nv {

namespace {

constexpr int parivrittiChartValue = 100;

bool parseAfterPrefix(const QString& key, QLatin1String prefix, int& value) {
    if (key.size() < prefix.size() || !key.startsWith(prefix, Qt::CaseSensitive))
        return false;
    bool ok = false;
    // toInt takes an optional sign and only ASCII digits, like both cultures the program uses.
    value = key.mid(prefix.size()).trimmed().toInt(&ok, 10);
    return ok;
}

} // namespace

QString DivisionalPrintSlotSettings::selectedChartOptionKey() const {
    // A negative index reads as 0, so value 100 with index -1 gives pariv:0.
    if (chartSelectionValue == parivrittiChartValue)
        return QStringLiteral("pariv:%1").arg(std::max(parivrittiIndex, 0));
    return QStringLiteral("legacy:%1").arg(chartSelectionValue);
}

void DivisionalPrintSlotSettings::setSelectedChartOptionKey(const QString& key) {
    if (key.trimmed().isEmpty())
        return;
    int value = 0;
    if (parseAfterPrefix(key, QLatin1String("pariv:"), value)) {
        chartSelectionValue = parivrittiChartValue;
        parivrittiIndex = value;
    } else if (parseAfterPrefix(key, QLatin1String("legacy:"), value)) {
        chartSelectionValue = value;
        // Drops any earlier Parivritti choice: legacy:5 leaves value 5 and index -1.
        parivrittiIndex = -1;
    }
}

} // namespace nv
