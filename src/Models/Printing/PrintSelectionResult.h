#pragma once

#include "Models/Printing/PrintDocumentType.h"
#include "Models/Printing/PrintSelectionAction.h"

#include <QString>

namespace nv {

/// The print selection's one answer: the chosen document kind and what to do with it.
struct PrintSelectionResult {
    PrintDocumentType documentType = PrintDocumentType::Horoscope;
    PrintSelectionAction action = PrintSelectionAction::Preview;
    bool operator==(const PrintSelectionResult&) const = default;

    [[nodiscard]] QString toString() const {
        return QStringLiteral("PrintSelectionResult { DocumentType = %1, Action = %2 }")
            .arg(static_cast<int>(documentType))
            .arg(action == PrintSelectionAction::Preview ? QStringLiteral("Preview")
                                                         : QStringLiteral("ExportPdf"));
    }
};

} // namespace nv
