/*
 * Bundles the request, metadata and result of one calculation as shared read-only records, so
 * copying the message copies pointers and not the chart. Equality and text go through MessageText,
 * which accepts null in each of the three.
 */
#pragma once

#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Messages/MessageText.h"

namespace nv {

/// A natal chart has been calculated and stored as the current chart.
struct ChartCalculatedMessage {
    std::shared_ptr<const TathKalaCalculationRequest> request;
    std::shared_ptr<const HoroscopeFileMetadata> metadata;
    std::shared_ptr<const TathKalaCalculationResult> result;

    // Written out because a defaulted operator would compare the shared_ptr addresses, and equal
    // charts held in separate objects would then differ.
    bool operator==(const ChartCalculatedMessage& o) const {
        return MessageText::sameValue(request, o.request) && MessageText::sameValue(metadata, o.metadata) &&
               MessageText::sameValue(result, o.result);
    }
    QString toString() const {
        using namespace MessageText;
        return record("ChartCalculatedMessage",
                      {member("Request", valueText(request)), member("Metadata", valueText(metadata)),
                       member("Result", valueText(result))});
    }
};

} // namespace nv
