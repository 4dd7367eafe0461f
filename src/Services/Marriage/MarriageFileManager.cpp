/*
 * Saves a girl's and a boy's birth data to one text file of two sections and reads it back. Saving
 * checks both requests, writes each section as key=value lines and hands the whole text to an
 * atomic write. Loading decodes the bytes, splits them into sections and keys, and turns each
 * section into a person, checking the values on the way. Both directions use the same range check,
 * so a saved file is not refused for its ranges. Failures are thrown as std::runtime_error, while
 * a path or content that is no such file gives an empty result.
 */
#include "Services/Marriage/MarriageFileManager.h"

#include "Core/Calendar/Calendar.h"
#include "Core/Text/NumberFormat.h"
#include "Services/Files/AtomicFile.h"
#include "Services/Files/KeyValueFileText.h"
#include "Services/Files/SmallFile.h"
#include "Services/Horoscope/HoroscopeFileManager.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace nv {

namespace {

// Since this never returns, callers may use a value right after the check that calls it, as
// parseSection() does with its optionals.
[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// The file's numbers are the same in every language.
QString invariant(double value, QStringView format) {
    return NumberFormat::format(value, format, QLocale::c());
}

void writeSection(QString& text, QStringView sectionName, const TathKalaCalculationRequest& request,
                  const HoroscopeFileMetadata& metadata) {
    const QDate date = request.targetDateTime.date();
    const QTime time = request.targetDateTime.time();
    // The clock time as a fraction of hours: 14:30:36 gives 0.5 + 14 + 0.01 = 14.51.
    const double hour = (time.minute() / 60.0 + time.hour()) + time.second() / 3600.0;
    const double julianDay = Calendar::julDay(date.year(), date.month(), date.day(), hour, true);

    const auto line = [&text](QStringView key, const QString& value) {
        text += key;
        text += QLatin1Char('=') + value + QLatin1Char('\n');
    };
    text += QLatin1Char('[') + sectionName.toString() + QStringLiteral("]\n");
    // Ten decimals of a day are steps of less than ten microseconds, far finer than the whole
    // seconds that loading rounds to.
    line(u"Date", invariant(julianDay, u"F10"));
    line(u"GMT", invariant(request.timeZoneDifference, u"F2"));
    // ST and Alt are written as a fixed zero, and parseSection() does not read them back.
    line(u"ST", QStringLiteral("0"));
    line(u"Lat", invariant(request.temporaryLatitude, u"F6"));
    line(u"Lon", invariant(request.temporaryLongitude, u"F6"));
    line(u"Alt", QStringLiteral("0"));
    line(u"User", KeyValueFileText::singleLine(metadata.userName));
    line(u"Sex", metadata.isMale ? QStringLiteral("True") : QStringLiteral("False"));
    line(u"Country", KeyValueFileText::singleLine(metadata.country));
    line(u"Prov", KeyValueFileText::singleLine(metadata.prov));
    line(u"PlaceE", KeyValueFileText::singleLine(metadata.placeE));
    line(u"PlaceS", KeyValueFileText::singleLine(metadata.placeS));
    line(u"Info", HoroscopeFileManager::escapeInfo(metadata.info));
}

// Unlike the horoscope file's grammar, no digit groups; the words "NaN" and "Infinity", and digits
// beyond a double, read as what they are so that the refusal can name them.
std::optional<double> parseNumber(const QString& text) {
    // Takes "12", "12." and "+1.5e3"; refuses an empty text, ".5" and "1,000". The anchors make
    // the whole text count, so "12abc" is no number either.
    static const QRegularExpression shape(QStringLiteral(R"(^[+-]?\d+(?:\.\d*)?(?:[eE][+-]?\d+)?$)"));
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1StringView("NaN"), Qt::CaseInsensitive) == 0)
        return std::nan("");
    if (trimmed.compare(QLatin1StringView("Infinity"), Qt::CaseInsensitive) == 0)
        return HUGE_VAL;
    if (trimmed.compare(QLatin1StringView("-Infinity"), Qt::CaseInsensitive) == 0)
        return -HUGE_VAL;
    if (!shape.match(trimmed).hasMatch())
        return std::nullopt;
    // A text of the right shape can still be too large: "1e999" fails here and comes back as
    // infinity, which the caller refuses as not finite.
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (ok)
        return value;
    // Only overflow is left: the sign of the digits says which infinity.
    return trimmed.startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL;
}

