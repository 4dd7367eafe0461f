#pragma once

#include "Models/Messages/MessageText.h"

namespace nv {

/// Asks the chart widget with this id, or every chart widget when there is no id, to put its chart
/// on the clipboard as a picture.
struct RequestChartCopyMessage {
    std::optional<QString> chartId;

    bool operator==(const RequestChartCopyMessage&) const = default;
    QString toString() const {
        using namespace MessageText;
        return record("RequestChartCopyMessage", {member("ChartId", valueText(chartId))});
    }
};

} // namespace nv
