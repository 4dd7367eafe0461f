/*
 * Turns one kuta row into text: a localized tradition label for display, and a one-line dump of
 * the row with its family and flags.
 */
#include "ViewModels/Marriage/KutaRowView.h"

#include "Services/Localization/LocalizationService.h"

namespace nv::ui {

namespace {

QString flag(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QString KutaRowView::traditionText() const {
    switch (row.item.tradition) {
    case KutaTradition::SriLankan:
        return LocalizationService::getString(QStringLiteral("NvString.Marriage.Tradition.SriLankan"));
    case KutaTradition::Indian:
        return LocalizationService::getString(QStringLiteral("NvString.Marriage.Tradition.Indian"));
    // Rows of both traditions carry no label: the break leads to the empty string at the end.
    case KutaTradition::Both:
        break;
    }
    return {};
}

// The tradition label inside is localized, so the same row can print differently after a language
// change.
QString KutaRowView::toString() const {
    return QStringLiteral("KutaRowView { Row = ") + row.toString() + QStringLiteral(", FamilyName = ") +
           familyName + QStringLiteral(", IsHead = ") + flag(isHead) + QStringLiteral(", IsVariantRow = ") +
           flag(isVariantRow()) + QStringLiteral(", TraditionText = ") + traditionText() +
           QStringLiteral(", HasReason = ") + flag(hasReason()) + QStringLiteral(" }");
}

} // namespace nv::ui
