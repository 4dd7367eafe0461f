#pragma once

#include <QString>

namespace nv {

/// The display labels of dasa lords, as the dasa periods name them.
class DasaNames {
public:
    /// A sign name gives the localized sign, a planet its localized full name, a Yogini lord its
    /// abbreviation; anything else comes back unchanged.
    static QString shortName(const QString& lord);
};

} // namespace nv
