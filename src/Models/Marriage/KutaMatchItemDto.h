/*
 * Carries one judged kuta as plain data with memberwise equality. MarriageKutaResultDto holds such
 * items by key and in order, and KutaVariantRowDto embeds one whole and derives its verdict and
 * tradition flags from it.
 */
#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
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
    // Zero-initialised to VeryBad, not Neutral, so an item whose verdict was never set reads as
    // the worst one.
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
    QString toString() const;
};

void describeJson(JsonTable<KutaMatchItemDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
