#pragma once

#include "Models/Printing/PrintDocumentType.h"

#include <QString>

#include <iterator>

namespace nv {

/// The kind's enumeration name as suggested file names carry it ("VimsottariDasa"); the number for a value
/// outside the enumeration.
[[nodiscard]] inline QString printDocumentTypeName(PrintDocumentType type) {
    static const char* const names[] = {"Horoscope",  "AshtakaVarga",  "HouseCusps", "Kp",
                                        "Sripati",    "Sarvatobhadra", "Sudarshana", "VimsottariDasa",
                                        "YoginiDasa", "GrahaDetail",   "Varga",      "KpDetails",
                                        "Book",       "ChartPage",     "Marriage"};
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(std::size(names)))
        return QString::number(index);
    return QString::fromLatin1(names[index]);
}

} // namespace nv
