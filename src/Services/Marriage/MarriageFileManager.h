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
    /// Throws std::runtime_error, leaving any file there as it was, when the file cannot be written.
    static void save(const QString& path, const TathKalaCalculationRequest& girlRequest,
                     const HoroscopeFileMetadata& girlMetadata, const TathKalaCalculationRequest& boyRequest,
                     const HoroscopeFileMetadata& boyMetadata);

    /// None when no file is there, when it lacks a "Girl" or a "Boy" section (in any letter case), or
    /// when either section has no "Date" that reads as a number. Throws std::runtime_error when an
    /// existing file cannot be read.
    [[nodiscard]] static std::optional<MarriageFileResult> load(const QString& path);
};

} // namespace nv
