#pragma once

#include "Core/Serialization/CalcWire.h"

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
};

inline void describeJson(JsonTable<EkadasaVargaItemDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Index", &EkadasaVargaItemDto::index);
    t.member("FactorName", &EkadasaVargaItemDto::factorName);
    t.member("RawValue", &EkadasaVargaItemDto::rawValue);
    t.member("DisplayValue", &EkadasaVargaItemDto::displayValue);
    t.member("ResultCode", &EkadasaVargaItemDto::resultCode);
    t.member("ResultText", &EkadasaVargaItemDto::resultText);
    t.member("IsAuspicious", &EkadasaVargaItemDto::isAuspicious);
}

} // namespace nv
