#pragma once

#include <QString>

namespace nv {

/// A graha whose printed names the user may change, with its default names.
struct PrintPlanetSlot {
    QString label;
    QString defaultLongName;
    QString defaultShortName;
    bool operator==(const PrintPlanetSlot&) const = default;
};

} // namespace nv
