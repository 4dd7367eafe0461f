#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace nv {

/// What the horoscope and marriage files share as key=value text: their lines, their single-line
/// values and the clock reading of their Julian-day dates. Each file keeps its own number grammar.
class KeyValueFileText {
public:
    /// A Julian day's clock reading: whole hours and minutes, the rest of the minute in seconds.
    struct ClockReading {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        double second = 0;
    };

    /// Lines as they stand: a break is LF, CR or CR LF; a break at the very end starts no further line.
    [[nodiscard]] static QStringList splitLines(const QString& text);
    /// Whether `text` stops part-way: its last line has no line end and its last section lacks "Info",
    /// the key every writer of these files writes last. Text without a section is never judged cut.
    [[nodiscard]] static bool isCutOff(const QString& text);
    /// The refusal of a file `isCutOff` found, for the status line.
    [[nodiscard]] static QString cutOffMessage(const QString& path);
    /// The value without line breaks, which would start another key or section.
    [[nodiscard]] static QString singleLine(const std::optional<QString>& text);
    /// None for a day that is not finite or so far out that the calendar's whole-number year would
    /// overflow; nothing real lies there.
    [[nodiscard]] static std::optional<ClockReading> readJulianDay(double julianDay);
    /// Rounds the seconds (a half to the even neighbour) and carries them up into minutes and hours.
    /// True when the hour reached 24: it is then 0 and the reading belongs to the next day.
    static bool roundSeconds(ClockReading& clock);
};

} // namespace nv
