#pragma once

#include "Core/Serialization/RecordText.h"

#include <QList>

namespace nv {

/// One labelled row of the ashtakavarga table: twelve sign values, Aries first.
struct AshtakaVargaPrintRow {
    QString name;
    QList<int> p;

    bool operator==(const AshtakaVargaPrintRow&) const = default;
    QString toString() const;
};

inline QString AshtakaVargaPrintRow::toString() const {
    // The array is named by its type, not listed.
    return QStringLiteral("AshtakaVargaPrintRow { Name = %1, P = int[] }").arg(name);
}

} // namespace nv
