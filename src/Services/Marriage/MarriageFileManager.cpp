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
    const double hour = (time.minute() / 60.0 + time.hour()) + time.second() / 3600.0;
    const double julianDay = Calendar::julDay(date.year(), date.month(), date.day(), hour, true);

    const auto line = [&text](QStringView key, const QString& value) {
        text += key;
        text += QLatin1Char('=') + value + QLatin1Char('\n');
    };
    text += QLatin1Char('[') + sectionName.toString() + QStringLiteral("]\n");
    line(u"Date", invariant(julianDay, u"F10"));
    line(u"GMT", invariant(request.timeZoneDifference, u"F2"));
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

// Unlike the horoscope file's grammar, no digit groups, but "NaN" and "Infinity" are numbers.
std::optional<double> parseNumber(const QString& text) {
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
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (ok)
        return value;
    // Only overflow is left: the sign of the digits says which infinity.
    return trimmed.startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL;
}

// Sections and keys by upper-case name: both ignore letter case.
using Keys = QHash<QString, QString>;

QString decode(const QByteArray& bytes) {
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder.decode(bytes);
}

QHash<QString, Keys> readSections(const QString& text) {
    QHash<QString, Keys> sections;
    Keys* current = nullptr;
    for (const QString& raw : KeyValueFileText::splitLines(text)) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = &sections[line.mid(1, line.size() - 2).trimmed().toUpper()];
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!current || equals < 0)
            continue;
        current->insert(line.left(equals).trimmed().toUpper(), line.mid(equals + 1).trimmed());
    }
    return sections;
}

DateTime clampedMoment(double julianDay) {
    using ClockReading = KeyValueFileText::ClockReading;
    ClockReading clock;
    // Far beyond the calendar either way, the clamps below give the same first or last day.
    const double bounded = std::isfinite(julianDay) ? std::clamp(julianDay, -1e11, 1e11) : julianDay;
    if (const auto reading = KeyValueFileText::readJulianDay(bounded))
        clock = *reading;
    clock.year = std::clamp(clock.year, 1, 9999);
    clock.month = std::clamp(clock.month, 1, 12);
    clock.day = std::clamp(clock.day, 1, QDate(clock.year, clock.month, 1).daysInMonth());
    if (!std::isfinite(clock.second))
        clock.second = 0;
    QDate date(clock.year, clock.month, clock.day);
    if (KeyValueFileText::roundSeconds(clock)) {
        if (date == QDate(9999, 12, 31)) {
            clock.hour = 23;
            clock.minute = 59;
            clock.second = 59;
        } else {
            date = date.addDays(1);
        }
    }
    const int hour = std::clamp(clock.hour, 0, 23);
    const int minute = std::clamp(clock.minute, 0, 59);
    const int second = std::clamp(static_cast<int>(clock.second), 0, 59);
    return *DateTime::fromParts(date.year(), date.month(), date.day(), hour, minute, second);
}

struct Person {
    TathKalaCalculationRequest request;
    HoroscopeFileMetadata metadata;
};

std::optional<Person> parseSection(const Keys& keys, bool defaultIsMale, const QString& defaultName) {
    const auto date = keys.constFind(QStringLiteral("DATE"));
    if (date == keys.cend())
        return std::nullopt;
    const auto julianDay = parseNumber(*date);
    if (!julianDay)
        return std::nullopt;
    const auto number = [&keys](const char* key, const char* fallback) {
        return parseNumber(keys.value(QString::fromLatin1(key), QString::fromLatin1(fallback))).value_or(0);
    };
    Person person;
    person.request.targetDateTime = clampedMoment(*julianDay);
    person.request.timeZoneDifference = number("GMT", "5.5");
    person.request.temporaryLatitude = number("LAT", "6.9271");
    person.request.temporaryLongitude = number("LON", "79.8612");
    person.request.sunriseFlags = 0;
    person.request.isNatal = true;

    const QString name = keys.value(QStringLiteral("USER")).trimmed();
    person.metadata.userName = name.isEmpty() ? defaultName : name;
    const auto sex = keys.constFind(QStringLiteral("SEX"));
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

void MarriageFileManager::save(const QString& path, const TathKalaCalculationRequest& girlRequest,
                               const HoroscopeFileMetadata& girlMetadata,
                               const TathKalaCalculationRequest& boyRequest,
                               const HoroscopeFileMetadata& boyMetadata) {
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

std::optional<MarriageFileResult> MarriageFileManager::load(const QString& path) {
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const SmallFile::Content content = SmallFile::read(path);
    if (content.refusal != SmallFile::Refusal::None)
        fail(QStringLiteral("Cannot read %1: %2").arg(path, content.reason));
    const QHash<QString, Keys> sections = readSections(decode(content.bytes));
    const auto girlKeys = sections.constFind(QStringLiteral("GIRL"));
    const auto boyKeys = sections.constFind(QStringLiteral("BOY"));
    if (girlKeys == sections.cend() || boyKeys == sections.cend())
        return std::nullopt;
    const auto girl = parseSection(*girlKeys, false, QStringLiteral("Bride"));
    const auto boy = parseSection(*boyKeys, true, QStringLiteral("Groom"));
    if (!girl || !boy)
        return std::nullopt;
    return MarriageFileResult{girl->request, girl->metadata, boy->request, boy->metadata};
}

} // namespace nv
