/*
 * Writes a graph sample as text, with the fewest digits that still read back as the same double.
 */
#include "Models/Graphs/GraphPoint.h"

#include <QLocale>

namespace nv {

QString GraphPoint::toString() const {
    return QStringLiteral("GraphPoint { JulianDate = %1, Longitude = %2 }")
        .arg(QString::number(julianDate, 'g', QLocale::FloatingPointShortest),
             QString::number(longitude, 'g', QLocale::FloatingPointShortest));
}

} // namespace nv
