/*
 * Builds print inputs from fixed texts and index arithmetic, so a page kind gets the same content
 * on each run. The helpers in printsamples record drawings into QPicture and make dasa blocks and
 * ashtakavarga points. samplePrintInput first fills the members common to the kinds, then a switch
 * adds what the requested kind needs, and a last step adds the book content. The table figures
 * come from loop counters and not from the birth data, so they are no reference for calculation
 * results.
 */
#pragma once

#include "Models/Printing/PrintDocumentInput.h"

#include <QPainter>
#include <QPicture>

#include <cmath>

namespace nv::test {

/// Fixed print inputs of the Colombo sample for every page kind: the rendered pages, the print thumbnails
/// and the benchmark draw these. They set `footerText`, so nothing drawn from them carries today's date.
namespace printsamples {

// Callers reduce their index modulo 12. House tables use (h + 2) % 12, which puts house 1 on index
// 3, Ca, in line with the Cancer lagna of the birth rows.
inline const char* const signs[] = {"Ar", "Ta", "Ge", "Ca", "Le", "Vi", "Li", "Sc", "Sa", "Cp", "Aq", "Pi"};
// The order matters: ashtakavarga rows take the first seven names and leave out Rahu and Ketu, and
// the KP table marks index 6, Saturn, as retrograde. The first two letters differ for all nine, so
// the shortened names in the charts stay distinct.
inline const char* const planets[] = {"Sun",   "Moon",   "Mars", "Mercury", "Jupiter",
                                      "Venus", "Saturn", "Rahu", "Ketu"};

/// A square South Indian chart of 200 × 200 units with `label` in its middle and a planet in a few houses.
inline QPicture squareChart(const QString& label, int turn = 0) {
    QPicture picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(QRectF(0, 0, 200, 200), QColor(0xFF, 0xFB, 0xEB));
    painter.setPen(QPen(QColor(0x7C, 0x2D, 0x12), 1.2));
    painter.drawRect(QRectF(0, 0, 200, 200));
    for (int i = 1; i < 4; ++i) {
        painter.drawLine(QPointF(50 * i, 0), QPointF(50 * i, i == 2 ? 50 : 200));
        painter.drawLine(QPointF(0, 50 * i), QPointF(i == 2 ? 50 : 200, 50 * i));
    }
    painter.drawLine(QPointF(100, 150), QPointF(100, 200));
    painter.drawLine(QPointF(150, 100), QPointF(200, 100));
    // Inset by one unit, from 51 to 149, so the fill does not cover the frame lines at 50 and 150.
    painter.fillRect(QRectF(51, 51, 98, 98), QColor(0xFF, 0xFB, 0xEB));
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(14);
    painter.setFont(font);
    painter.drawText(QRectF(50, 50, 100, 100), Qt::AlignCenter, label);
    font.setPixelSize(10);
    // The painter keeps its own copy of the font, so the new size needs a second setFont.
    painter.setFont(font);
    // Cell centres, clockwise from the second cell of the top row; the top left corner comes last.
    const QPointF cells[] = {{75, 25},   {125, 25}, {175, 25}, {175, 75}, {175, 125}, {175, 175},
                             {125, 175}, {75, 175}, {25, 175}, {25, 125}, {25, 75},   {25, 25}};
    for (int i = 0; i < 9; ++i) {
        // 5 and 12 share no factor, so the nine planets land in nine different cells: with turn 0
        // they take 0, 5, 10, 3, 8, 1, 6, 11 and 4. A turn of 1 moves each one cell clockwise.
        // `turn` must not be negative, or the index could be too.
        const QPointF at = cells[(i * 5 + turn) % 12];
        painter.drawText(QRectF(at.x() - 25, at.y() - 8 + 12 * (i % 2), 50, 14), Qt::AlignCenter,
                         QString::fromLatin1(planets[i]).left(2));
    }
    // The painter must finish recording before the local picture is returned.
    painter.end();
    return picture;
}

/// A Sudarshana-like wheel of three rings and twelve spokes, 200 × 200 units.
inline QPicture wheel() {
    QPicture picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(0x1E, 0x3A, 0x8A), 1.2));
    const QPointF centre(100, 100);
    // Four circles bound the three rings; the innermost leaves an open hub where the spokes start.
    for (const double r : {100.0, 72.0, 44.0, 16.0})
        painter.drawEllipse(centre, r, r);
    for (int i = 0; i < 12; ++i) {
        // One spoke every 30 degrees. The y axis points down, so i = 3 runs from (100, 116) to
        // (100, 200), straight down.
        const double a = i * M_PI / 6;
        painter.drawLine(centre + QPointF(16 * std::cos(a), 16 * std::sin(a)),
                         centre + QPointF(100 * std::cos(a), 100 * std::sin(a)));
    }
    painter.end();
    return picture;
}

