#pragma once

#include "Core/Serialization/RecordText.h"
#include "Core/Time/DateTime.h"
#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Settings/HoroscopeSettings.h"

namespace nv {

/// Asks the server for the texts of the printed horoscope, dasa and book documents.
struct PrintTextRequest {
    std::optional<TathKalaCalculationRequest> request;
    std::optional<HoroscopeFileMetadata> metadata;
    std::shared_ptr<const HoroscopeSettings> settings; // compared by reference
    DateTime today;

    bool operator==(const PrintTextRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<PrintTextRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
