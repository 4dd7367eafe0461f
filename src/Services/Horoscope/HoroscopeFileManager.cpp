/*
 * Turns a birth record into text and back, keeping no data between calls. Writing first tests the
 * zone and place, then folds date and time into one Julian day and hands the finished text to
 * AtomicFile. Reading fetches the whole text, refuses a cut-off one, and lets a section header or,
 * without one, the number of lines pick one of three parsers, which all fill the same result. That
 * result must pass the range test used for writing. A file that does not fit gives an empty
 * result, while an unreadable, cut-off or malformed one throws through fail().
 */
#include "Services/Horoscope/HoroscopeFileManager.h"

#include "Core/Calendar/Calendar.h"
#include "Core/Text/NumberFormat.h"
#include "Services/Files/AtomicFile.h"
#include "Services/Files/KeyValueFileText.h"
#include "Services/Files/SmallFile.h"
#include "Services/Localization/LocalizationService.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace nv {

namespace {

// Failures carry their text for the status line.
[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// The four keys fromIni() insists on. save() spells them out again as its own literals, so a
// renamed key must change in both places.
const QLatin1StringView dateKey("Date");
const QLatin1StringView zoneKey("GMT");
const QLatin1StringView latitudeKey("Lat");
const QLatin1StringView longitudeKey("Lon");

// parseNumber() has to read back what this writes. A culture with a decimal comma would break
// that: 12.5 written as "12,5" would come back as 125.
QString formatNumber(double value, QStringView format) {
    return NumberFormat::format(value, format, LocalizationService::currentLocale());
}

// Both cultures of the program write "." for decimals and "," for groups, so one grammar reads
// either: blanks around, a leading sign, group separators in the whole part, a fraction, an exponent.
std::optional<double> parseNumber(const QString& text) {
    static const QRegularExpression shape(
        QStringLiteral(R"(^[+-]?(?:\d[\d,]*(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?$)"));
    const QString trimmed = text.trimmed();
    if (!shape.match(trimmed).hasMatch())
        return std::nullopt;
    // The commas go only after the shape test, which allows them in the whole part alone:
    // "2,451,545.25" becomes 2451545.25, but "1.2,3" has already been refused instead of turning
    // into 1.23.
    QString plain = trimmed;
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    // The shape test does not limit the size: "1e999" passes it and is refused here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Digits with an optional sign, so "12.0" gives none. A number too large for int, such as
// "3000000000", gives none as well.
std::optional<int> parseWholeNumber(const QString& text) {
    static const QRegularExpression shape(QStringLiteral(R"(^[+-]?\d+$)"));
    const QString trimmed = text.trimmed();
    if (!shape.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// None for what cannot be one of our files: a pipe or device picked under "All Files" would block the
// window or never end, and a huge file is not one of ours.
std::optional<QString> readText(const QString& path) {
    SmallFile::Content content = SmallFile::read(path);
    if (content.refusal == SmallFile::Refusal::NotAFile || content.refusal == SmallFile::Refusal::TooLarge)
        return std::nullopt;
    if (content.refusal == SmallFile::Refusal::Unreadable)
        fail(QStringLiteral("Cannot read %1: %2").arg(path, content.reason));
    // save() asks for a byte order mark. One left in the text would keep the first line from
    // starting with "[", and load() would then take an INI file for an older layout.
    if (content.bytes.startsWith("\xEF\xBB\xBF"))
        content.bytes.remove(0, 3);
    return QString::fromUtf8(content.bytes);
}

// One limit of outOfRange(): the name used in its message, the request field it reads, and the
// largest size allowed on either side of zero, that value included.
struct Bound {
    const char* what;
    Real TathKalaCalculationRequest::*member;
    double largest;
};
// What a birth place can be; anything beyond is a damaged file or a slip of the hand.
constexpr Bound bounds[] = {
    {"time zone", &TathKalaCalculationRequest::timeZoneDifference, 14},
    {"latitude", &TathKalaCalculationRequest::temporaryLatitude, 90},
    {"longitude", &TathKalaCalculationRequest::temporaryLongitude, 180},
};

bool inCalendar(int year) {
    return year >= 1 && year <= 9999;
}

using ClockReading = KeyValueFileText::ClockReading;

// The Julian day's clock reading; none outside the years 1 to 9999.
std::optional<ClockReading> readJulianDay(double julianDay) {
    const auto clock = KeyValueFileText::readJulianDay(julianDay);
    if (!clock || !inCalendar(clock->year))
        return std::nullopt;
    return clock;
}

// None when the day does not exist, such as 31 April. A fraction of a second is cut off, so a
// caller that wants rounding does it beforehand. With nextDay the date moves on through month and
// year ends.
std::optional<DateTime> dateTimeOf(const ClockReading& c, bool nextDay = false) {
    QDate date(c.year, c.month, c.day);
    if (!date.isValid())
        return std::nullopt;
    if (nextDay)
        date = date.addDays(1);
    if (!date.isValid())
        return std::nullopt;
    return DateTime::fromParts(date.year(), date.month(), date.day(), c.hour, c.minute,
                              static_cast<int>(c.second));
}

// The INI form's moment: seconds rounded (halves to even) and carried up into the next day; none when
// that leaves the calendar.
std::optional<DateTime> iniMoment(double julianDay) {
    auto clock = readJulianDay(julianDay);
    if (!clock)
        return std::nullopt;
    // A Julian day held in a double is only exact to some tens of microseconds, so a saved 30
    // seconds may come back as 29.99998 and would be cut to 29 without rounding. The rounding
    // changes the clock in place and reports a carry past midnight: 23:59:59.7 becomes 00:00:00
    // with the date still to be moved on.
    const bool nextDay = KeyValueFileText::roundSeconds(*clock);
    return dateTimeOf(*clock, nextDay);
}

// None when the key is missing.
std::optional<double> iniNumber(const QHash<QString, QString>& keys, QLatin1StringView key) {
    const auto found = keys.constFind(QString(key).toUpper());
    if (found == keys.cend())
        return std::nullopt;
    const auto value = parseNumber(*found);
    // A key that is present with a bad or empty value is an error the user gets to see, unlike a
    // missing key.
    if (!value)
        fail(QStringLiteral("The value \"%1\" of \"%2\" is not a number.").arg(*found, key));
    return value;
}

std::optional<HoroscopeFileResult> fromIni(const QHash<QString, QString>& keys) {
    // All four are read before any is tested for absence, so a malformed number throws even when
    // another key is missing.
    const auto julianDay = iniNumber(keys, dateKey);
    const auto zone = iniNumber(keys, zoneKey);
    const auto latitude = iniNumber(keys, latitudeKey);
    const auto longitude = iniNumber(keys, longitudeKey);
    // Every file Save writes has all four: without one, the file was cut off or is not ours.
    if (!julianDay || !zone || !latitude || !longitude)
        return std::nullopt;
    const auto moment = iniMoment(*julianDay);
    if (!moment)
        return std::nullopt;
    HoroscopeFileResult result;
    result.request.timeZoneDifference = *zone;
    result.request.temporaryLatitude = *latitude;
    result.request.temporaryLongitude = *longitude;
    result.request.targetDateTime = *moment;

    const auto text = [&keys](const char* key) { return keys.value(QString::fromLatin1(key).toUpper()); };
    const auto sex = keys.constFind(QStringLiteral("SEX"));
    // A file without the key counts as male; with it, only "True" in any letter case does.
    result.metadata.isMale =
        sex == keys.cend() || sex->compare(QLatin1StringView("True"), Qt::CaseInsensitive) == 0;
    result.metadata.userName = text("User");
    result.metadata.country = text("Country");
    result.metadata.prov = text("Prov");
    result.metadata.placeE = text("PlaceE");
    result.metadata.placeS = text("PlaceS");
    result.metadata.info = HoroscopeFileManager::unescapeInfo(text("Info"));
    return result;
}

// Builds the result for both layouts without sections. They hold no place names or notes, so those
// fields become empty text.
HoroscopeFileResult olderLayoutResult(DateTime moment, double zone, double latitude, double longitude,
                                      const QString& userName, bool isMale) {
    HoroscopeFileResult result;
    result.request.targetDateTime = moment;
    result.request.timeZoneDifference = zone;
    result.request.temporaryLatitude = latitude;
    result.request.temporaryLongitude = longitude;
    result.metadata.userName = userName;
    result.metadata.isMale = isMale;
    for (auto* text : {&result.metadata.country, &result.metadata.prov, &result.metadata.placeE,
                       &result.metadata.placeS, &result.metadata.info})
        *text = QString();
    return result;
}

// Name, sex, year, month, day, hour, minute, second, latitude, longitude, zone: one per line.
std::optional<HoroscopeFileResult> fromCalendarLayout(const QStringList& lines) {
    int parts[6];
    for (int i = 0; i < 6; ++i) {
        const auto value = parseWholeNumber(lines.at(2 + i));
        if (!value)
            return std::nullopt;
        parts[i] = *value;
    }
    const auto latitude = parseNumber(lines.at(8));
    const auto longitude = parseNumber(lines.at(9));
    const auto zone = parseNumber(lines.at(10));
    if (!latitude || !longitude || !zone)
        return std::nullopt;
    // A wrong year refuses the file, while the smaller parts are pulled to their nearest limit:
    // month 13 is read as 12 and minute 75 as 59.
    if (!inCalendar(parts[0]))
        return std::nullopt;
    ClockReading clock;
    clock.year = parts[0];
    clock.month = std::clamp(parts[1], 1, 12);
    clock.day = std::clamp(parts[2], 1, 31);
    clock.hour = std::clamp(parts[3], 0, 23);
    clock.minute = std::clamp(parts[4], 0, 59);
    clock.second = std::clamp(parts[5], 0, 59);
    // The clamp lets day 31 through for every month, so a date such as 31 April is only refused
    // here.
    const auto moment = dateTimeOf(clock);
    if (!moment)
        return std::nullopt;
    const QString sex = lines.at(1).trimmed();
    const bool isMale = sex.compare(QLatin1StringView("Male"), Qt::CaseInsensitive) == 0 ||
                        sex.compare(QLatin1StringView("True"), Qt::CaseInsensitive) == 0;
    return olderLayoutResult(*moment, *zone, *latitude, *longitude, lines.at(0).trimmed(), isMale);
}

// Julian day, zone, latitude, longitude, an unused line, then optionally the name and the sex.
std::optional<HoroscopeFileResult> fromJulianDayLayout(const QStringList& lines) {
    const auto julianDay = parseNumber(lines.at(0));
    const auto zone = parseNumber(lines.at(1));
    const auto latitude = parseNumber(lines.at(2));
    const auto longitude = parseNumber(lines.at(3));
    if (!julianDay || !zone || !latitude || !longitude)
        return std::nullopt;
    const auto reading = readJulianDay(*julianDay);
    if (!reading)
        return std::nullopt;
    // This layout kept whole minutes: the seconds are dropped, never rounded.
    ClockReading clock = *reading;
    clock.second = 0;
    const auto moment = dateTimeOf(clock);
    if (!moment)
        return std::nullopt;
    // load() guarantees just five lines, so name and sex each need their own size test. Without a
    // sex line the person counts as male.
    const QString userName = lines.size() > 5 ? lines.at(5) : QStringLiteral("Unknown");
    const bool isMale =
        lines.size() < 7 || lines.at(6).compare(QLatin1StringView("True"), Qt::CaseInsensitive) == 0;
    return olderLayoutResult(*moment, *zone, *latitude, *longitude, userName, isMale);
}

} // namespace

std::optional<QString> HoroscopeFileManager::outOfRange(const TathKalaCalculationRequest& request) {
    for (const Bound& bound : bounds) {
        const double value = request.*bound.member;
        const QLatin1StringView what(bound.what);
        // This must come before the size test: comparing NaN with a limit is false, so NaN would
        // otherwise pass as in range.
        if (!std::isfinite(value))
            return QStringLiteral("%1 is not a number").arg(what);
        if (std::fabs(value) > bound.largest)
            return QStringLiteral("%1 %2 is outside -%3 to %3")
                .arg(what, QString::number(value, 'g', 10), QString::number(bound.largest));
    }
    return std::nullopt;
}

void HoroscopeFileManager::save(const QString& path, const TathKalaCalculationRequest& request,
                                const HoroscopeFileMetadata& metadata) {
    // Load refuses the same, so that whatever this writes reads back.
    if (const auto problem = outOfRange(request))
        fail(QStringLiteral("The %1 and cannot be saved.").arg(*problem));
    const QDate date = request.targetDateTime.date();
    const QTime time = request.targetDateTime.time();
    // The clock reading as a fraction of hours: 6:15:36 gives 6 + 0.25 + 0.01 = 6.26. The zone is
    // not subtracted but stored beside it, and fromIni() likewise takes the reading back
    // unshifted. Milliseconds are not kept.
    const double hour = time.hour() + time.minute() / 60.0 + time.second() / 3600.0;
    const double julianDay = Calendar::julDay(date.year(), date.month(), date.day(), hour, true);

    QString text;
    const auto line = [&text](QStringView key, const QString& value) {
        text += key;
        text += QLatin1Char('=') + value + QLatin1Char('\n');
    };
    text += QStringLiteral("[Default]\n");
    line(u"Date", formatNumber(julianDay, u"F10"));
    line(u"GMT", formatNumber(request.timeZoneDifference, u"F2"));
    // Written as a constant; fromIni() does not look at this key, nor at "Alt" below.
    line(u"ST", QStringLiteral("0"));
    line(u"Lat", formatNumber(request.temporaryLatitude, u"F6"));
    line(u"Lon", formatNumber(request.temporaryLongitude, u"F6"));
    line(u"Alt", QStringLiteral("0"));
    // Each value must stay on one line, since load() would take the rest after a line break for a
    // line of its own. The notes go through escapeInfo() instead, which keeps their breaks.
    line(u"User", KeyValueFileText::singleLine(metadata.userName));
    line(u"Sex", metadata.isMale ? QStringLiteral("True") : QStringLiteral("False"));
    line(u"Country", KeyValueFileText::singleLine(metadata.country));
    line(u"Prov", KeyValueFileText::singleLine(metadata.prov));
    line(u"PlaceE", KeyValueFileText::singleLine(metadata.placeE));
    line(u"PlaceS", KeyValueFileText::singleLine(metadata.placeS));
    line(u"Info", escapeInfo(metadata.info));

    AtomicFile::Options options;
    options.byteOrderMark = true;
    options.createFolder = false;
    if (const auto error = AtomicFile::writeText(path, text, options))
        fail(*error);
}

std::optional<HoroscopeFileResult> HoroscopeFileManager::load(const QString& path) {
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const auto text = readText(path);
    if (!text)
        return std::nullopt;
    // Tested before any parsing, because a shortened number can still look right: 79.861200 cut to
    // 7 is a valid longitude.
    if (KeyValueFileText::isCutOff(*text))
        fail(KeyValueFileText::cutOffMessage(path));
    const QStringList lines = KeyValueFileText::splitLines(*text);

    bool inSection = false;
    QHash<QString, QString> keys; // by upper-case key: keys ignore case
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // The section's name is not examined, and a further header does not clear the keys
        // gathered so far.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection = true;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inSection || equals < 0)
            continue;
        // The first "=" divides the line, so "User=A=B" gives the value "A=B". When a key occurs
        // twice, the later value replaces the earlier one.
        keys.insert(line.left(equals).trimmed().toUpper(), line.mid(equals + 1).trimmed());
    }
    std::optional<HoroscopeFileResult> result;
    // Any header selects the INI form. Otherwise 11 lines or more mean the calendar layout, 5 to
    // 10 the Julian day layout, and fewer leave the result empty.
    if (inSection)
        result = fromIni(keys);
    else if (lines.size() >= 11)
        result = fromCalendarLayout(lines);
    else if (lines.size() >= 5)
        result = fromJulianDayLayout(lines);
    if (result && outOfRange(result->request))
        return std::nullopt;
    return result;
}

QString HoroscopeFileManager::escapeInfo(const std::optional<QString>& text) {
    QString line = text.value_or(QString());
    // Backslashes come first; done later, this would also double the ones that stand for line
    // breaks. "\r\n" is likewise replaced before a lone "\r", or one break would turn into two.
    line.replace(QLatin1Char('\\'), QLatin1StringView("\\\\"));
    line.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
    line.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    line.replace(QLatin1Char('\n'), QLatin1StringView("\\n"));
    return line;
}

QString HoroscopeFileManager::unescapeInfo(const QString& text) {
    QString notes;
    notes.reserve(text.size());
    // One pass from left to right, taking pairs whole: in "\\n" the two backslashes give one and
    // the "n" stays a letter. Separate replacements could mistake the second backslash and the "n"
    // for a line break. A single backslash at the very end has no partner and is kept.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            if (next == QLatin1Char('\\') || next == QLatin1Char('n')) {
                notes += next == QLatin1Char('n') ? QLatin1Char('\n') : QLatin1Char('\\');
                ++i;
                continue;
            }
        }
        notes += c;
    }
    return notes;
}

} // namespace nv