// Sections and keys by upper-case name: both ignore letter case.
using Keys = QHash<QString, QString>;

// The encoding is taken from a byte order mark, which save() writes; without one the bytes are
// read as UTF-8. The decoder drops the mark, which would otherwise stand before the first "[" and
// hide that section's heading.
QString decode(const QByteArray& bytes) {
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

// Lines before the first heading and lines without "=" are skipped. A heading that comes twice
// continues the same section, and a repeated key keeps its last value.
QHash<QString, Keys> readSections(const QString& text) {
    QHash<QString, Keys> sections;
    Keys* current = nullptr;
    for (const QString& raw : KeyValueFileText::splitLines(text)) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Adding a section can move the others inside the hash, so the pointer is renewed at
            // every heading and no section is added between two headings.
            current = &sections[line.mid(1, line.size() - 2).trimmed().toUpper()];
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!current || equals < 0)
            continue;
        // The line is split at its first "=", so "Info=a=b" stores "a=b" under INFO.
        current->insert(line.left(equals).trimmed().toUpper(), line.mid(equals + 1).trimmed());
    }
    return sections;
}

// The clock reading with its seconds rounded and carried; none outside the years 1 to 9999. A carry
// past the calendar's last second stays on it.
std::optional<DateTime> momentOf(double julianDay) {
    // The year is tested before the seconds are rounded, because the rounding may still move the
    // date by one day.
    auto clock = KeyValueFileText::readJulianDay(julianDay);
    if (!clock || clock->year < 1 || clock->year > 9999)
        return std::nullopt;
    QDate date(clock->year, clock->month, clock->day);
    if (!date.isValid())
        return std::nullopt;
    // A true result is taken as a carry past midnight, so 31 December 1999 becomes 1 January 2000.
    // On the last day of 9999 the extra day would leave the permitted years, so the clock is set
    // to 23:59:59 instead.
    if (KeyValueFileText::roundSeconds(*clock)) {
        if (date == QDate(9999, 12, 31)) {
            clock->hour = 23;
            clock->minute = 59;
            clock->second = 59;
        } else {
            date = date.addDays(1);
        }
    }
    // The cast cuts off any fraction, so the rounding has to come first: 29.99998 seconds would
    // otherwise become 29 rather than 30.
    return DateTime::fromParts(date.year(), date.month(), date.day(), clock->hour, clock->minute,
                               static_cast<int>(clock->second));
}

struct Person {
    TathKalaCalculationRequest request;
    HoroscopeFileMetadata metadata;
};

// The girl's or the boy's section. Every writer writes the four keys of the birth moment and place, so
// a section without one, or with a value no birth can have, is a damaged file: it is refused, saying
// what is wrong, rather than read with a place or date that was never entered.
Person parseSection(const Keys& keys, const QString& who, bool defaultIsMale, const QString& defaultName) {
    // Returns a finite number or throws. The message names the key as the file writes it, while
    // the lookup uses upper case, as readSections() stored it.
    const auto number = [&keys, &who](const char* key) {
        const QString name = QString::fromLatin1(key);
        const auto found = keys.constFind(name.toUpper());
        if (found == keys.cend())
            fail(QStringLiteral("The %1 section has no \"%2\".").arg(who, name));
        const auto value = parseNumber(*found);
        if (!value)
            fail(QStringLiteral("The %1 \"%2\" value \"%3\" is not a number.").arg(who, name, *found));
        if (!std::isfinite(*value))
            fail(QStringLiteral("The %1 \"%2\" value \"%3\" is not a finite number.").arg(who, name, *found));
        return *value;
    };
    Person person;
    // All four numbers are read before the date is judged, so a missing "Lon" is reported ahead of
    // a date outside the calendar.
    const double julianDay = number("Date");
    person.request.timeZoneDifference = number("GMT");
    person.request.temporaryLatitude = number("Lat");
    person.request.temporaryLongitude = number("Lon");
    const auto moment = momentOf(julianDay);
    if (!moment)
        fail(QStringLiteral("The %1 birth date lies outside the years 1 to 9999.").arg(who));
    person.request.targetDateTime = *moment;
    // This needs the complete request, so it runs only after the moment, the time zone and the
    // place are filled in.
    if (const auto problem = HoroscopeFileManager::outOfRange(person.request))
        fail(QStringLiteral("The %1 %2.").arg(who, *problem));
    // These two are not in the file and are set to the same values for every person read.
    person.request.sunriseFlags = 0;
    person.request.isNatal = true;

    const QString name = keys.value(QStringLiteral("USER")).trimmed();
    person.metadata.userName = name.isEmpty() ? defaultName : name;
    const auto sex = keys.constFind(QStringLiteral("SEX"));
    // Only "true", in any letter case, reads as male; any other text, even an empty one, reads as
    // not male. The default applies just when the key is absent.
    person.metadata.isMale =
        sex == keys.cend() ? defaultIsMale : sex->compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0;
    person.metadata.country = keys.value(QStringLiteral("COUNTRY"));
    person.metadata.prov = keys.value(QStringLiteral("PROV"));
    person.metadata.placeE = keys.value(QStringLiteral("PLACEE"));
    person.metadata.placeS = keys.value(QStringLiteral("PLACES"));
    person.metadata.info = HoroscopeFileManager::unescapeInfo(keys.value(QStringLiteral("INFO")));
    return person;
}

} // namespace

