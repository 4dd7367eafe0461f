/*
 * Shared helpers that build sample input, draw or export it, and read the result back. For text, a
 * document is written to a scratch path and passed to pdftotext, whose output is returned as a
 * string or split into words with their boxes. For pixels and layouts, a blank image takes the
 * place of the PDF page. The functions are inline because the header is included by several test
 * sources.
 */
#pragma once

#include "NvTest.h"
#include "Services/Printing/HoroscopePrintDocument.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <optional>

namespace nv::test {

/// What the PDF tools say about a written document.
inline QString runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // A tool that does not start, takes longer than 30 seconds or exits with an error yields a
    // marker text with its error output, which then shows up in the message of a failed text
    // check.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// A fresh PDF path in the scratch folder.
inline QString scratchPdf(const QString& name) {
    // The path depends on the name alone, so two exports under one name within a folder write to
    // the same file.
    return QDir(scratchFolder()).filePath(name + QStringLiteral(".pdf"));
}

/// The text of a one-page PDF drawn by `drawer`.
inline QString pdfTextOf(const HoroscopePrintDocument::PageDrawer& drawer) {
    const QString path = scratchPdf(QStringLiteral("text"));
    HoroscopePrintDocument::exportPages(path, {drawer});
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

/// One word of `pdftotext -bbox` with its box.
struct PdfWord {
    // The box is in page units with its origin at the top left, so y grows downwards.
    QString text;
    QRectF box;
};

inline QList<PdfWord> pdfWordsOf(const QString& path) {
    const QString xml =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // Groups 1 to 4 are the box's edges and group 5 is the word. The expression is static so that
    // it is built once. A failure marker from the tool contains no word elements and gives an
    // empty list.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.append({m.captured(5), QRectF(topLeft, bottomRight)});
    }
    return words;
}

// The match is exact and case-sensitive, and the first of several equal words wins, in the order
// pdftotext lists them.
inline std::optional<PdfWord> findWord(const QList<PdfWord>& words, const QString& text) {
    for (const PdfWord& w : words)
        if (w.text == text)
            return w;
    return std::nullopt;
}

/// A white page of the PDF's size at 72 units an inch, for calling the page drawers directly.
inline QImage pdfSizedPage() {
    QImage page(595, 842, QImage::Format_ARGB32_Premultiplied);
    // 2835 dots per metre × 0.0254 is about 72 per inch, so one pixel is one point and font sizes
    // in points come out as on the PDF page.
    page.setDotsPerMeterX(2835);
    page.setDotsPerMeterY(2835);
    // A new QImage has undefined contents, so it must be filled before drawing or reading.
    page.fill(Qt::white);
    return page;
}

/// The input of the Colombo sample: birth details, panchanga and a few dasa periods; planet rows when asked.
inline PrintDocumentInput sampleInput(int planetRows = 0) {
    // birthRows is not set here, so the birth block is made from the single fields unless a test
    // adds rows.
    PrintDocumentInput input;
    input.title = QStringLiteral("Horoscope");
    input.name = QStringLiteral("Kamal Perera");
    input.birthDate = QStringLiteral("1990-05-15");
    input.birthTime = QStringLiteral("10:30:00");
    input.place = QStringLiteral("Colombo");
    input.panchangaRows = QList<PrintDetailRow>{{QStringLiteral("Tithi"), QStringLiteral("Shukla Panchami")},
                                                {QStringLiteral("Yoga"), QStringLiteral("Siddhi")}};
    QList<DasaPeriodDto> periods;
    const char* lords[] = {"Moon", "Mars", "Rahu", "Jupiter"};
    // The periods follow each other without gaps, ten years each: Moon 1990 to 2000, then Mars,
    // Rahu, and Jupiter 2020 to 2030.
    for (int i = 0; i < 4; ++i)
        periods.append({QString::fromLatin1(lords[i]), DateTime::fromParts(1990 + 10 * i, 3, 1).value(),
                        DateTime::fromParts(2000 + 10 * i, 3, 1).value(), i});
    input.dasaPeriods = periods;
    QList<TathKalaGridRowDto> rows;
    for (int i = 0; i < planetRows; ++i) {
        TathKalaGridRowDto row;
        row.planet = QStringLiteral("Sun");
        row.sign = QStringLiteral("Taurus");
        // The longitude has spaces between its parts, so pdftotext lists the minutes and seconds
        // as separate words that can be looked up singly.
        row.longitude = QStringLiteral("0\u00B0 31\u2032 12\u2033");
        row.nakshatra = QStringLiteral("Krittika");
        row.pada = QStringLiteral("2");
        row.status = QStringLiteral("Exalted");
        row.bhavaBala = QStringLiteral("Strong");
        rows.append(row);
    }
    // With no rows asked for, the field keeps its default instead of being given an empty list.
    if (planetRows > 0)
        input.planetRows = rows;
    return input;
}

} // namespace nv::test
