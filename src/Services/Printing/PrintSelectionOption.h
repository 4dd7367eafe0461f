#pragma once

#include "Models/Messages/AppModule.h"
#include "Models/Printing/PrintDocumentType.h"

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

namespace nv {

/// One card of the print selection: the document kind it stands for, its localization keys, the name of its
/// thumbnail and the module it belongs to. Equality is over the stored members only.
struct PrintSelectionOption {
    PrintDocumentType documentType = PrintDocumentType::Horoscope;
    QString titleKey;
    QString subtitleKey;
    QString categoryKey;
    QString layoutBadgeKey;
    QString layoutKind;
    AppModule module = AppModule::Horoscope;
    bool isRecommended = false;

    bool operator==(const PrintSelectionOption&) const = default;

    /// The texts of the keys in the current language.
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString layoutBadge() const;
    /// Only the booklet is printed on landscape sheets.
    [[nodiscard]] bool isLandscape() const { return documentType == PrintDocumentType::Book; }
    /// The card's picture from the thumbnail cache, or none.
    [[nodiscard]] std::optional<QImage> thumbnail() const;
    /// Every member, stored and computed, for diagnostics.
    [[nodiscard]] QString toString() const;

    /// The thirteen cards in the order they are shown.
    [[nodiscard]] static const QList<PrintSelectionOption>& all();
};

} // namespace nv
