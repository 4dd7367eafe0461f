#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace nv {

/// One box of a drawn chart: a sign (or a bhava) with the labels of the bodies in it.
struct NatalChartHouse {
    int signNumber = 0;                   // the sign, 1 to 12; in a bhava box the house number
    std::optional<QString> signName;      // in a bhava box the house number as text
    std::optional<int> houseNumber;       // counted from the ascendant's box
    std::optional<QList<QString>> bodies; // "La" first where it stands, then bodies, then points
    bool isAscendant = false;

    bool operator==(const NatalChartHouse&) const = default;
    QString toString() const;
};

} // namespace nv
