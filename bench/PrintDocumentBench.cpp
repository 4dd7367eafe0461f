/*
 * Feeds one fixed input and one ready-made bitmap to two benchmarks. The page benchmark prepares
 * its page set before timing and measures the rendering alone, while the export hands over the raw
 * input and callbacks, so whatever it does with them counts in each iteration. Fonts, language and
 * typefaces are set up once in main, ahead of both.
 */
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Printing/HoroscopePrintDocument.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

// The horoscope print pages as the preview and the PDF export draw them: page 1 at render scale 2
// (2480 × 3508) and the two-page PDF, with chart callbacks that hand back a prepared bitmap, so the figures
// are the pages' own cost. Budgets: 150 ms and 100 ms median.

namespace {

nv::PrintDocumentInput horoscopeInput() {
    nv::PrintDocumentInput input;
    input.subTitle = QStringLiteral("Horoscope");
    input.name = QStringLiteral("Kamal Perera");
    input.birthDate = QStringLiteral("1990 May 15");
    input.birthTime = QStringLiteral("10:30:00");
    input.place = QStringLiteral("Colombo");
    // The first four rows reuse the header fields, so those must be assigned before this point.
    input.birthRows =
        QList<nv::PrintDetailRow>{{QStringLiteral("Name"), input.name},
                                  {QStringLiteral("Birth Date"), input.birthDate},
                                  {QStringLiteral("Birth Time"), input.birthTime},
                                  {QStringLiteral("Place"), input.place},
                                  {QStringLiteral("Lagna"), QStringLiteral("Cancer 04°19′08″")}};
    input.panchangaRows =
        QList<nv::PrintDetailRow>{{QStringLiteral("Tithi"), QStringLiteral("Krishna Panchami")},
                                  {QStringLiteral("Nakshatra"), QStringLiteral("Uttara Ashadha")},
                                  {QStringLiteral("Yoga"), QStringLiteral("Shubha")},
                                  {QStringLiteral("Karana"), QStringLiteral("Taitila")},
                                  {QStringLiteral("Sunrise"), QStringLiteral("05:53:39")},
                                  {QStringLiteral("Sunset"), QStringLiteral("18:20:05")}};
    const char* lords[] = {"Sun", "Moon", "Mars", "Rahu", "Jupiter", "Saturn", "Mercury", "Ketu", "Venus"};
    QList<nv::DasaPeriodDto> periods;
    // Ten-year periods laid end to end: i = 0 runs from 9 December 1988 to 9 December 1998, where
    // i = 1 begins, and i = 8 ends in 2078.
    for (int i = 0; i < 9; ++i)
        periods.append({QString::fromLatin1(lords[i]), nv::DateTime::fromParts(1988 + 10 * i, 12, 9).value(),
                        nv::DateTime::fromParts(1998 + 10 * i, 12, 9).value(), i});
    input.dasaPeriods = periods;
    QList<nv::TathKalaGridRowDto> rows;
    for (int i = 0; i < 13; ++i) {
        nv::TathKalaGridRowDto row;
        // Thirteen rows share nine names, so the index wraps: rows 9 to 12 take Sun, Moon, Mars
        // and Rahu again. A plain i would read past the array.
        row.planet = QString::fromLatin1(lords[i % 9]);
        row.sign = QStringLiteral("Sagittarius");
        row.longitude = QStringLiteral("29°50′32″");
        row.nakshatra = QStringLiteral("Uttara Ashadha");
        row.pada = QStringLiteral("1");
        row.status = QStringLiteral("Neutral");
        row.bhavaBala = QStringLiteral("6.15");
        row.lord = QStringLiteral("Sun");
        row.sub = QStringLiteral("Rahu");
        row.subSub = QStringLiteral("Saturn");
        row.avastha = QStringLiteral("Marana");
        row.sayanadi = QStringLiteral("Prakashana");
        rows.append(row);
    }
    input.planetRows = rows;
    input.showBalaColumns = true;
    return input;
}

// A chart picture made once; each call hands out the same pixels.
nv::RenderChartBitmapFunc preparedChart() {
    QImage image(750, 720, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is filled before anything is drawn on it.
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the lambda captures the image, so a finished
        // picture is copied.
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 3));
        painter.drawRect(image.rect().adjusted(2, 2, -2, -2));
        painter.drawLine(image.rect().topLeft(), image.rect().bottomRight());
        painter.drawLine(image.rect().topRight(), image.rect().bottomLeft());
    }
    // Both size arguments are ignored: a caller gets 750 × 720 whatever it asks for. QImage shares
    // its pixels implicitly, so a call costs a reference count and no pixel copy.
    return [image](int, int) { return std::optional<QImage>(image); };
}

void BM_RenderPage1AtScale2(benchmark::State& state) {
    const nv::PrintDocumentInput input = horoscopeInput();
    const nv::RenderChartBitmapFunc chart = preparedChart();
    // Kept out of the loop so that only renderPage is timed. The same callback fills both chart
    // parameters.
    const auto pages = nv::HoroscopePrintDocument::pageSet(input, chart, chart);
    for (auto _ : state) {
        QImage page = nv::HoroscopePrintDocument::renderPage(pages.first(), 2);
        // constBits() does not detach the image, so taking the pointer adds no copy to the timing.
        benchmark::DoNotOptimize(page.constBits());
    }
}
// Drawn in bands on several threads: wall time, and the CPU time of all threads.
BENCHMARK(BM_RenderPage1AtScale2)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(false);

void BM_ExportHoroscopePdf(benchmark::State& state) {
    const nv::PrintDocumentInput input = horoscopeInput();
    const nv::RenderChartBitmapFunc chart = preparedChart();
    // Made before the loop, so creating the folder is not timed; its destructor removes it with
    // the PDF, which each iteration writes to the same path.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("horoscope.pdf"));
    for (auto _ : state)
        nv::HoroscopePrintDocument::exportToPdf(path, input, chart, chart);
}
// Without UseRealTime the library picks the iteration count from the main thread's CPU time. All
// nine repetitions are printed beside their aggregates.
BENCHMARK(BM_ExportHoroscopePdf)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(false);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while the application object is constructed, so this must be
    // set first; it lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Qt's font database needs the application object, so the font set-up comes after it, and
    // before the benchmarks so that its cost stays out of the figures.
    nv::AppFonts::registerBundled();
    nv::LocalizationService::apply(QStringLiteral("en"));
    nv::HoroscopePrintDocument::ensureTypefaces();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
