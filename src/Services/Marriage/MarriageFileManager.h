#pragma once

#include "Services/Marriage/MarriageFileResult.h"

#include <QString>

#include <optional>

namespace nv {

/// Reads and writes the ".vrhm" marriage file: the birth data of a girl and a boy, one "[Girl]" and one
/// "[Boy]" section in the key=value form of the horoscope file, numbers the same in every language.
class MarriageFileManager {
public:
    /// Writes the pair to `path` in one replace; the girl is always written female and the boy male.
    /// Throws std::runtime_error, leaving any file there as it was, when the file cannot be written or
    /// a request holds what `load` would refuse (HoroscopeFileManager::outOfRange).
    static void save(const QString& path, const TathKalaCalculationRequest& girlRequest,
                     const HoroscopeFileMetadata& girlMetadata, const TathKalaCalculationRequest& boyRequest,
                     const HoroscopeFileMetadata& boyMetadata);

    /// None when no file is there or when it lacks a "Girl" or a "Boy" section (in any letter case): it
    /// is not a marriage file. Throws std::runtime_error, with a text for the status line, when an
    /// existing file cannot be read, was cut off (KeyValueFileText::isCutOff), or has a section
    /// without "Date", "GMT", "Lat" or "Lon", a value there that is not a finite number, a date
    /// outside the years 1 to 9999, or a zone or place out of range.
    [[nodiscard]] static std::optional<MarriageFileResult> load(const QString& path);
};

} // namespace nv
