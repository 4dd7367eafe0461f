#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// One of the eleven factors of a Vastu reading.
struct EkadasaVargaItemDto {
    int index{};
    std::optional<QString> factorName;
    int rawValue{};
    std::optional<QString> displayValue;
    int resultCode{};
    std::optional<QString> resultText;
    bool isAuspicious{};
    bool operator==(const EkadasaVargaItemDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<EkadasaVargaItemDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