// The parts must form a real date, because the result is unwrapped with no fallback.
inline DateTime date(int year, int month, int day) {
    return DateTime::fromParts(year, month, day).value();
}

// Makes `count` blocks of `lines` lines, with the year running on from block to block. It grows
// after each odd line, so a block of 8 or 9 lines moves it on by four: from 1990, the second block
// starts in 1994 and the ninth in 2022.
inline QList<DasaPrintBlock> dasaBlocks(int count, int lines, int startYear) {
    QList<DasaPrintBlock> blocks;
    int year = startYear;
    for (int b = 0; b < count; ++b) {
        DasaPrintBlock block;
        block.maha = QString::fromLatin1(planets[b % 9]);
        QList<DasaPrintLine> list;
        for (int l = 0; l < lines; ++l) {
            list.append({l == 0 ? block.maha : QString(), QString::fromLatin1(planets[(b + l) % 9]),
                         date(year, 1 + (l * 5) % 12, 1 + (l * 7) % 28)});
            year += l % 2;
        }
        block.lines = list;
        blocks.append(block);
    }
    return blocks;
}

// Eight rows of twelve signs. The first seven hold 1 to 7: row 2, sign 3 gives 21 % 7 + 1 = 1. The
// last holds 28 to 36 from a formula of its own and is not summed from the rows above.
inline QList<QList<int>> ashtakaPoints() {
    QList<QList<int>> points;
    for (int r = 0; r < 8; ++r) {
        QList<int> row;
        for (int sign = 0; sign < 12; ++sign)
            row << (r < 7 ? (r * 3 + sign * 5) % 7 + 1 : 28 + (sign * 7) % 9);
        points << row;
    }
    return points;
}

} // namespace printsamples

