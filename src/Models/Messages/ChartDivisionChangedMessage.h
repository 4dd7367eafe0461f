#pragma once

#include <QString>

namespace nv {

/// A chart widget's selected division changed; linked widgets follow it.
struct ChartDivisionChangedMessage {
    QString chartId;
    bool operator==(const ChartDivisionChangedMessage&) const = default;
};

} // namespace nv
