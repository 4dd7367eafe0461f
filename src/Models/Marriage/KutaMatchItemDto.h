#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
#include "Models/Marriage/KutaReferenceKind.h"
#include "Models/Marriage/KutaResultLevel.h"
#include "Models/Marriage/KutaTradition.h"

namespace nv {

/// One kuta judged by one method (a variant).
struct KutaMatchItemDto {
    std::optional<QString> key;
    std::optional<QString> displayName;
    KutaTradition tradition{};
    KutaReferenceKind reference{};
    bool isPrimaryRow{};
    KutaResultLevel result{};
    std::optional<QString> resultText;
    Real factorGirl{};
    Real factorBoy{};
    std::optional<QString> girlDisplay;
    std::optional<QString> boyDisplay;
    int value{};
    Real exactValue{};
    int maxAshtakutaValue{};
    std::optional<QString> reasonCode;
    std::optional<QString> reasonText;
    bool operator==(const KutaMatchItemDto&) const = default;
};

inline void describeJson(JsonTable<KutaMatchItemDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Key", &KutaMatchItemDto::key);
    t.member("DisplayName", &KutaMatchItemDto::displayName);
    t.member("Tradition", &KutaMatchItemDto::tradition);
    t.member("Reference", &KutaMatchItemDto::reference);
    t.member("IsPrimaryRow", &KutaMatchItemDto::isPrimaryRow);
    t.member("Result", &KutaMatchItemDto::result);
    t.member("ResultText", &KutaMatchItemDto::resultText);
    t.member("FactorGirl", &KutaMatchItemDto::factorGirl);
    t.member("FactorBoy", &KutaMatchItemDto::factorBoy);
    t.member("GirlDisplay", &KutaMatchItemDto::girlDisplay);
    t.member("BoyDisplay", &KutaMatchItemDto::boyDisplay);
    t.member("Value", &KutaMatchItemDto::value);
    t.member("ExactValue", &KutaMatchItemDto::exactValue);
    t.member("MaxAshtakutaValue", &KutaMatchItemDto::maxAshtakutaValue);
    t.member("ReasonCode", &KutaMatchItemDto::reasonCode);
    t.member("ReasonText", &KutaMatchItemDto::reasonText);
}

} // namespace nv
