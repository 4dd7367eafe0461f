#pragma once

#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Messages/MessageText.h"

namespace nv {

/// Asks the horoscope workspace to calculate a chart; without metadata the current metadata stays.
struct CalculateHoroscopeMessage {
    std::shared_ptr<const TathKalaCalculationRequest> request;
    std::shared_ptr<const HoroscopeFileMetadata> metadata;

    bool operator==(const CalculateHoroscopeMessage& o) const {
        return MessageText::sameValue(request, o.request) && MessageText::sameValue(metadata, o.metadata);
    }
    QString toString() const {
        using namespace MessageText;
        return record("CalculateHoroscopeMessage",
                      {member("Request", valueText(request)), member("Metadata", valueText(metadata))});
    }
};

} // namespace nv
