/*
 * Turns lists of rows into CSV text and writes such text to disk. Both exports run through one
 * template, which takes a fixed header and an array of pointers to the row type's optional text
 * members; that array decides which members appear and in what order. Building the text touches no
 * file, so a caller first gets the text and then hands it to save.
 */
#include "Services/Litha/LithaCsv.h"

#include "Core/Text/CsvField.h"
#include "Services/Files/AtomicFile.h"

namespace nv {

namespace {

using MuhurthaText = std::optional<QString> MuhurthaResultRowDto::*;
using AlmanacText = std::optional<QString> LithaAlmanacRowDto::*;

// The order must match the header string in muhurtha. The compiler checks neither order nor count
// between the two, so a column is added or moved in both places together.
const MuhurthaText muhurthaFields[] = {
    &MuhurthaResultRowDto::startDateText,    &MuhurthaResultRowDto::startTimeText,
    &MuhurthaResultRowDto::endDateText,      &MuhurthaResultRowDto::endTimeText,
    &MuhurthaResultRowDto::durationText,     &MuhurthaResultRowDto::weekdayText,
    &MuhurthaResultRowDto::nakshatraText,    &MuhurthaResultRowDto::dinaSrudhiText,
    &MuhurthaResultRowDto::thithiPakshaText, &MuhurthaResultRowDto::thithiNameText,
    &MuhurthaResultRowDto::thithiSrudhiText, &MuhurthaResultRowDto::karanaText,
    &MuhurthaResultRowDto::yogaText,         &MuhurthaResultRowDto::dagdaText,
    &MuhurthaResultRowDto::horaText,         &MuhurthaResultRowDto::specialStatusText,
};

const AlmanacText almanacFields[] = {
    &LithaAlmanacRowDto::col1, &LithaAlmanacRowDto::col2, &LithaAlmanacRowDto::col3,
    &LithaAlmanacRowDto::col4, &LithaAlmanacRowDto::col5, &LithaAlmanacRowDto::col6,
    &LithaAlmanacRowDto::col7,
};

template <class Row, std::size_t N>
QString table(const char* header, const QList<Row>& rows, std::optional<QString> Row::*const (&fields)[N]) {
    QString text = QLatin1String(header) + QLatin1Char('\n');
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0)
                text += QLatin1Char(',');
            // An absent value becomes an empty field instead of being skipped, so the columns
            // after it stay under their own headers.
            text += CsvField::quoted((row.*fields[i]).value_or(QString()));
        }
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace

const QString LithaCsv::muhurthaFileName = QStringLiteral("Muhurtha_Intervals.csv");
const QString LithaCsv::almanacFileName = QStringLiteral("Litha_Almanac.csv");

QString LithaCsv::muhurtha(const QList<MuhurthaResultRowDto>& rows) {
    return table("StartDate,StartTime,EndDate,EndTime,Duration,Weekday,Nakshatra,DinaSrudhi,Paksha,Thithi,"
                 "ThithiSrudhi,Karana,Yoga,Dagda,Hora,Special",
                 rows, muhurthaFields);
}

QString LithaCsv::almanac(const QList<LithaAlmanacRowDto>& rows) {
    return table("Col1,Col2,Col3,Col4,Col5,Col6,Col7", rows, almanacFields);
}

std::optional<QString> LithaCsv::save(const QString& path, const QString& text) {
    AtomicFile::Options options;
    options.byteOrderMark = true;
    options.createFolder = false;
    return AtomicFile::writeText(path, text, options);
}

} // namespace nv
