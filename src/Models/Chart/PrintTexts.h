/*
 * Groups the finished texts of the printed documents into one value: free sentences, label and
 * value rows, and dasa blocks.
 */
#pragma once

#include "Core/Serialization/RecordText.h"
#include "Models/Chart/PrintDetailRow.h"
#include "Models/Dasa/DasaPrintBlock.h"

namespace nv {

/// The server-written texts of the printed documents.
struct PrintTexts {
    std::optional<QString> narrative;
    // A null list means the rows were not supplied; it does not compare equal to an empty list.
    std::optional<QList<PrintDetailRow>> birthRows;
    std::optional<QList<PrintDetailRow>> panchangaRows;
    std::optional<QString> footerSentence;
    std::optional<QList<DasaPrintBlock>> vimsottari;
    std::optional<QList<DasaPrintBlock>> vimsottariBook;
    std::optional<QList<DasaPrintBlock>> yogini;

    bool operator==(const PrintTexts&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<PrintTexts>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
