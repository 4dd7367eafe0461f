/*
 * Writes a chart box as one line of record-style text, with absent values left empty between their
 * separators.
 */
#include "Models/Chart/NatalChartHouse.h"

namespace nv {

QString NatalChartHouse::toString() const {
    const QString house = houseNumber ? QString::number(*houseNumber) : QString();
    // A null list prints nothing, while an empty list prints "[]", so the two stay
    // distinguishable.
    const QString list =
        bodies ? QStringLiteral("[") + bodies->join(QStringLiteral(", ")) + QStringLiteral("]") : QString();
    return QStringLiteral("NatalChartHouse { SignNumber = %1, SignName = %2, HouseNumber = %3, Bodies = %4, "
                          "IsAscendant = %5 }")
        .arg(QString::number(signNumber), signName.value_or(QString()), house, list,
             isAscendant ? QStringLiteral("True") : QStringLiteral("False"));
}

} // namespace nv
