#pragma once

#include "Models/Chart/ChartDto.h"
#include "Models/Messages/MessageText.h"

namespace nv {

/// A division of this chart has arrived. Receivers act only when `chart` is the very chart object they
/// show (compare the pointers, not the values).
struct VargaLoadedMessage {
    std::shared_ptr<const ChartDto> chart;

    bool operator==(const VargaLoadedMessage& o) const { return MessageText::sameValue(chart, o.chart); }
    QString toString() const {
        using namespace MessageText;
        return record("VargaLoadedMessage", {member("Chart", valueText(chart))});
    }
};

} // namespace nv