/// The Colombo sample as a print input of `kind`, with every member that kind prints.
inline PrintDocumentInput samplePrintInput(PrintDocumentType kind) {
    using namespace printsamples;
    PrintDocumentInput input;
    input.documentType = kind;
    input.title = QStringLiteral("Horoscope");
    input.subTitle = QStringLiteral("Kamal Perera");
    input.footerText = QStringLiteral("Nerivale  \u2022  sample");
    input.name = QStringLiteral("Kamal Perera");
    input.birthDate = QStringLiteral("1990-05-15");
    input.birthTime = QStringLiteral("10:30:00");
    input.place = QStringLiteral("Colombo");
    input.birthRows = QList<PrintDetailRow>{{QStringLiteral("Name"), QStringLiteral("Kamal Perera")},
                                            {QStringLiteral("Birth date"), QStringLiteral("1990-05-15")},
                                            {QStringLiteral("Birth time"), QStringLiteral("10:30:00")},
                                            {QStringLiteral("Place"), QStringLiteral("Colombo")},
                                            {QStringLiteral("Lagna"), QStringLiteral("Cancer")}};
    input.panchangaRows = QList<PrintDetailRow>{{QStringLiteral("Tithi"), QStringLiteral("Shukla Panchami")},
                                                {QStringLiteral("Yoga"), QStringLiteral("Siddhi")},
                                                {QStringLiteral("Karana"), QStringLiteral("Bava")}};
    QList<TathKalaGridRowDto> grid;
    // Signs move on by 5, so Sun is in Ar, Moon in Vi and Mars in Aq. Minutes go up by 7 and reach
    // 56 at most; Mars reads 7 degrees, 14 minutes.
    for (int i = 0; i < 9; ++i) {
        TathKalaGridRowDto row;
        row.planet = QString::fromLatin1(planets[i]);
        row.sign = QString::fromLatin1(signs[(i * 5) % 12]);
        row.longitude = QStringLiteral("%1\u00B0 %2\u2032 12\u2033").arg(3 * i + 1).arg(7 * i % 60);
        row.nakshatra = QStringLiteral("Krittika");
        row.pada = QString::number(i % 4 + 1);
        row.lord = QStringLiteral("Sun");
        row.sub = QStringLiteral("Moon");
        row.subSub = QStringLiteral("Mars");
        grid.append(row);
    }
    input.planetRows = grid;

    // Both lists follow the order of `vargas`. Code below picks by index: 0 is D-1, 2 is D-3, 5 is
    // D-9 and 7 is D-12, so reordering the names changes those pages.
    QList<PrintArt> pictures;
    QList<QString> captions;
    const char* vargas[] = {"D-1",  "D-2",  "D-3",  "D-4",  "D-7",  "D-9",
                            "D-10", "D-12", "D-16", "D-20", "D-24", "D-30"};
    for (int i = 0; i < 12; ++i) {
        pictures << squareChart(QString::fromLatin1(vargas[i]), i);
        captions << QString::fromLatin1(vargas[i]);
    }

    switch (kind) {
    case PrintDocumentType::AshtakaVarga: {
        // The points go in twice, as the bare table and as labelled rows. Both come from one list
        // and so agree.
        AshtakaVargaDto av;
        av.points = ashtakaPoints();
        input.ashtakaVarga = av;
        QList<AshtakaVargaPrintRow> rows;
        for (int r = 0; r < 8; ++r)
            rows.append({r < 7 ? QString::fromLatin1(planets[r]) : QStringLiteral("Total"), (*av.points)[r]});
        input.ashtakaVargaRows = rows;
        break;
    }
    case PrintDocumentType::HouseCusps: {
        // House 1 reads Ca 2, Ca 15 and Le 1 degrees, the third value lying in the next sign. Only
        // houses 3, 6, 9 and 12 list planets, so filled and empty cells both occur.
        QList<HouseCuspPrintRow> rows;
        for (int h = 1; h <= 12; ++h)
            rows.append(
                {h, QStringLiteral("%1 %2\u00B0").arg(QString::fromLatin1(signs[(h + 2) % 12])).arg(h * 2),
                 QStringLiteral("%1 %2\u00B0").arg(QString::fromLatin1(signs[(h + 2) % 12])).arg(h + 14),
                 QStringLiteral("%1 %2\u00B0").arg(QString::fromLatin1(signs[(h + 3) % 12])).arg(h),
                 h % 3 == 0 ? QStringLiteral("Sun, Mercury") : QString(), QStringLiteral("Moon"),
                 QStringLiteral("Venus"), QStringLiteral("Saturn")});
        input.houseCuspRows = rows;
        input.chartPictures = QList<PrintArt>{squareChart(QStringLiteral("Bhava"))};
        break;
    }
    case PrintDocumentType::Kp: {
        input.kpChart = squareChart(QStringLiteral("KP"));
        QList<QString> info;
        // The degree and prime signs take more than one byte here, so the lines are read as UTF-8;
        // fromLatin1, used for the plain names, would garble them. Leading spaces indent the lords
        // under their heading.
        for (const char* line : {"Lagna: Cancer 12\u00B0 04\u2032", "Moon star: Rohini",
                                 "Ayanamsa: KP 23\u00B0 43\u2032", "Ruling planets:", "  Day lord: Venus",
                                 "  Lagna lord: Moon", "  Star lord: Moon", "  Sub lord: Rahu"})
            info << QString::fromUtf8(line);
        input.kpInfoLines = info;
        QList<KpBhavaRowDto> bhava;
        QList<KpGrahaRowDto> graha;
        QList<KpSignificatorRowDto> sig;
        // One pass fills both house tables, which keeps their rows in step. House 1 starts at 2
        // degrees 4 minutes with pada 2, house 12 at 24 degrees 48 minutes with pada 1.
        for (int h = 1; h <= 12; ++h) {
            KpBhavaRowDto row;
            row.house = QString::number(h);
            row.sign = QString::fromLatin1(signs[(h + 2) % 12]);
            row.startLong = QStringLiteral("%1\u00B0 %2\u2032").arg(h * 2).arg(h * 4);
            row.nakshatra = QStringLiteral("Pushya");
            row.pada = QString::number(h % 4 + 1);
            row.signLord = row.starLord = row.subLord = row.subSubLord = QStringLiteral("Moon");
            row.sookshmaLord = row.pranaLord = row.dehaLord = QStringLiteral("Sat");
            bhava.append(row);
            KpSignificatorRowDto s;
            s.house = row.house;
            s.houseLord = QStringLiteral("Moon");
            s.starLord = QStringLiteral("Saturn");
            s.subLord = QStringLiteral("Venus");
            s.residencePlanets = QStringLiteral("Sun, Mercury");
            s.nakshatraSignificators = QStringLiteral("Moon, Mars, Jupiter");
            s.aspectingPlanets = QStringLiteral("Saturn");
            sig.append(s);
        }
        // Sign and whole degrees use the formulas of planetRows, so both tables place a planet
        // alike; only the minutes differ.
        for (int i = 0; i < 9; ++i) {
            KpGrahaRowDto row;
            row.planet = QString::fromLatin1(planets[i]);
            row.isRetrograde = i == 6;
            row.house = QString::number(i + 1);
            row.sign = QString::fromLatin1(signs[(i * 5) % 12]);
            row.longitude = QStringLiteral("%1\u00B0 10\u2032").arg(3 * i + 1);
            row.nakshatra = QStringLiteral("Rohini");
            row.pada = QStringLiteral("2");
            row.starLord = row.subLord = row.subSubLord = QStringLiteral("Moon");
            row.sookshmaLord = row.pranaLord = row.dehaLord = QStringLiteral("Rahu");
            graha.append(row);
        }
        input.kpBhavaRows = bhava;
        input.kpGrahaRows = graha;
        input.kpSignificators = sig;
        break;
    }
    // Sets its own chart, then falls through to share the two tables with Book. Without the
    // fallthrough this page would get no rows.
    case PrintDocumentType::Sripati:
        input.chartPictures = QList<PrintArt>{squareChart(QStringLiteral("Sripati"))};
        [[fallthrough]];
    case PrintDocumentType::Book: {
        QList<SripatiBhavaRowDto> bhava;
        for (int h = 1; h <= 12; ++h)
            bhava.append(
                {h, QString::fromLatin1(signs[(h + 2) % 12]), QStringLiteral("%1\u00B0 12\u2032").arg(h),
                 QList<QString>{QStringLiteral("Sun"), QStringLiteral("Moon"), QStringLiteral("Mars"),
                                QStringLiteral("Venus"), QStringLiteral("Jupiter")},
                 QStringLiteral("Saturn"), QStringLiteral("Ketu")});
        QList<SripatiGrahaRowDto> graha;
        for (int i = 0; i < 9; ++i)
            graha.append(
                {QString::fromLatin1(planets[i]), QString::fromLatin1(signs[(i * 5) % 12]),
                 QStringLiteral("%1\u00B0 40\u2032").arg(i * 3), QStringLiteral("Rohini"), i % 4 + 1,
                 QList<QString>{QStringLiteral("Sun"), QStringLiteral("Moon"), QStringLiteral("Mars")}});
        input.sripatiBhavaRows = bhava;
        input.sripatiGrahaRows = graha;
        break;
    }
    case PrintDocumentType::Sarvatobhadra: {
        QList<SarvatobhadraCellDto> cells;
        const char* letters[] = {"a", "ka", "cha", "ta", "pa", "ya", "sha", "ra", "la"};
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                SarvatobhadraCellDto cell;
                cell.row = r;
                cell.column = c;
                // The 32 outer cells share one colour whatever their sum. Inside, the colours
                // alternate like a chessboard: (1, 1) is #FFFFFF and (1, 2) is #EEF2FF.
                const bool edge = r == 0 || c == 0 || r == 8 || c == 8;
                cell.background = edge          ? QStringLiteral("#FFF7ED")
                                  : (r + c) % 2 ? QStringLiteral("#EEF2FF")
                                                : QStringLiteral("#FFFFFF");
                // r * 9 drops out of the remainder, so a column shows the same letter in all nine
                // rows.
                cell.caption = QString::fromLatin1(letters[(r * 9 + c) % 9]);
                // Eight of the 81 cells get a planet: numbers 3, 14, 25 and so on up to 80. Number
                // 14 is row 1, column 5, and shows Sa.
                cell.planets =
                    (r * 9 + c) % 11 == 3 ? QString::fromLatin1(planets[(r + c) % 9]).left(2) : QString();
                cells.append(cell);
            }
        input.sarvatobhadraCells = cells;
        break;
    }
    case PrintDocumentType::Sudarshana:
        input.chartPictures = QList<PrintArt>{wheel()};
        break;
    case PrintDocumentType::VimsottariDasa:
        input.dasaTitle = QStringLiteral("Vimsottari Dasa");
        input.dasaBlocks = dasaBlocks(9, 9, 1990);
        input.dasaColumns = 3;
        break;
    case PrintDocumentType::YoginiDasa:
        input.dasaTitle = QStringLiteral("Yogini Dasa");
        // Ten blocks run past the nine names, so the tenth starts again at Sun.
        input.dasaBlocks = dasaBlocks(10, 8, 1991);
        input.dasaColumns = 4;
        break;
    case PrintDocumentType::GrahaDetail:
        input.pageTitle = QStringLiteral("Planet details");
        // The D-1 and D-9 charts.
        input.chartPictures = QList<PrintArt>{pictures[0], pictures[5]};
        break;
    case PrintDocumentType::Varga:
        input.pageTitle = QStringLiteral("Divisional charts");
        input.chartPictures = pictures;
        input.chartCaptions = captions;
        break;
    case PrintDocumentType::ChartPage:
        input.pageTitle = QStringLiteral("Rasi chart");
        input.chartPictures = QList<PrintArt>{pictures[0]};
        break;
    // Other kinds keep just the common members set above.
    default:
        break;
    }

    // Comes after the switch, whose Book case has already set the Sripati rows.
    if (kind == PrintDocumentType::Book) {
        AshtakaVargaDto av;
        av.points = ashtakaPoints();
        input.ashtakaVarga = av;
        BookPrintContent book;
        book.sheets = {1, 2, 3, 4, 5};
        book.coverTitle = QStringLiteral("Horoscope");
        book.coverSubTitle = QStringLiteral("Birth chart and periods");
        book.addressLines = {QStringLiteral("Nerivale Astrology"), QStringLiteral("12 Galle Road"),
                             QStringLiteral("Colombo 03")};
        book.vimsottariTitle = QStringLiteral("Vimsottari Dasa");
        book.yoginiTitle = QStringLiteral("Yogini Dasa");
        book.vimsottariBlocks = dasaBlocks(9, 9, 1990);
        book.yoginiBlocks = dasaBlocks(8, 8, 1991);
        // Picked to match the captions set next: D-1, D-9, D-3 and D-12. Change both lists
        // together.
        book.chartPictures = {pictures[0], pictures[5], pictures[2], pictures[7]};
        book.chartCaptions = {QStringLiteral("Rasi"), QStringLiteral("Navamsa"), QStringLiteral("Drekkana"),
                              QStringLiteral("Dwadasamsa")};
        // The pieces join into one string without line breaks, so each needs its trailing space,
        // and the page has to wrap the text itself.
        book.narrative = QStringLiteral(
            "The Lagna is Cancer, ruled by the Moon, which stands in its exaltation in Taurus in the "
            "eleventh "
            "house. The native is sensitive, caring and drawn to home and family. Jupiter in the twelfth "
            "from "
            "the Moon gives a generous nature, and Saturn aspecting the seventh house delays partnership but "
            "makes it lasting. The Vimsottari period of Rahu that runs from the twenty-fifth year brings "
            "travel "
            "and change of residence.");
        book.vargaPictures = pictures;
        book.vargaCaptions = captions;
        book.bhavaTitle = QStringLiteral("Bhava chart");
        book.bhavaChart = squareChart(QStringLiteral("Bhava"));
        // Unlike the HouseCusps rows, these give degrees without a sign and list no planets; house
        // 1 reads 2, 17 and 32.
        for (int h = 1; h <= 12; ++h)
            book.houseCuspRows.append(
                {h, QStringLiteral("%1\u00B0").arg(h * 2), QStringLiteral("%1\u00B0").arg(h * 2 + 15),
                 QStringLiteral("%1\u00B0").arg(h * 2 + 30), QString(), QStringLiteral("Moon"),
                 QStringLiteral("Venus"), QStringLiteral("Saturn")});
        book.sudarshanaTitle = QStringLiteral("Sudarshana chakra");
        book.sudarshanaChart = wheel();
        book.bhinnaAshtakaTitle = QStringLiteral("Bhinna ashtakavarga");
        // Seven planets and then Total, the row order of ashtakaPoints.
        for (int i = 0; i < 7; ++i)
            book.bhinnaAshtakaLabels << QString::fromLatin1(planets[i]);
        book.bhinnaAshtakaLabels << QStringLiteral("Total");
        book.sripatiTitle = QStringLiteral("Sripati bhava");
        book.sripatiChart = squareChart(QStringLiteral("Sripati"));
        input.book = book;
    }
    return input;
}

} // namespace nv::test
