#pragma once

#include "Models/Marriage/KutaVariantRowDto.h"

#include <QString>

namespace nv::ui {

/// One row shown on a kuta family card: the built row, the family's name and whether it heads the card.
struct KutaRowView {
    KutaVariantRowDto row;
    QString familyName;
    bool isHead = false;

    bool isVariantRow() const { return !isHead; }
    /// "Sri Lankan" or "Indian" in the current language; empty for a row of both traditions.
    QString traditionText() const;
    bool hasReason() const { return row.item.reasonText && !row.item.reasonText->isEmpty(); }

    bool operator==(const KutaRowView&) const = default;
    /// "KutaRowView { Row = …, FamilyName = …, IsHead = True, IsVariantRow = False, TraditionText = …,
    /// HasReason = False }".
    QString toString() const;
};

} // namespace nv::ui
