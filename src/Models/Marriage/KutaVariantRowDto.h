#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Marriage/KutaCountedFrom.h"
#include "Models/Marriage/KutaMatchItemDto.h"
#include "Models/Marriage/KutaReferenceIcon.h"

namespace nv {

/// One variant of one kuta as a row of its family's card: the server's item with the texts, marks and
/// flags the row shows. Built by KutaFamilyBuilder; never sent to the server.
struct KutaVariantRowDto {
    KutaMatchItemDto item;
    bool isDefault = false;
    bool hasSiblings = false;
    KutaReferenceIcon referenceIcon = KutaReferenceIcon::None;
    QString referenceText;
    KutaCountedFrom countedFrom = KutaCountedFrom::None;
    QString countedFromText;
    QString pointsText;

    bool showDefaultMarker() const { return hasSiblings && isDefault; }
    bool showVariantMarker() const { return hasSiblings && !isDefault; }
    bool hasTradition() const { return item.tradition != KutaTradition::Both; }
    bool isSriLankan() const { return item.tradition == KutaTradition::SriLankan; }
    bool isIndian() const { return item.tradition == KutaTradition::Indian; }
    bool hasReference() const { return referenceIcon != KutaReferenceIcon::None || !referenceText.isEmpty(); }
    bool isMoonReference() const { return referenceIcon == KutaReferenceIcon::Moon; }
    bool isAscendantReference() const { return referenceIcon == KutaReferenceIcon::Ascendant; }
    bool hasCountedFrom() const { return countedFrom != KutaCountedFrom::None; }
    bool hasPoints() const { return !pointsText.isEmpty(); }
    bool isVeryGood() const { return item.result == KutaResultLevel::VeryGood; }
    bool isGood() const { return item.result == KutaResultLevel::Good; }
    bool isNeutral() const { return item.result == KutaResultLevel::Neutral; }
    bool isBad() const { return item.result == KutaResultLevel::Bad; }
    bool isVeryBad() const { return item.result == KutaResultLevel::VeryBad; }
    /// The verdict's mark and text: "✓✓ Good". A level the enumeration does not know reads as very bad.
    QString resultLabel() const { return resultMark(item.result) + item.resultText.value_or(QString()); }

    static QString resultMark(KutaResultLevel level) {
        switch (level) {
        case KutaResultLevel::VeryGood:
            return QStringLiteral("✓✓ ");
        case KutaResultLevel::Good:
            return QStringLiteral("✓ ");
        case KutaResultLevel::Neutral:
            return QStringLiteral("– ");
        case KutaResultLevel::Bad:
            return QStringLiteral("✕ ");
        case KutaResultLevel::VeryBad:
            break;
        }
        return QStringLiteral("✕✕ ");
    }

    bool operator==(const KutaVariantRowDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KutaVariantRowDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
