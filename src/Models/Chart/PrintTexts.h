#pragma once

#include "Core/Serialization/RecordText.h"
#include "Models/Chart/PrintDetailRow.h"
#include "Models/Dasa/DasaPrintBlock.h"

namespace nv {

/// The server-written texts of the printed documents.
struct PrintTexts {
    std::optional<QString> narrative;
    std::optional<QList<PrintDetailRow>> birthRows;
    std::optional<QList<PrintDetailRow>> panchangaRows;
    std::optional<QString> footerSentence;
    std::optional<QList<DasaPrintBlock>> vimsottari;
    std::optional<QList<DasaPrintBlock>> vimsottariBook;
    std::optional<QList<DasaPrintBlock>> yogini;

    bool operator==(const PrintTexts&) const = default;
    QString toString() const;
};

inline void describeJson(JsonTable<PrintTexts>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Narrative", &PrintTexts::narrative);
    t.member("BirthRows", &PrintTexts::birthRows);
    t.member("PanchangaRows", &PrintTexts::panchangaRows);
    t.member("FooterSentence", &PrintTexts::footerSentence);
    t.member("Vimsottari", &PrintTexts::vimsottari);
    t.member("VimsottariBook", &PrintTexts::vimsottariBook);
    t.member("Yogini", &PrintTexts::yogini);
}

inline QString PrintTexts::toString() const {
    return RecordText::of(*this, QLatin1StringView("PrintTexts"));
}

} // namespace nv
