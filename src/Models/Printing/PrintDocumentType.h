#pragma once

#include <cstdint>

namespace nv {

/// The kind of a drawn print document. The numbers are stored and compared; a number without a page set
/// of its own is drawn as the horoscope pages.
enum class PrintDocumentType : std::int32_t {
    Horoscope = 0,
    AshtakaVarga = 1,
    HouseCusps = 2,
    Kp = 3,
    Sripati = 4,
    Sarvatobhadra = 5,
    Sudarshana = 6,
    VimsottariDasa = 7,
    YoginiDasa = 8,
    GrahaDetail = 9,
    Varga = 10,
    KpDetails = 11,
    Book = 12,
    ChartPage = 13,
    Marriage = 14,
};

} // namespace nv
