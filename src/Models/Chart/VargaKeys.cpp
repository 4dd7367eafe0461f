/*
 * Derives the text key of a division option and recognises the rasi division.
 */
#include "Models/Chart/VargaKeys.h"

namespace nv {

bool VargaKeys::isRashi(const NatalChartDivisionOption& option) {
    return option.division == 1 && option.kind == NatalChartDivisionKind::Legacy;
}

QString VargaKeys::key(const NatalChartDivisionOption& option) {
    // The variant is left out here, so parivritti options of division 3 with variants 0 and 1
    // share the key "P3".
    if (option.kind == NatalChartDivisionKind::Parivritti)
        return QLatin1Char('P') + QString::number(option.division);
    return QLatin1Char('D') + QString::number(option.division) + QLatin1Char('.') +
           QString::number(option.variant);
}

} // namespace nv
