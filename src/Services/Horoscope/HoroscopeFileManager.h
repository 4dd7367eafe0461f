#pragma once

#include "Models/Horoscope/HoroscopeFileResult.h"

#include <QString>

#include <optional>

namespace nv {

/// Reads and writes the ".vrhf" horoscope file: one person's birth moment, zone, place and notes.
/// It writes the INI form with a "[Default]" section; it reads that form (keys of any section, in any
/// letter case) and the two older layouts of one value per line.
class HoroscopeFileManager {
public:
    /// Writes the INI form to `path` in one replace. Throws std::runtime_error, leaving any file there
    /// as it was, when the file cannot be written or the request holds what `load` would refuse: a
    /// zone beyond ±14 hours, a latitude beyond ±90 or a longitude beyond ±180 degrees, or no number.
    static void save(const QString& path, const TathKalaCalculationRequest& request,
                     const HoroscopeFileMetadata& metadata);

    /// None when no regular file of at most 1 MB is there, when an INI-form file lacks "Date", "GMT",
    /// "Lat" or "Lon", when a file without a section has fewer than 5 lines, when an older layout
    /// cannot be read, when the date lies outside the years 1 to 9999, or when the zone or a
    /// coordinate is out of its range. Throws std::runtime_error when the file cannot be read, when
    /// an INI-form file holds a value that is not a number, or when it was cut off (KeyValueFileText).
    [[nodiscard]] static std::optional<HoroscopeFileResult> load(const QString& path);

    /// What keeps a request's zone or place out of a horoscope or marriage file, as a phrase ("time
    /// zone 20 is outside -14 to 14", "latitude is not a number"); none when it fits.
    [[nodiscard]] static std::optional<QString> outOfRange(const TathKalaCalculationRequest& request);

    /// The notes as one line: backslashes doubled, every line break written as backslash and "n".
    [[nodiscard]] static QString escapeInfo(const std::optional<QString>& text);
    /// Reverses escapeInfo; any other backslash stays as it is.
    [[nodiscard]] static QString unescapeInfo(const QString& text);
};

} // namespace nv
