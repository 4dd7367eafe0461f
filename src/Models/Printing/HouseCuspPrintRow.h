/*
 * Holds one table row whose cells, apart from the house number, are already finished texts.
 */
#pragma once

#include <QString>

namespace nv {

/// One house of the printed house cusps table, as display texts.
struct HouseCuspPrintRow {
    int house = 0;
    QString start;
    QString middle;
    QString end;
    QString planets;
    QString starLord;
    QString subLord;
    QString subSubLord;

    bool operator==(const HouseCuspPrintRow&) const = default;
    QString toString() const;
};

inline QString HouseCuspPrintRow::toString() const {
    // The multi-string arg fills all eight markers in one pass, so a text that itself contains %1
    // is not substituted again.
    return QStringLiteral("HouseCuspPrintRow { House = %1, Start = %2, Middle = %3, End = %4, Planets = %5, "
                          "StarLord = %6, SubLord = %7, SubSubLord = %8 }")
        .arg(QString::number(house), start, middle, end, planets, starLord, subLord, subSubLord);
}

} // namespace nv
