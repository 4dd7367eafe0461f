#pragma once

#include <QString>

namespace nv {

/// One sample of a graph line: a moment as a Julian day and a longitude in degrees, as the server sent them.
struct GraphPoint {
    double julianDate = 0;
    double longitude = 0;

    bool operator==(const GraphPoint&) const = default;
    [[nodiscard]] QString toString() const;
};

} // namespace nv
