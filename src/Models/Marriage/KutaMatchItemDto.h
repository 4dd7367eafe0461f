#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/WireEquality.h"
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
    double factorGirl{};
    double factorBoy{};
    std::optional<QString> girlDisplay;
    std::optional<QString> boyDisplay;
    int value{};
    double exactValue{};
    int maxAshtakutaValue{};
    std::optional<QString> reasonCode;
    std::optional<QString> reasonText;
    bool operator==(const KutaMatchItemDto& o) const {
        return sameWireMembers(std::tie(key, displayName, tradition, reference, isPrimaryRow, result,
                                        resultText, factorGirl, factorBoy, girlDisplay, boyDisplay, value,
                                        exactValue, maxAshtakutaValue, reasonCode, reasonText),
                               std::tie(o.key, o.displayName, o.tradition, o.reference, o.isPrimaryRow,
                                        o.result, o.resultText, o.factorGirl, o.factorBoy, o.girlDisplay,
                                        o.boyDisplay, o.value, o.exactValue, o.maxAshtakutaValue,
                                        o.reasonCode, o.reasonText));
    }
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