// Both persons are checked before any text is built, so a refusal leaves an existing file as it
// was. Throws when a request is out of range or the write fails.
void MarriageFileManager::save(const QString& path, const TathKalaCalculationRequest& girlRequest,
                               const HoroscopeFileMetadata& girlMetadata,
                               const TathKalaCalculationRequest& boyRequest,
                               const HoroscopeFileMetadata& boyMetadata) {
    // Load refuses the same, so that whatever this writes reads back.
    for (const auto& [who, request] : {std::pair{"girl's", &girlRequest}, std::pair{"boy's", &boyRequest}})
        if (const auto problem = HoroscopeFileManager::outOfRange(*request))
            fail(QStringLiteral("The %1 %2 and cannot be saved.").arg(QLatin1StringView(who), *problem));
    // Works on copies so that the sex always agrees with the section, whatever the caller's
    // metadata says, and the caller's records stay unchanged.
    HoroscopeFileMetadata girl = girlMetadata;
    girl.isMale = false;
    HoroscopeFileMetadata boy = boyMetadata;
    boy.isMale = true;
    QString text;
    writeSection(text, u"Girl", girlRequest, girl);
    text += QLatin1Char('\n');
    writeSection(text, u"Boy", boyRequest, boy);

    AtomicFile::Options options;
    options.byteOrderMark = true;
    options.createFolder = false;
    if (const auto error = AtomicFile::writeText(path, text, options))
        fail(*error);
}

// An empty result means no such path or no pair of sections; a file that cannot be read, is cut
// off or holds a bad value throws instead. Callers have to handle both.
std::optional<MarriageFileResult> MarriageFileManager::load(const QString& path) {
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const SmallFile::Content content = SmallFile::read(path);
    if (content.refusal != SmallFile::Refusal::None)
        fail(QStringLiteral("Cannot read %1: %2").arg(path, content.reason));
    const QString text = decode(content.bytes);
    const QHash<QString, Keys> sections = readSections(text);
    const auto girlKeys = sections.constFind(QStringLiteral("GIRL"));
    const auto boyKeys = sections.constFind(QStringLiteral("BOY"));
    // With neither section the file is some other kind of text, so it gives an empty result before
    // the cut-off test could call it damaged.
    if (girlKeys == sections.cend() && boyKeys == sections.cend())
        return std::nullopt;
    // Judged before a missing section: a file cut before "[Boy]" lacks it.
    if (KeyValueFileText::isCutOff(text))
        fail(KeyValueFileText::cutOffMessage(path));
    if (girlKeys == sections.cend() || boyKeys == sections.cend())
        return std::nullopt;
    // The names "Bride" and "Groom" stand in when a section's User is missing or blank. Either
    // section can throw, so a result always holds two complete persons.
    const Person girl = parseSection(*girlKeys, QStringLiteral("girl's"), false, QStringLiteral("Bride"));
    const Person boy = parseSection(*boyKeys, QStringLiteral("boy's"), true, QStringLiteral("Groom"));
    return MarriageFileResult{girl.request, girl.metadata, boy.request, boy.metadata};
}

} // namespace nv
