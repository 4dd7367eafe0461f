/*
 * Draws the printed horoscope reports with QPainter and turns them into preview images or a PDF.
 * renderPreviewPages and exportToPdf fix the typefaces, get a list of drawers from pageSet or
 * bookSheetSet, and have renderRaster or exportDrawers call each drawer with a width, height and
 * margin. The page drawers scale their measures by W / 595, so one drawing serves both outputs. A
 * raster may be drawn by several threads at once, each running the whole drawer; the font names,
 * measuring image and glyph cache they share are therefore set once or locked.
 */
#include "Services/Printing/HoroscopePrintDocument.h"

#include "Core/Async/ApplicationThreadPool.h"
#include "Core/Painting/DashPattern.h"
#include "Core/Text/DateFormat.h"
#include "Services/Files/AtomicFile.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/DasaNames.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "Services/Localization/PlanetRowNames.h"

#include <QBuffer>
#include <QDate>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace nv {

namespace {

// Every surface the pages draw on is 72 units an inch, so a font's point size is its size in page units.
constexpr int unitsPerMeter = 2835; // 72 dpi, as QImage keeps whole dots per metre
const QString ellipsis = QStringLiteral("\u2026");
const QString productName = QStringLiteral("Nerivale Cloud");

// The family names that makeFont builds on. They are written once, inside the call_once of
// ensureTypefaces, and regularFamily and boldFamily pass through that call before reading them, so
// the readers need no lock of their own.
struct PrintFaces {
    QString regular;
    QString bold;
};

PrintFaces& faces() {
    static PrintFaces value;
    return value;
}

// A paint device that only answers the page's resolution, for measuring text off any painter.
const QImage& measuringDevice() {
    // 2835 dots per metre × 0.0254 is 72.009 dots an inch, so a width measured against this image
    // comes out in page units whatever the scale of the painter in use. It is built once and then
    // only read, which lets the band threads share it.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(unitsPerMeter);
        image.setDotsPerMeterY(unitsPerMeter);
        return image;
    }();
    return device;
}

bool isBlank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

QString orEmpty(const std::optional<QString>& text) {
    return text.value_or(QString());
}

QString tr(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.6 gives 3. A value that is
// not a number fails both comparisons and comes back as not a number, which renderRaster then
// turns away through its size test.
double roundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double rest = value - floor;
    if (rest > 0.5)
        return floor + 1;
    if (rest < 0.5)
        return floor;
    return std::fmod(floor, 2) == 0 ? floor : floor + 1;
}

// Takes the four edges, not a size, as the other shape helpers here do; the width and height are
// worked out for QRectF.
void fillRect(QPainter& painter, QRgb colour, double left, double top, double right, double bottom) {
    painter.fillRect(QRectF(left, top, right - left, bottom - top), QColor::fromRgba(colour));
}

// Antialiasing is switched off so that a thin rule is not smeared over two pixel rows, and the
// flat cap ends the stroke exactly at the given points. The painter's own pen and hints come back
// with the restore.
void drawLine(QPainter& painter, QRgb colour, double width, double x1, double y1, double x2, double y2) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgba(colour), width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    painter.restore();
}

// The left edge of each column of a table `width` wide.
QList<double> columnLefts(double x, double width, const QList<double>& fractions) {
    // With x = 40, a width of 500 and the fractions 0.2, 0.3 and 0.5 the edges are 40, 140 and
    // 290. The fractions need not add up to 1; a sum above it simply lets the last column run past
    // the table's width.
    QList<double> lefts;
    for (double fraction : fractions) {
        lefts << x;
        x += width * fraction;
    }
    return lefts;
}

// The frame every print table shares: the header band filled and framed, then the rows while their bottom
// stays within `bottom`, every second one zebra-filled, and the closing rule under the last. Returns the y of
// that rule.
double drawBandTable(QPainter& painter, double x, double y, double width, double rowHeight, qsizetype rows,
                     double bottom, double s, const std::function<void(double top)>& drawBand,
                     const std::function<void(qsizetype row, double top)>& drawRow) {
    // The header band is drawn without a look at `bottom`; only the rows are tested against it. A
    // caller that wants no lone header has to check the room before it calls.
    fillRect(painter, HoroscopePrintDocument::Palette::headerFill, x, y, x + width, y + rowHeight);
    drawBand(y);
    // The frame comes after the band's fill and texts, so neither covers its inner half.
    HoroscopePrintDocument::drawBorderRect(painter, QColor::fromRgba(HoroscopePrintDocument::Palette::frame),
                                           x, y, x + width, y + rowHeight, 0.7 * s);
    y += rowHeight;
    for (qsizetype row = 0; row < rows; ++row) {
        // With rows 12 high, y = 100 and bottom = 150, the header ends at 112 and three rows end
        // at 124, 136 and 148; a fourth would end at 160, so the loop stops. The rows left over
        // are not continued elsewhere.
        if (y + rowHeight > bottom)
            break;
        if (row % 2 == 1)
            fillRect(painter, HoroscopePrintDocument::Palette::zebraFill, x, y, x + width, y + rowHeight);
        drawRow(row, y);
        y += rowHeight;
    }
    // With no rows this rule falls on the lower edge of the header band, and that y is what the
    // caller gets back.
    drawLine(painter, HoroscopePrintDocument::Palette::rule, 0.5 * s, x, y, x + width, y);
    return y;
}

// A table heading wider than its column (Sinhala ones often are) is set smaller to fit, never cut short.
QFont headingFont(const QFont& font, const QString& heading, double room) {
    // Text width grows in proportion to the point size, so one division is enough: a heading 60
    // wide in a room of 40 goes from 7.5 to 5 points. A room of zero or less returns the font as
    // it is, since it would lead to a size that is not positive.
    const double wide = HoroscopePrintDocument::measureText(heading, font);
    if (wide <= room || room <= 0)
        return font;
    QFont smaller = font;
    smaller.setPointSizeF(font.pointSizeF() * room / wide);
    return smaller;
}

QString formatDate(const DateTime& value) {
    return DateFormat::format(value.date(), value.time(), value.fractionTicks(), u"yyyy-MM-dd",
                              LocalizationService::currentLocale());
}

} // namespace

// --- entry points ---

QList<QImage> HoroscopePrintDocument::renderPreviewPages(const PrintDocumentInput& input,
                                                         const RenderChartBitmapFunc& rasiChart,
                                                         const RenderChartBitmapFunc& navamsaChart,
                                                         double scale) {
    // Done on the calling thread before a band starts, so the font calls made later by the band
    // threads find the families already chosen.
    ensureTypefaces();
    if (input.documentType == PrintDocumentType::Book)
        return renderBookSheets(input, scale);
    // The clamp belongs to this entry point and to renderBookSheets; renderPage and renderRaster
    // take the scale they are given.
    const double renderScale = std::clamp(scale, minRenderScale, maxRenderScale);
    QList<QImage> pages;
    for (const PageDrawer& drawer : pageSet(input, rasiChart, navamsaChart))
        pages.append(renderPage(drawer, renderScale));
    return pages;
}

void HoroscopePrintDocument::exportToPdf(const QString& path, const PrintDocumentInput& input,
                                         const RenderChartBitmapFunc& rasiChart,
                                         const RenderChartBitmapFunc& navamsaChart) {
    // The output scale plays no part here: the PDF is laid out in points. The drawers refer to
    // `input`, which stays alive because they all run before this call returns.
    ensureTypefaces();
    if (input.documentType == PrintDocumentType::Book)
        exportSheets(path, bookSheetSet(input));
    else
        exportPages(path, pageSet(input, rasiChart, navamsaChart));
}

// The drawers capture `input` by reference and the chart functions by value, so the caller must
// keep `input` alive and unchanged until the last drawer has run. A drawer may also be called
// several times for one page, at the same time and from different threads, once for each band, so
// it must draw the same thing on each call and change nothing shared.
QList<HoroscopePrintDocument::PageDrawer>
HoroscopePrintDocument::pageSet(const PrintDocumentInput& input, const RenderChartBitmapFunc& rasiChart,
                                const RenderChartBitmapFunc& navamsaChart) {
    // Each of these kinds is one page of its own; every other number prints the horoscope pages.
    auto one = [](PageDrawer drawer) { return QList<PageDrawer>{std::move(drawer)}; };
    switch (input.documentType) {
    case PrintDocumentType::AshtakaVarga:
        return one(
            [&input](QPainter& p, double W, double H, double M) { drawAshtakaVargaPage(p, input, W, H, M); });
    case PrintDocumentType::HouseCusps:
        return one(
            [&input](QPainter& p, double W, double H, double M) { drawHouseCuspsPage(p, input, W, H, M); });
    case PrintDocumentType::Kp:
        return one([&input](QPainter& p, double W, double H, double M) { drawKpPage(p, input, W, H, M); });
    case PrintDocumentType::Sripati:
        return one([&input, rasiChart](QPainter& p, double W, double H, double M) {
            drawSripatiPage(p, input, rasiChart, W, H, M);
        });
    case PrintDocumentType::Sarvatobhadra:
        return one([&input](QPainter& p, double W, double H, double M) {
            drawSarvatobhadraReport(p, input, W, H, M);
        });
    case PrintDocumentType::Sudarshana:
        return one([&input, rasiChart](QPainter& p, double W, double H, double M) {
            drawSudarshanaReport(p, input, rasiChart, W, H, M);
        });
    // Both dasa kinds use one drawer, because the title, the blocks and the column count come
    // ready made in the input; nothing on the page depends on which of the two it is.
    case PrintDocumentType::VimsottariDasa:
    case PrintDocumentType::YoginiDasa:
        return one(
            [&input](QPainter& p, double W, double H, double M) { drawDasaBlocksPage(p, input, W, H, M); });
    case PrintDocumentType::GrahaDetail:
        return one(
            [&input](QPainter& p, double W, double H, double M) { drawGrahaDetailPage(p, input, W, H, M); });
    case PrintDocumentType::Varga:
        return one([&input](QPainter& p, double W, double H, double M) { drawVargaPage(p, input, W, H, M); });
    case PrintDocumentType::ChartPage:
        return one([&input](QPainter& p, double W, double H, double M) { drawChartPage(p, input, W, H, M); });
    case PrintDocumentType::Book:
        // The booklet is landscape sheets, drawn and exported by their own entry points.
        throw std::runtime_error("The booklet prints as sheets, not pages.");
    default:
        break;
    }
    QList<PageDrawer> pages;
    pages.append([&input, rasiChart, navamsaChart](QPainter& painter, double W, double H, double M) {
        drawPage1(painter, input, rasiChart, navamsaChart, W, H, M);
    });
    // The second page holds little but the planet grid, so without planet rows the document is a
    // single page instead of one with an empty sheet after it.
    if (input.planetRows && !input.planetRows->isEmpty())
        pages.append([&input](QPainter& painter, double W, double H, double M) {
            drawPage2(painter, input, W, H, M);
        });
    return pages;
}

// Rounds just as renderRaster does, so the pixel size of a page is known before it is drawn. The
// two must be changed together. The scale is used as given, without the clamp of
// renderPreviewPages.
QSize HoroscopePrintDocument::previewRasterSize(double renderScale) {
    return {static_cast<int>(roundHalfToEven(renderScale * logicalPageWidth)),
            static_cast<int>(roundHalfToEven(renderScale * logicalPageHeight))};
}

namespace {

// A large raster is drawn in horizontal bands, one per thread, so the user waits for a part of the drawing.
// Each band draws the whole page into its own rows of the raster, shifted by a whole number of pixels, so
// every pixel is the one a single painter would give. Text layout is done again in each band, hence few, and
// a small raster (a thumbnail's page at half scale) stays on one thread: a thread's first drawing of a glyph
// can differ by a level from its later ones, and the committed thumbnails must come out the same every time.
int rasterBands(int rows) {
    constexpr int minBandRows = 600;
    // 1199 rows give one band, 1200 give two and 2400 give four, if the machine has that many
    // threads. The inner max keeps the upper limit of the clamp from falling below its lower limit
    // of 1 when a raster has fewer than 600 rows.
    return std::clamp(std::min(QThread::idealThreadCount(), 4), 1, std::max(1, rows / minBandRows));
}

// The bands' threads, kept for the life of the application: the toolkit keeps its fonts per thread, and
// a thread new to them finds and loads every face again through fontconfig and FreeType, which made a page
// in four bands cost four times its drawing in one; the global pool lets a thread go after half a minute.
QThreadPool& bandThreads() {
    static QThreadPool* const pool = newApplicationThreadPool(QThread::idealThreadCount(), -1);
    return *pool;
}

void drawInBands(QImage& page, const HoroscopePrintDocument::PageDrawer& drawer, double renderScale,
                 double logicalWidth, double logicalHeight, double margin, int bands) {
    // Fetched once, before a thread starts: bits() detaches an image whose data is shared, and
    // that must not happen while bands are writing. From here on the bands write into the same
    // memory, each into its own rows.
    uchar* const bits = page.bits();
    const auto drawBand = [&](int top, int rows) {
        // This image wraps the rows of `page` without owning or copying them, so `page` must
        // outlive it. The offset is reckoned in qsizetype because a large raster can pass the
        // range of int: 30000 rows of 80000 bytes are already 2.4 billion.
        QImage band(bits + qsizetype(top) * page.bytesPerLine(), page.width(), rows, page.bytesPerLine(),
                    page.format());
        // A fresh QImage starts with a default resolution. Without the page's own, a font given in
        // points would be laid out at another size than measureText reckoned with.
        band.setDotsPerMeterX(page.dotsPerMeterX());
        band.setDotsPerMeterY(page.dotsPerMeterY());
        // Cleared here too: the first touch of a large raster's memory is a cost worth sharing out.
        band.fill(0xFFFFFFFF);
        QPainter painter(&band);
        // The shift comes before the scaling and so counts in whole pixels. A band from row 600 at
        // scale 2 moves up by 600 pixels; set after the scaling, the same call would move it by
        // 1200.
        painter.translate(0, -top);
        if (renderScale != 1)
            painter.scale(renderScale, renderScale);
        drawer(painter, logicalWidth, logicalHeight, margin);
        painter.end();
    };
    // No more bands than rows, and at least one even for a caller that passes zero or less.
    bands = std::clamp(bands, 1, std::max(1, page.height()));
    if (bands == 1)
        return drawBand(0, page.height());
    // Rounded up so that the bands cover the whole height: 1000 rows in three bands give 334 each,
    // starting at 0, 334 and 668, and the last takes the 332 that remain.
    const int rows = (page.height() + bands - 1) / bands;
    QList<QFuture<void>> work;
    // Sized before the first thread starts and not resized after, so each band can write its own
    // slot without a lock.
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(bands));
    for (int i = 1; i < bands; ++i) {
        const int top = i * rows;
        const int height = std::min(rows, page.height() - top);
        // Rounding up can use up the rows early. Five rows in four bands give two rows each: the
        // third band starts at 4 with one row, and the fourth would start at 6, past the end.
        if (height <= 0)
            break;
        // The task refers to locals of this function, which holds only because the function waits
        // for the bands below before it returns.
        work << QtConcurrent::run(&bandThreads(), [&drawBand, &errors, i, top, height] {
            // Caught inside the task: an exception that left it would come out of waitForFinished
            // and end the waiting early, while other bands were still using these locals.
            try {
                drawBand(top, height);
            } catch (...) {
                errors[std::size_t(i)] = std::current_exception();
            }
        });
    }
    // The first band on this thread; a pool thread waiting here runs the others itself when none is free.
    try {
        // Guarded like the others, for the same reason: an exception here must not skip the wait
        // for the bands still running.
        drawBand(0, std::min(rows, page.height()));
    } catch (...) {
        errors[0] = std::current_exception();
    }
    for (QFuture<void>& band : work)
        band.waitForFinished();
    // Looked at once no band is running any more. If several failed, the error of the topmost band
    // is the one thrown and the rest are dropped.
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

} // namespace

// Makes one white raster of the given logical size and has the bands draw into it. `bands` of zero
// or less leaves the choice to rasterBands, by height; a positive value sets the number, within
// the limits of drawInBands.
QImage HoroscopePrintDocument::renderRaster(const PageDrawer& drawer, double renderScale, double logicalWidth,
                                            double logicalHeight, double margin, int bands) {
    const double width = roundHalfToEven(renderScale * logicalWidth);
    const double height = roundHalfToEven(renderScale * logicalHeight);
    QImage page;
    // The format takes four bytes a pixel. The product is formed in double, so it cannot wrap
    // round before the comparison, and a size that is zero, negative, not a number or too large
    // leaves `page` null. A failed allocation also gives a null image, so the one test below
    // catches both.
    if (width > 0 && height > 0 && width * height * 4 < double(std::numeric_limits<qsizetype>::max()) &&
        width <= std::numeric_limits<int>::max() && height <= std::numeric_limits<int>::max())
        page = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    if (page.isNull())
        throw std::runtime_error("Unable to allocate pixels for the bitmap.");
    // Set before the bands start, since they copy these two values into their own images.
    page.setDotsPerMeterX(unitsPerMeter);
    page.setDotsPerMeterY(unitsPerMeter);
    drawInBands(page, drawer, renderScale, logicalWidth, logicalHeight, margin,
                bands > 0 ? bands : rasterBands(page.height()));
    return page;
}

namespace {

// The whole document is made in memory and then written in one replace, which notices a write that
// stops short: a full disk or a size limit never leaves a cut-off file in place of the user's.
void exportDrawers(const QString& path, const QList<HoroscopePrintDocument::PageDrawer>& pages,
                   QPageLayout::Orientation orientation, double width, double height, double margin) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends the life of the writer and the painter before `pdf` is read below.
        QPdfWriter writer(&buffer);
        // At 72 dots an inch one device unit is one point, so the width and height handed to the
        // drawers are in points, the same unit as the font sizes.
        writer.setResolution(72);
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error(QStringLiteral("Cannot write %1.").arg(path).toStdString());
        // Beginning the painter opens the first page, so newPage is called from the second drawer
        // on. One painter runs through the whole document: state that a drawer leaves behind would
        // carry over to the next page, which is why the helpers save and restore.
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (i > 0 && !writer.newPage())
                throw std::runtime_error(QStringLiteral("Cannot write %1.").arg(path).toStdString());
            pages[i](painter, width, height, margin);
        }
        // Ending the painter completes the document in the buffer, so its result has to be checked
        // before the bytes are taken as a finished PDF.
        if (!painter.end())
            throw std::runtime_error(QStringLiteral("Cannot write %1.").arg(path).toStdString());
    }
    AtomicFile::Options options;
    options.createFolder = false;
    // A failure arrives as an error text, not as an exception, and is thrown on here so that the
    // callers see one kind of failure for drawing and writing alike.
    if (const std::optional<QString> error = AtomicFile::writeBytes(path, pdf, options))
        throw std::runtime_error(error->toStdString());
}

} // namespace

QImage HoroscopePrintDocument::renderPage(const PageDrawer& drawer, double renderScale) {
    return renderRaster(drawer, renderScale, logicalPageWidth, logicalPageHeight, previewMargin);
}

void HoroscopePrintDocument::exportPages(const QString& path, const QList<PageDrawer>& pages) {
    exportDrawers(path, pages, QPageLayout::Portrait, pdfPageWidth, pdfPageHeight, pdfMargin);
}

// The margin is 0 because a booklet sheet ignores it: its halves carry their own fixed borders.
void HoroscopePrintDocument::exportSheets(const QString& path, const QList<PageDrawer>& sheets) {
    exportDrawers(path, sheets, QPageLayout::Landscape, pdfSheetWidth, pdfSheetHeight, 0);
}

QList<QImage> HoroscopePrintDocument::renderBookSheets(const PrintDocumentInput& input, double scale) {
    ensureTypefaces();
    const double renderScale = std::clamp(scale, minRenderScale, maxRenderScale);
    QList<QImage> sheets;
    for (const PageDrawer& drawer : bookSheetSet(input))
        sheets.append(renderRaster(drawer, renderScale, logicalSheetWidth, logicalSheetHeight, 0));
    return sheets;
}

// One landscape sheet for each kind number in the book's list, in the list's order. Without a book
// the result is empty. The kind is captured by value, as the loop variable is gone when the drawer
// runs, but `input` by reference, so it must outlive the drawers.
QList<HoroscopePrintDocument::PageDrawer>
HoroscopePrintDocument::bookSheetSet(const PrintDocumentInput& input) {
    QList<PageDrawer> sheets;
    if (!input.book)
        return sheets;
    for (int kind : input.book->sheets)
        sheets.append([&input, kind](QPainter& painter, double W, double, double) {
            // Sheets are drawn in 842 × 595 units whatever the surface.
            painter.save();
            // A single factor taken from the width serves both directions, so the sheet keeps its
            // proportions. The height passed in is not looked at.
            if (W != pdfSheetWidth)
                painter.scale(W / pdfSheetWidth, W / pdfSheetWidth);
            drawBookSheet(painter, kind, input);
            painter.restore();
        });
    return sheets;
}

// --- fonts and text ---

void HoroscopePrintDocument::ensureTypefaces() {
    static std::once_flag once;
    // Threads that arrive while the first is still searching wait here until the families are set.
    // Fonts installed later are not noticed for the rest of the run.
    std::call_once(once, [] {
        AppFonts::registerBundled();
        const QStringList available = QFontDatabase::families();
        auto has = [&](const QString& family) { return available.contains(family, Qt::CaseInsensitive); };
        // The bundled face first; then the Sinhala faces a desktop may have; then the program's Sinhala
        // interface face; then whatever the platform draws with.
        QStringList chain{AppFonts::sinhalaFamily};
        for (const char* family :
             {"Sinhala Sangam MN", "Sinhala MN", "Nirmala UI", "Iskoola Pota", "Lohit Sinhala", "FreeSerif"})
            chain << QString::fromLatin1(family);
        chain << AppFonts::sinhalaInterfaceFamily;
        QString regular;
        // The first installed family wins, so the order of the chain is the order of preference;
        // moving a name changes the look of every print on machines that have several of them.
        for (const QString& family : chain)
            if (has(family)) {
                regular = family;
                break;
            }
        // With none of the chain installed a family name is still needed, since makeFont puts it
        // first in its list.
        if (regular.isEmpty())
            regular = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        // The bold face is the same family asked for in bold.
        faces() = {regular, regular};
    });
}

const QString& HoroscopePrintDocument::regularFamily() {
    ensureTypefaces();
    return faces().regular;
}

const QString& HoroscopePrintDocument::boldFamily() {
    ensureTypefaces();
    return faces().bold;
}

// Text with a Sinhala letter gets the print face; other text gets the platform's general font, not
// the one makeFont gives. The 12 is a starting size: fitFont, which builds on this, sets its own.
QFont HoroscopePrintDocument::getTypeface(const QString& text) {
    if (AppFonts::hasSinhala(text))
        return fontFor(makeFont(false, 12), text);
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

QFont HoroscopePrintDocument::makeFont(bool bold, double size) {
    QFont font;
    // The print face has the degree sign but no primes: they come from the interface face bundled beside it.
    font.setFamilies({bold ? boldFamily() : regularFamily(), AppFonts::uiFamily});
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setStretch(QFont::Unstretched);
    font.setPointSizeF(size > 0 ? size : 0.01);
    font.setKerning(true);
    return font;
}

// Only ever shrinks: text 80 wide at size 16 with 60 allowed comes out at 16 × 60 / 80 = 12. The
// tests for zero keep a blank text or a missing width from leading to a division by zero or a size
// of zero.
QFont HoroscopePrintDocument::fitFont(const QString& text, double size, double maxWidth) {
    QFont font = getTypeface(text);
    font.setPointSizeF(size > 0 ? size : 0.01);
    const double width = measureText(text, font);
    if (width > maxWidth && width > 0 && maxWidth > 0)
        font.setPointSizeF(size * maxWidth / width);
    return font;
}

// measureText and drawTextWithShaping both pass their font through here, so a text is measured in
// the face it is drawn in. Leaving it out in one of them would shift centred and right-aligned
// Sinhala text.
QFont HoroscopePrintDocument::fontFor(const QFont& font, const QString& text) {
    if (!AppFonts::hasSinhala(text))
        return font;
    // The print face's Sinhala letters are a quarter shorter than its Latin x-height; the program's one rule
    // for Sinhala beside Latin picks the face (and drops letter spacing) for any text with a Sinhala letter.
    QFont sinhala(font);
    sinhala.setFamilies(AppFonts::families({font.family()}));
    return AppFonts::forText(sinhala, text);
}

// Gives the advance width in page units at the page's resolution, whatever scaling the painter has
// at the moment. The result therefore matches the logical coordinates that the drawers use.
double HoroscopePrintDocument::measureText(const QString& text, const QFont& font) {
    if (text.isEmpty())
        return 0;
    return QFontMetricsF(fontFor(font, text), &measuringDevice()).horizontalAdvance(text);
}

namespace {

constexpr char16_t degreeMark = 0x00B0;
constexpr char16_t primeMark = 0x2032;
constexpr char16_t doublePrimeMark = 0x2033;

// Whether the face of `family`, in the weight and slant of `font`, maps `mark` to a glyph; asked once per face
// and mark. A family the platform does not know is answered by some other face, which does not count.
bool faceHasMark(const QFont& font, const QString& family, char16_t mark) {
    static std::mutex mutex;
    static QHash<QString, bool> cache;
    // The size is left out of the key, because whether a face maps a character does not depend on
    // it. Weight and slant stay in, as they may select a different font file.
    const QString key = family + QLatin1Char('/') + QString::number(font.weight()) + QLatin1Char('/') +
                        QString::number(int(font.style())) + QLatin1Char('/') + QString::number(mark);
    {
        const std::lock_guard lock(mutex);
        // The lock is let go before the slow font lookup below. Two threads may then look up the
        // same face at once, but they reach the same answer and the second insert changes nothing.
        if (const auto found = cache.constFind(key); found != cache.constEnd())
            return *found;
    }
    QFont face(font);
    face.setFamilies({family});
    const QRawFont raw = QRawFont::fromFont(face);
    // The name is compared because Qt replaces an unknown family without saying so; a substitute
    // that has the mark would otherwise count as this family having it.
    const bool has = raw.isValid() && raw.familyName().compare(family, Qt::CaseInsensitive) == 0 &&
                     raw.supportsCharacter(QChar(mark));
    const std::lock_guard lock(mutex);
    cache.insert(key, has);
    return has;
}

// Qt draws each character in the first face of the font's list that has it, so a mark is printable when any
// face of the list has it.
bool fontHasMark(const QFont& font, char16_t mark) {
    // A font set up with a single family may have an empty list, in which case its one family name
    // stands in.
    const QStringList families = font.families().isEmpty() ? QStringList{font.family()} : font.families();
    return std::any_of(families.begin(), families.end(),
                       [&](const QString& family) { return faceHasMark(font, family, mark); });
}

} // namespace

// True when the three marks of an angle can be drawn, if need be by different faces of the font's
// list.
bool HoroscopePrintDocument::hasDegreeGlyphs(const QFont& font) {
    return fontHasMark(font, degreeMark) && fontHasMark(font, primeMark) && fontHasMark(font, doublePrimeMark);
}

// Rewrites an angle when the font lacks its marks: 12° 34′ 56″ becomes 12:34:56 if all three are
// missing. Text without these marks, and text whose marks can be drawn, comes back unchanged.
// Measure and shorten the result, not the original, since the two differ in width.
QString HoroscopePrintDocument::printSafe(const QString& text, const QFont& font) {
    const bool degree = text.contains(QChar(degreeMark));
    const bool prime = text.contains(QChar(primeMark));
    const bool doublePrime = text.contains(QChar(doublePrimeMark));
    if (!degree && !prime && !doublePrime)
        return text;
    // The marks are looked for in the font that will do the drawing, which for Sinhala text is not
    // the one passed in.
    const QFont drawing = fontFor(font, text);
    // Each mark is replaced only when no face of the font draws it.
    const bool replaceDegree = degree && !fontHasMark(drawing, degreeMark);
    const bool replacePrime = prime && !fontHasMark(drawing, primeMark);
    const bool replaceDoublePrime = doublePrime && !fontHasMark(drawing, doublePrimeMark);
    if (!replaceDegree && !replacePrime && !replaceDoublePrime)
        return text;
    static const QRegularExpression degreeSpace(QStringLiteral("\u00B0\\s*"));
    static const QRegularExpression primeBeforeDigit(QStringLiteral("\u2032\\s*(?=\\d)"));
    QString out = text;
    // The blanks after the degree sign go with it, so 12° 34 turns into 12:34 and not into 12: 34.
    if (replaceDegree)
        out.replace(degreeSpace, QStringLiteral(":"));
    if (replacePrime) {
        // The order matters: a prime followed by a digit separates minutes from seconds and
        // becomes a colon, and only the primes still left after that are dropped. Removing first
        // would run 34′56 together into 3456.
        out.replace(primeBeforeDigit, QStringLiteral(":"));
        out.remove(QChar(primeMark));
    }
    if (replaceDoublePrime)
        out.remove(QChar(doublePrimeMark));
    return out;
}

// `y` is the baseline, not the top of the text, and `x` is the anchor: the left end for align 0,
// the middle for 1 and the right end for 2. Right-aligned text 55 wide at x = 555 starts at 500.
void HoroscopePrintDocument::drawTextWithShaping(QPainter& painter, const QString& text, int align,
                                                 const QFont& font, QColor colour, double x, double y) {
    if (text.isEmpty())
        return;
    const QString safe = printSafe(text, font);
    // Can be empty although `text` was not, when the text was nothing but a mark that printSafe
    // removed.
    if (safe.isEmpty())
        return;
    double left = x;
    if (align == 1)
        left = x - measureText(safe, font) / 2;
    else if (align == 2)
        left = x - measureText(safe, font);
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(colour);
    // The font is picked for `safe`, the same string that was measured above, so the alignment
    // holds.
    painter.setFont(fontFor(font, safe));
    painter.drawText(QPointF(left, y), safe);
    painter.restore();
}

// Breaks at spaces and line ends. The result has at least one line: a missing or empty text gives
// a single empty one, and an empty paragraph keeps its blank line. Runs of spaces shrink to one.
QStringList HoroscopePrintDocument::wrapText(const std::optional<QString>& text, const QFont& font,
                                             double maxWidth) {
    QString all = orEmpty(text);
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines;
    for (const QString& paragraph : all.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // A line is closed only when it already holds a word, so a single word wider than the
            // limit gets a line to itself and sticks out; it is not split. The test measures the
            // text as it will be printed, after printSafe.
            if (!line.isEmpty() && measureText(printSafe(longer, font), font) > maxWidth) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line;
    }
    return lines;
}

// Shortens from the end until the text and an ellipsis fit. A missing text stays missing. When not
// even one letter fits, the bare ellipsis is returned without a check of its width, so a column
// shows that something was cut; fit returns nothing in that case.
std::optional<QString> HoroscopePrintDocument::truncateText(const std::optional<QString>& text,
                                                            const QFont& font, double maxWidth) {
    if (!text)
        return std::nullopt;
    if (text->isEmpty() || measureText(*text, font) <= maxWidth)
        return text;
    for (qsizetype length = text->size() - 1; length >= 1; --length) {
        const QString candidate = text->left(length) + ellipsis;
        if (measureText(candidate, font) <= maxWidth)
            return candidate;
    }
    return ellipsis;
}

// Like truncateText, but trims blanks before the ellipsis and gives an empty text when no
// shortened form fits. A limit of zero or less switches the fitting off and returns the whole
// text.
QString HoroscopePrintDocument::fit(const QString& text, const QFont& font, double maxWidth) {
    if (maxWidth <= 0 || text.isEmpty() || measureText(text, font) <= maxWidth)
        return text;
    for (qsizetype length = text.size() - 1; length >= 1; --length) {
        QString prefix = text.left(length);
        // A cut just after a space would leave a gap: "Uttara Bhadra" cut after seven characters
        // becomes "Uttara…" and not "Uttara …".
        while (!prefix.isEmpty() && prefix.back().isSpace())
            prefix.chop(1);
        const QString candidate = prefix + ellipsis;
        if (measureText(candidate, font) <= maxWidth)
            return candidate;
    }
    return {};
}

// --- shapes, pictures and page furniture ---

void HoroscopePrintDocument::drawBorderRect(QPainter& painter, QColor colour, double left, double top,
                                            double right, double bottom, double width) {
    // The stroke is centred on the edges, so half its width lies outside the rectangle. The mitre
    // join keeps the corners square, and without a brush whatever is inside stays visible; callers
    // rely on that, as they draw the frame over finished content.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(left, top, right - left, bottom - top));
    painter.restore();
}

namespace {

// `bounds` are the art's, read when it was made: asking the shared picture here would parse it on every
// band's thread at once.
void playPrintPicture(QPainter& painter, const QPicture& picture, const QRectF& bounds, double left,
                      double top, double right, double bottom) {
    // Both sides are divisors further down, so an empty picture has to leave here.
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return;
    // Qt plays a picture scaled by the device's resolution over the one it was recorded at; the bounds are
    // what must land on the rectangle, so that factor is taken out again.
    double sx = 1;
    double sy = 1;
    if (const QPaintDevice* device = painter.device();
        device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0) {
        // A picture recorded at 96 dpi and played at 72 is shrunk by Qt to 72 / 96; the factor 96
        // / 72 set here cancels that. On a device that reports no resolution the factor stays 1.
        sx = double(picture.logicalDpiX()) / device->logicalDpiX();
        sy = double(picture.logicalDpiY()) / device->logicalDpiY();
    }
    painter.save();
    painter.translate(left, top);
    // The last transformation set is the first applied to a point: the picture's own corner moves
    // to the origin, is then scaled to the target's size, and ends up at left and top. Swapping
    // the calls would shift by an amount in the wrong units.
    painter.scale(sx * (right - left) / bounds.width(), sy * (bottom - top) / bounds.height());
    painter.translate(-bounds.left(), -bounds.top());
    // Playing a picture moves a read position inside it, so a picture drawn by several threads at once (the
    // bands of a page, sheets side by side) is played from a copy of its own.
    QPicture own;
    own.setData(picture.data(), picture.size());
    painter.drawPicture(0, 0, own);
    painter.restore();
}

} // namespace

// A bitmap is preferred, then a recorded picture; art with neither leaves the place blank. Both
// are stretched to the given rectangle without regard to their proportions, so the caller has to
// pass a rectangle of the right shape.
void HoroscopePrintDocument::drawArt(QPainter& painter, const PrintArt& art, double left, double top,
                                     double right, double bottom) {
    const QImage* bitmap = art.bitmap();
    if (!bitmap) {
        if (const QPicture* picture = art.picture())
            playPrintPicture(painter, *picture, art.bounds(), left, top, right, bottom);
        return;
    }
    if (bitmap->isNull() || art.bounds().isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(left, top, right - left, bottom - top), *bitmap);
    painter.restore();
}

PrintArt HoroscopePrintDocument::artFromBitmap(const QImage& bitmap, double scale) {
    return PrintArt::fromBitmap(bitmap, scale);
}

// Returns the y at which the body may start; parts left out take no room. With M = 40 and s = 1, a
// title, a subtitle and a name give 32 + 25.2 + 15 + 17 = 89.2, the rule sits at 92.2 and the body
// starts at 97.2.
double HoroscopePrintDocument::drawHeader(QPainter& painter, const PrintDocumentInput& input, double W,
                                          double M, double s) {
    double y = 0.8 * M;
    // A missing title is replaced by the default one, while a title that is present but blank
    // suppresses the line and its height.
    const QString title = input.title.value_or(productName);
    if (!title.trimmed().isEmpty()) {
        drawTextWithShaping(painter, title, 1, makeFont(true, 18 * s), QColor::fromRgba(Palette::ink), W / 2,
                            y + 18 * s);
        y += 1.4 * 18 * s;
    }
    if (!isBlank(input.subTitle)) {
        drawTextWithShaping(painter, *input.subTitle, 1, makeFont(false, 10 * s),
                            QColor::fromRgba(Palette::muted), W / 2, y + 10 * s);
        y += 1.5 * 10 * s;
    }
    QString name = orEmpty(input.name);
    // The text "N/A" counts as having no name, so it is not printed as one.
    if (name.trimmed().isEmpty() || name == QLatin1String("N/A"))
        name.clear();
    QStringList details;
    for (const auto* part : {&input.birthDate, &input.birthTime, &input.place})
        if (!isBlank(*part))
            details << **part;
    const QString detailText = details.join(QStringLiteral("  \u00B7  "));
    // The name on the left and the details on the right share one baseline, so either of them is
    // enough to take up the line; the other then draws nothing.
    if (!name.isEmpty() || !detailText.isEmpty()) {
        y += 2 * s;
        drawTextWithShaping(painter, name, 0, makeFont(true, 10 * s), QColor::fromRgba(Palette::ink), M,
                            y + 10 * s);
        drawTextWithShaping(painter, detailText, 2, makeFont(false, 8.5 * s),
                            QColor::fromRgba(Palette::muted), W - M, y + 10 * s);
        y += 1.5 * 10 * s;
    }
    drawLine(painter, Palette::frame, 0.8 * s, M, y + 3 * s, W - M, y + 3 * s);
    y += 8 * s;
    return y;
}

void HoroscopePrintDocument::drawFooter(QPainter& painter, const PrintDocumentInput& input, double W,
                                        double H, double M, double s) {
    // The foot is laid out from the page's lower edge, not from where the body ended. The drawers
    // therefore have to stop their tables above it, which is what limits such as H − 2 M are for.
    const double r = H - M - 18 * s;
    if (!isBlank(input.footerSentence)) {
        const QFont font = makeFont(false, 8.5 * s);
        const QStringList lines = wrapText(input.footerSentence, font, W - 2 * M);
        const double step = 1.35 * 8.5 * s;
        // The sentence is stacked upwards so that its last line sits 4 units above the rule. Three
        // lines at s = 1 have a step of 11.475, so the first baseline is 26.95 above the rule. A
        // longer sentence reaches further up into the page.
        double baseline = r - 4 * s - step * (lines.size() - 1);
        for (const QString& line : lines) {
            drawTextWithShaping(painter, line, 0, font, QColor::fromRgba(Palette::ink), M, baseline);
            baseline += step;
        }
    }
    drawLine(painter, Palette::rule, 0.5 * s, M, r, W - M, r);
    // The fallback, with today's date, is used when the text is missing; an empty text stays empty
    // and prints nothing under the rule.
    const QString footer =
        input.footerText.value_or(productName + QStringLiteral("  \u2022  ") +
                                  DateFormat::format(QDate::currentDate(), QTime(0, 0), 0, u"yyyy-MM-dd",
                                                     LocalizationService::currentLocale()));
    drawTextWithShaping(painter, footer, 1, makeFont(false, 7 * s), QColor::fromRgba(Palette::faint), W / 2,
                        r + 7 * s + 2 * s);
}

double HoroscopePrintDocument::drawPageTitle(QPainter& painter, const QString& text, double W, double y,
                                             double s) {
    drawTextWithShaping(painter, text, 1, makeFont(true, 12 * s), QColor::fromRgba(Palette::navy), W / 2,
                        y + 12 * s);
    // The step of 1.8 times the size counts from the top of the title, so at s = 1 the content
    // below starts 21.6 lower.
    return y + 1.8 * 12 * s;
}

double HoroscopePrintDocument::drawSimpleTable(QPainter& painter, const QStringList& headers,
                                               const QList<double>& fractions,
                                               const QList<QList<std::optional<QString>>>& rows, double x,
                                               double y, double width, double bottom, double s) {
    // The size fixes the rest: rows are 1.55 times as high, 11.625 at s = 1, and the baseline lies
    // one size plus one unit below the row's top.
    const double f = 7.5 * s;
    const QFont headerFont = makeFont(true, f);
    const QFont cellFont = makeFont(false, f);
    const QList<double> lefts = columnLefts(x, width, fractions);
    return drawBandTable(
        painter, x, y, width, 1.55 * f, rows.size(), bottom, s,
        [&](double top) {
            // Stops at the shorter of the two lists, so a heading without a width, or a width
            // without a heading, is passed over and not read past the end.
            for (qsizetype i = 0; i < std::min(headers.size(), fractions.size()); ++i)
                drawTextWithShaping(painter, headers[i], 0,
                                    headingFont(headerFont, headers[i], width * fractions[i] - 4 * s),
                                    QColor::fromRgba(Palette::muted), lefts[i] + 3 * s, top + f + 1);
        },
        [&](qsizetype row, double top) {
            const auto& cells = rows[row];
            for (qsizetype i = 0; i < std::min(cells.size(), fractions.size()); ++i) {
                // A missing cell leaves its place empty. The cells after it do not move up,
                // because each takes its x from its own column.
                if (!cells[i])
                    continue;
                // The marks are replaced before the text is shortened, because the replacement
                // changes its width. The 4 units taken off are the 3 of the left inset and 1 of
                // space on the right.
                const QString text =
                    fit(printSafe(*cells[i], cellFont), cellFont, width * fractions[i] - 4 * s);
                drawTextWithShaping(painter, text, 0, cellFont, QColor::fromRgba(Palette::ink),
                                    lefts[i] + 3 * s, top + f + 1);
            }
        });
}

// --- the horoscope pages ---

HoroscopePrintDocument::Page1Layout
HoroscopePrintDocument::drawPage1(QPainter& painter, const PrintDocumentInput& input,
                                  const RenderChartBitmapFunc& rasiChart,
                                  const RenderChartBitmapFunc& navamsaChart, double W, double H, double M) {
    // 595 is the width of A4 in points, so s is 1 in the PDF and the same layout grows in
    // proportion on a wider logical page.
    const double s = W / 595;
    const double C = W - 2 * M;
    // Each half gives up 0.2 M, and together that is the gutter of 0.4 M added to x below. With W
    // = 595 and M = 40 the halves are 249.5 wide, the right one starts at 305.5 and ends at 555,
    // which is W − M.
    const double h = C / 2 - 0.2 * M;
    const double g = 0.3 * M;
    Page1Layout layout;

    const double y0 = drawHeader(painter, input, W, M, s) + g;
    const double b = drawBirthDetails(painter, input, M, y0, h, s);
    layout.birthColumn = QRectF(M, y0, h, b - y0);

    const double x = M + h + 0.4 * M;
    // Limited by the height as well, so that on a low, wide page the chart does not crowd out what
    // follows. On A4 with M = 40 the half width of 249.5 is below 0.3 × 842 = 252.6 and decides.
    const double c = std::min(h, 0.3 * H);
    drawChart(painter, rasiChart, tr("NvString.Print.Chart.Rashi"), x, y0, c, s);
    layout.rasiSlot = QRectF(x, y0, c, c);

    // The next part starts below the longer of the two columns, whether that is the list of
    // details or the chart.
    double y = std::max(b, y0 + c) + g;
    const double n = 0.82 * c;
    // The second chart is left out when it would end less than 4 M above the page's edge, so that
    // the dasa table and the foot still have room. navamsaSlot then keeps its default, by which a
    // caller can tell.
    if (y + n < H - 4 * M) {
        // The smaller chart is centred under the first one, not lined up with its left edge.
        const double nx = x + (c - n) / 2;
        drawChart(painter, navamsaChart, tr("NvString.Print.Chart.Navamsa"), nx, y, n, s);
        layout.navamsaSlot = QRectF(nx, y, n, n);
        y += n + g;
    }
    layout.dasaTop = y;
    // The table stops 2 M above the page's edge, a distance chosen larger than the foot rule's M +
    // 18 s when M is the greater of the two.
    drawDasaTable(painter, input, M, y, C, H - 2 * M, s);
    drawFooter(painter, input, W, H, M, s);
    return layout;
}

void HoroscopePrintDocument::drawPage2(QPainter& painter, const PrintDocumentInput& input, double W, double H,
                                       double M) {
    const double s = W / 595;
    const double y = drawHeader(painter, input, W, M, s) + 0.3 * M;
    drawPlanetGrid(painter, input, M, y, W - 2 * M, H - 2.5 * M, s);
    drawFooter(painter, input, W, H, M, s);
}

double HoroscopePrintDocument::drawBirthDetails(QPainter& painter, const PrintDocumentInput& input, double x,
                                                double y, double width, double s) {
    const double f = 9 * s;
    const double r = 1.7 * f;
    // The 2 is not multiplied by s, so the headings are a little larger in relation to the rows on
    // a small page than on a large one.
    const double section = f + 2;
    const QFont sectionFont = makeFont(true, section);
    const QFont labelFont = makeFont(false, f);
    const QFont valueFont = makeFont(true, f);
    // Writes one line and moves `y` on, which is this function's own copy and serves as its
    // cursor. Values start at 44 % of the width whatever the length of the label. A row left out
    // does not move the cursor, so no gap remains.
    auto row = [&](const QString& label, const QString& value) {
        // A detail with no value (a chart cast without a place) is left out rather than printed as a bare label.
        if (value.trimmed().isEmpty())
            return;
        drawTextWithShaping(painter, label, 0, labelFont, QColor::fromRgba(Palette::muted), x, y + f);
        drawTextWithShaping(painter, value, 0, valueFont, QColor::fromRgba(Palette::ink), x + 0.44 * width,
                            y + f);
        y += r;
    };

    drawTextWithShaping(painter, tr("NvString.Print.Section.BirthDetails"), 0, sectionFont,
                        QColor::fromRgba(Palette::navy), x, y + section);
    y += 1.6 * section;
    // Rows supplied by the caller replace the four standard ones completely; they are not added to
    // them.
    if (input.birthRows && !input.birthRows->isEmpty()) {
        for (const PrintDetailRow& detail : *input.birthRows)
            row(orEmpty(detail.label), orEmpty(detail.value));
    } else {
        row(tr("NvString.Field.Name"), orEmpty(input.name));
        row(tr("NvString.Print.Field.BirthDate"), orEmpty(input.birthDate));
        row(tr("NvString.Print.Field.BirthTime"), orEmpty(input.birthTime));
        row(tr("NvString.Field.Place"), orEmpty(input.place));
    }
    // The heading is drawn only when there are rows to go under it. Whether one of those rows has
    // a value is not checked first.
    if (input.panchangaRows && !input.panchangaRows->isEmpty()) {
        y += 0.4 * r;
        drawTextWithShaping(painter, tr("NvString.Print.Section.Panchanga"), 0, sectionFont,
                            QColor::fromRgba(Palette::navy), x, y + section);
        y += 1.5 * section;
        for (const PrintDetailRow& detail : *input.panchangaRows)
            row(orEmpty(detail.label), orEmpty(detail.value));
    }
    return y;
}

void HoroscopePrintDocument::drawChart(QPainter& painter, const RenderChartBitmapFunc& chart,
                                       const QString& title, double x, double y, double size, double s) {
    const double titleSize = 7.5 * s;
    drawTextWithShaping(painter, title, 1, makeFont(true, titleSize), QColor::fromRgba(Palette::navy),
                        x + size / 2, y + titleSize);
    // The caption is taken out of the square, so that caption and picture together are `size`
    // high. With 249.5 at s = 1 the picture gets 249.5 × 239.
    const double top = y + 1.4 * titleSize;
    const QRectF rect(x, top, size, size - 1.4 * titleSize);
    std::optional<QImage> bitmap;
    // The size asked for is in page units cut down to whole numbers, not in pixels of the raster;
    // the image is then stretched to the exact rectangle. Since a page is drawn once for each
    // band, the function can be called several times, also from several threads at once, and must
    // give the same image each time. Below one unit it would be asked for zero pixels, so it is
    // not called.
    if (chart && rect.width() >= 1 && rect.height() >= 1)
        bitmap = chart(static_cast<int>(rect.width()), static_cast<int>(rect.height()));
    if (bitmap && !bitmap->isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(rect, *bitmap);
        painter.restore();
        drawBorderRect(painter, QColor::fromRgba(Palette::frame), rect.left(), rect.top(), rect.right(),
                       rect.bottom(), 0.7 * s);
        return;
    }
    // Reached when there is no chart function, no room, or no image from the function. The place
    // keeps its size, so the parts around it do not move.
    drawBorderRect(painter, QColor::fromRgba(Palette::placeholderFrame), rect.left(), rect.top(),
                   rect.right(), rect.bottom(), 0.5 * s);
    drawTextWithShaping(painter, QStringLiteral("(chart)"), 1, makeFont(false, titleSize),
                        QColor::fromRgba(Palette::faint), x + size / 2, rect.center().y());
}

double HoroscopePrintDocument::drawDasaTable(QPainter& painter, const PrintDocumentInput& input, double x,
                                             double y, double width, double bottom, double s) {
    // Without periods not even the title is drawn, and the y that comes back is the one passed in.
    if (!input.dasaPeriods || input.dasaPeriods->isEmpty())
        return y;
    const double d = 8 * s;
    const double titleSize = d + 1.5;
    const QString title = tr("NvString.Main.Dasa.Header") + QStringLiteral(" (") +
                          input.dasaModeName.value_or(QStringLiteral("Vimsottari")) + QLatin1Char(')');
    drawTextWithShaping(painter, title, 0, makeFont(true, titleSize), QColor::fromRgba(Palette::indigo), x,
                        y + titleSize);
    y += 1.5 * titleSize;

    const double r = 1.6 * d;
    // Room for the header and two rows is the least worth drawing: 38.4 units at s = 1. The title
    // is already on the page at this point, so the y returned lies below it.
    if (bottom < y + 3 * r)
        return y;
    // The columns take 32, 34 and 34 % of the width.
    const double lefts[] = {x, x + 0.32 * width, x + 0.66 * width};
    const QFont headerFont = makeFont(true, d);
    const QFont cellFont = makeFont(false, d);
    const QString headers[] = {tr("NvString.Print.DasaTable.Period"), tr("NvString.Main.Dasa.Start"),
                               tr("NvString.Print.DasaTable.End")};
    const QList<DasaPeriodDto>& periods = *input.dasaPeriods;
    return drawBandTable(
        painter, x, y, width, r, periods.size(), bottom, s,
        [&](double top) {
            for (int i = 0; i < 3; ++i)
                drawTextWithShaping(painter, headers[i], 0, headerFont, QColor::fromRgba(Palette::muted),
                                    lefts[i] + 3 * s, top + d + 1);
        },
        [&](qsizetype row, double top) {
            const DasaPeriodDto& period = periods[row];
            const QString cells[] = {DasaNames::shortName(orEmpty(period.name)), formatDate(period.startDate),
                                     formatDate(period.endDate)};
            for (int i = 0; i < 3; ++i)
                drawTextWithShaping(painter, cells[i], 0, cellFont, QColor::fromRgba(Palette::ink),
                                    lefts[i] + 3 * s, top + d + 1);
        });
}

double HoroscopePrintDocument::drawPlanetGrid(QPainter& painter, const PrintDocumentInput& input, double x,
                                              double y, double width, double limit, double s) {
    if (!input.planetRows || input.planetRows->isEmpty())
        return y;
    const double f = 7.5 * s;
    const double r = 1.55 * f;
    const double titleSize = f + 1.5;
    drawTextWithShaping(painter, tr("NvString.Print.Section.PlanetGrid"), 0, makeFont(true, titleSize),
                        QColor::fromRgba(Palette::indigo), x, y + titleSize);
    y += 1.5 * titleSize;

    using Member = std::optional<QString> TathKalaGridRowDto::*;
    // One column of the grid: the key of its heading, its share of the width without and with the
    // bala columns, and the row's field it shows. Each of the two sets of shares adds up to 1, so
    // a change to one share has to be made good in the same set.
    struct Column {
        const char* key;
        double narrow;
        double withBala;
        Member member;
        bool bala;
    };
    static const Column columns[] = {
        {"NvString.Main.Grid.Planet", 0.13, 0.08, &TathKalaGridRowDto::planet, false},
        {"NvString.Table.Sign", 0.09, 0.08, &TathKalaGridRowDto::sign, false},
        {"NvString.Main.Grid.Longitude", 0.12, 0.12, &TathKalaGridRowDto::longitude, false},
        {"NvString.Main.Grid.Nakshatra", 0.13, 0.11, &TathKalaGridRowDto::nakshatra, false},
        {"NvString.Main.Grid.Pada", 0.04, 0.04, &TathKalaGridRowDto::pada, false},
        {"NvString.Print.Grid.RasiBala", 0, 0.09, &TathKalaGridRowDto::status, true},
        {"NvString.Print.Grid.BhavaBala", 0, 0.09, &TathKalaGridRowDto::bhavaBala, true},
        {"NvString.Main.Grid.Lord", 0.08, 0.07, &TathKalaGridRowDto::lord, false},
        {"NvString.Main.Grid.Sub", 0.08, 0.07, &TathKalaGridRowDto::sub, false},
        {"NvString.Main.Grid.SubSub", 0.08, 0.07, &TathKalaGridRowDto::subSub, false},
        {"NvString.Main.Grid.Avastha", 0.11, 0.08, &TathKalaGridRowDto::avastha, false},
        {"NvString.Main.Grid.Sayanadi", 0.14, 0.10, &TathKalaGridRowDto::sayanadi, false},
    };
    struct Placed {
        const Column* column;
        double left;
        double width;
    };
    // The places are worked out once and used by the header and the rows alike, so the two cannot
    // drift apart when the bala columns are left out.
    QList<Placed> placed;
    double left = x;
    for (const Column& column : columns) {
        if (column.bala && !input.showBalaColumns)
            continue;
        const double columnWidth = width * (input.showBalaColumns ? column.withBala : column.narrow);
        placed.append({&column, left, columnWidth});
        left += columnWidth;
    }

    const QFont headerFont = makeFont(true, f);
    const QFont cellFont = makeFont(false, f);
    // Rows stop above the footer as well as at the grid's own stop line, so none is drawn over the footer or
    // past the page's edge.
    const double stop = std::min(y + r + limit - 3 * r, limit);
    const QList<TathKalaGridRowDto>& rows = *input.planetRows;
    return drawBandTable(
        painter, x, y, width, r, rows.size(), stop, s,
        [&](double top) {
            for (const Placed& column : placed) {
                const QString heading = tr(column.column->key);
                drawTextWithShaping(painter, heading, 0, headingFont(headerFont, heading, column.width - 4 * s),
                                    QColor::fromRgba(Palette::muted), column.left + 2 * s, top + f + 1);
            }
        },
        [&](qsizetype row, double top) {
            // Converted once per row and not once per cell. The columns read their fields from the
            // converted copy, and the caller's row stays as it was.
            const TathKalaGridRowDto shown = PlanetRowNames::shown(rows[row]);
            for (const Placed& column : placed)
                drawTextWithShaping(
                    painter,
                    truncateText(shown.*(column.column->member), cellFont, column.width - 4 * s)
                        .value_or(QString()),
                    0, cellFont, QColor::fromRgba(Palette::ink), column.left + 2 * s, top + f + 1);
        });
}

// --- the KP page ---

namespace {

// Puts the quarter in brackets behind the name, as in "Rohini (2)". The brackets are written even
// when the pada is missing.
QString withPada(const std::optional<QString>& nakshatra, const std::optional<QString>& pada) {
    return orEmpty(nakshatra) + QStringLiteral(" (") + orEmpty(pada) + QLatin1Char(')');
}

QStringList keysText(std::initializer_list<const char*> keys) {
    QStringList texts;
    for (const char* key : keys)
        texts << tr(key);
    return texts;
}

// The value at `index`, or 0 where the list stops short.
int valueAt(const QList<int>& values, qsizetype index) {
    // Charts and table rows can ask for all twelve signs without checking the length of the list
    // first. The index itself must not be negative.
    return index < values.size() ? values[index] : 0;
}

QString lordAt(const std::optional<QList<QString>>& lords, qsizetype index) {
    return lords && index < lords->size() ? (*lords)[index] : QString();
}

} // namespace

// Chart on the left, lines of text on the right and up to three tables below, placed by a running
// y. The layout handed back records the text size, the top of the tables and the end of each table
// that was really drawn, in the order of drawing.
HoroscopePrintDocument::KpPageLayout HoroscopePrintDocument::drawKpPage(QPainter& painter,
                                                                        const PrintDocumentInput& input,
                                                                        double W, double H, double M) {
    const double s = W / 595;
    const double C = W - 2 * M;
    const double L = H - 1.6 * M;
    KpPageLayout layout;

    double y = drawHeader(painter, input, W, M, s);
    QStringList heading;
    // Blank parts are dropped before joining, so a chart without a name has no dot hanging after
    // the title.
    for (const QString& part : {input.kpTitle.value_or(tr("NvString.Tab.Kp")), orEmpty(input.name)})
        if (!part.trimmed().isEmpty())
            heading << part;
    drawTextWithShaping(painter, heading.join(QStringLiteral("  \u00B7  ")), 0, makeFont(true, 11 * s),
                        QColor::fromRgba(Palette::navy), M, y + 11 * s);
    const double t = y + 1.7 * 11 * s;

    // The chart takes 52 % of the width and is 0.8 as high as it is wide. With C = 515 that is
    // 267.8 × 214.24. The place is kept even when there is no chart, so the lines beside it stay
    // where they are.
    const double w = 0.52 * C;
    const double h = 0.8 * w;
    if (input.kpChart)
        drawArt(painter, *input.kpChart, M, t, M + w, t + h);

    const double infoLeft = M + w + 12 * s;
    const double infoWidth = C - w - 12 * s;
    const QList<QString> lines = input.kpInfoLines.value_or(QList<QString>());
    // The size at which the lines just fill the height of the chart, but no more than 7.5. Thirty
    // lines beside a chart 214.24 high give 214.24 / 30 / 1.35 = 5.29; ten would give 15.87 and
    // are held at 7.5. Counting at least one line avoids a division by zero.
    const double z = std::min(h / std::max<double>(lines.size(), 1) / 1.35, 7.5 * s);
    layout.infoSize = z;
    // Lines that had to shrink keep the tight step of 1.35 that the size was reckoned with, or
    // they would outgrow the chart; lines at full size get a looser 1.6.
    layout.infoStep = z < 7.5 * s ? 1.35 * z : 1.6 * z;
    const QFont infoFont = makeFont(false, z);
    double baseline = t + z;
    for (const QString& line : lines) {
        drawTextWithShaping(painter, fit(printSafe(line, infoFont), infoFont, infoWidth), 0, infoFont,
                            QColor::fromRgba(Palette::ink), infoLeft, baseline);
        baseline += layout.infoStep;
    }

    y = t + h + 10 * s;
    layout.tablesTop = y;
    // Turns the typed rows of a table into plain texts, so one drawing routine serves three kinds
    // of row. The order of the texts must follow the order of the headings passed beside them.
    auto cells = [](const auto& rows, auto toCells) {
        QList<QStringList> out;
        for (const auto& row : rows)
            out << toCells(row);
        return out;
    };
    // A table without room for three rows draws nothing and hands back the y it was given.
    double before = y;
    // Relies on drawKpTable giving back exactly the y it was given when it draws nothing; a table
    // that was drawn ends lower, if only by the gap it adds.
    auto record = [&](double after) {
        if (after != before)
            layout.tableEnds << after;
        before = after;
    };
    if (input.kpBhavaRows && !input.kpBhavaRows->isEmpty()) {
        y = drawKpTable(
            painter, tr("NvString.Kp.BhavaTable"),
            keysText({"NvString.Kp.Col.House", "NvString.Kp.Col.Sign", "NvString.Kp.Col.Cusp",
                      "NvString.Kp.Col.Nakshatra", "NvString.Kp.Col.SignLord", "NvString.Kp.Col.StarLord",
                      "NvString.Kp.Col.SubLord", "NvString.Kp.Col.SubSubLord", "NvString.Kp.Col.Sookshma",
                      "NvString.Kp.Col.Prana", "NvString.Kp.Col.Deha"}),
            // These add up to 1.004; the last column reaches just past the band.
            {0.04, 0.10, 0.10, 0.16, 0.086, 0.086, 0.086, 0.086, 0.086, 0.086, 0.088},
            cells(*input.kpBhavaRows,
                  [](const KpBhavaRowDto& r) {
                      return QStringList{orEmpty(r.house),        orEmpty(r.sign),
                                         orEmpty(r.startLong),    withPada(r.nakshatra, r.pada),
                                         orEmpty(r.signLord),     orEmpty(r.starLord),
                                         orEmpty(r.subLord),      orEmpty(r.subSubLord),
                                         orEmpty(r.sookshmaLord), orEmpty(r.pranaLord),
                                         orEmpty(r.dehaLord)};
                  }),
            M, y, C, L, s);
        record(y);
    }
    // Once the tables have passed the lower limit the next one is not tried. A table that found
    // too little room leaves y unchanged, so a following one is still attempted and makes its own
    // check.
    if (input.kpGrahaRows && !input.kpGrahaRows->isEmpty() && y < L) {
        const QString retro = tr("NvString.Kp.RetroMark");
        y = drawKpTable(
            painter, tr("NvString.Kp.GrahaTable"),
            keysText({"NvString.Kp.Col.Planet", "NvString.Kp.Col.House", "NvString.Kp.Col.Sign",
                      "NvString.Kp.Col.Longitude", "NvString.Kp.Col.Nakshatra", "NvString.Kp.Col.StarLord",
                      "NvString.Kp.Col.SubLord", "NvString.Kp.Col.SubSubLord", "NvString.Kp.Col.Sookshma",
                      "NvString.Kp.Col.Prana", "NvString.Kp.Col.Deha"}),
            {0.11, 0.04, 0.10, 0.10, 0.16, 0.081, 0.081, 0.081, 0.081, 0.081, 0.085},
            cells(*input.kpGrahaRows,
                  [&retro](const KpGrahaRowDto& r) {
                      // The mark for retrograde motion is joined to the planet's name and has no
                      // column of its own, so both are shortened together when the column is
                      // narrow.
                      const QString planet =
                          orEmpty(r.planet) + (r.isRetrograde ? QLatin1Char(' ') + retro : QString());
                      return QStringList{planet,
                                         orEmpty(r.house),
                                         orEmpty(r.sign),
                                         orEmpty(r.longitude),
                                         withPada(r.nakshatra, r.pada),
                                         orEmpty(r.starLord),
                                         orEmpty(r.subLord),
                                         orEmpty(r.subSubLord),
                                         orEmpty(r.sookshmaLord),
                                         orEmpty(r.pranaLord),
                                         orEmpty(r.dehaLord)};
                  }),
            M, y, C, L, s);
        record(y);
    }
    if (input.kpSignificators && !input.kpSignificators->isEmpty() && y < L) {
        y = drawKpTable(
            painter, tr("NvString.Kp.Significators"),
            keysText({"NvString.Kp.Col.House", "NvString.Kp.Sig.HouseLord", "NvString.Kp.Col.StarLord",
                      "NvString.Kp.Col.SubLord", "NvString.Kp.Sig.Residence", "NvString.Kp.Sig.NakshatraSig",
                      "NvString.Kp.Sig.Aspecting"}),
            {0.04, 0.11, 0.10, 0.10, 0.17, 0.29, 0.19},
            cells(*input.kpSignificators,
                  [](const KpSignificatorRowDto& r) {
                      return QStringList{orEmpty(r.house),
                                         orEmpty(r.houseLord),
                                         orEmpty(r.starLord),
                                         orEmpty(r.subLord),
                                         orEmpty(r.residencePlanets),
                                         orEmpty(r.nakshatraSignificators),
                                         orEmpty(r.aspectingPlanets)};
                  }),
            M, y, C, L, s);
        record(y);
    }
    drawFooter(painter, input, W, H, M, s);
    return layout;
}

double HoroscopePrintDocument::drawKpTable(QPainter& painter, const QString& title,
                                           const QStringList& headers, const QList<double>& fractions,
                                           const QList<QStringList>& rows, double x, double y, double width,
                                           double bottom, double s) {
    const double f = 6.8 * s;
    const double r = 1.45 * f;
    const double inset = 2.5 * s;
    // Nothing is drawn, not even the title, unless the height of three rows is left: 29.58 units
    // at s = 1. The unchanged y tells drawKpPage that the table is missing.
    if (bottom < y + 3 * r)
        return y;
    const double titleSize = f + s;
    drawTextWithShaping(painter, title, 0, makeFont(true, titleSize), QColor::fromRgba(Palette::navy), x,
                        y + titleSize);
    y += 1.5 * titleSize;

    const QFont headerFont = makeFont(true, f);
    const QFont cellFont = makeFont(false, f);
    const QList<double> lefts = columnLefts(x, width, fractions);
    auto drawTexts = [&](const QStringList& texts, const QFont& font, QRgb colour, double top) {
        // Bounded by the texts, the headings and the fractions, so a row longer than the header
        // loses its extra cells. The 5 units taken off are the inset of 2.5 on both sides.
        for (qsizetype i = 0; i < std::min(texts.size(), headers.size()) && i < fractions.size(); ++i)
            drawTextWithShaping(painter, fit(printSafe(texts[i], font), font, width * fractions[i] - 5 * s),
                                0, font, QColor::fromRgba(colour), lefts[i] + inset, top + f + 1);
    };
    y = drawBandTable(
        painter, x, y, width, r, rows.size(), bottom, s,
        [&](double top) { drawTexts(headers, headerFont, Palette::muted, top); },
        [&](qsizetype row, double top) { drawTexts(rows[row], cellFont, Palette::ink, top); });
    // The gap to the next table is part of the result, so a caller can pass this y straight on.
    return y + 8 * s;
}

// --- the table pages ---

namespace {

// Where each sign's value sits in the South Indian square, Aries first: {row, column}.
constexpr int signCells[12][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3},
                                  {3, 2}, {3, 1}, {3, 0}, {2, 0}, {1, 0}, {0, 0}};

// Hands back the y it was given, not the one below the title: the callers add a step of their own,
// which differs from page to page.
double centredTitle(QPainter& painter, const QString& text, double size, double W, double y) {
    HoroscopePrintDocument::drawTextWithShaping(
        painter, text, 1, HoroscopePrintDocument::makeFont(true, size),
        QColor::fromRgba(HoroscopePrintDocument::Palette::navy), W / 2, y + size);
    return y;
}

// For square art. The frame is drawn after the picture, so the picture's edge does not cover it.
void framedArt(QPainter& painter, const PrintArt& art, double left, double top, double side, double s) {
    HoroscopePrintDocument::drawArt(painter, art, left, top, left + side, top + side);
    HoroscopePrintDocument::drawBorderRect(painter, QColor::fromRgba(HoroscopePrintDocument::Palette::frame),
                                           left, top, left + side, top + side, 0.7 * s);
}

} // namespace

void HoroscopePrintDocument::drawAshtakaVargaPage(QPainter& painter, const PrintDocumentInput& input,
                                                  double W, double H, double M) {
    const double s = W / 595;
    const double C = W - 2 * M;
    const double y = drawHeader(painter, input, W, M, s) + 0.3 * M;
    centredTitle(painter, tr("NvString.Print.Page.AshtakaVarga"), 11 * s, W, y);
    const double t = y + 1.8 * 11 * s;
    // Four charts and three gaps of 12 fill the width: with C = 515 a chart is (515 − 36) / 4 =
    // 119.75 wide.
    const double u = (C - 3 * 12 * s) / 4;
    // The order is the order of the lists in the input: seven planets and then the total. Both
    // must be changed together, or the points appear under the wrong name.
    static const char* labels[] = {"NvString.Planet.Sun",     "NvString.Planet.Moon",
                                   "NvString.Planet.Mars",    "NvString.Planet.Mercury",
                                   "NvString.Planet.Jupiter", "NvString.Planet.Venus",
                                   "NvString.Planet.Saturn",  "NvString.Common.Total"};
    const QList<QList<int>> points =
        input.ashtakaVarga ? input.ashtakaVarga->points.value_or(QList<QList<int>>()) : QList<QList<int>>();
    // Eight places in two rows of four: number 5 goes to column 1 of row 1. A list that is missing
    // still gets its chart, filled with zeros, so the grid has no holes.
    for (int i = 0; i < 8; ++i)
        drawAshtakaVargaChart(painter, tr(labels[i]), i < points.size() ? points[i] : QList<int>(),
                              M + (i % 4) * (u + 12 * s), t + (i / 4) * (u + 18 * s), u, s);
    // Starts under both rows of charts, whose step is the side plus 18 for the gap between them.
    if (input.ashtakaVargaRows)
        drawAshtakaVargaTable(painter, *input.ashtakaVargaRows, M, t + 2 * (u + 18 * s) + 0.2 * M, C,
                              H - 2 * M, s);
    drawFooter(painter, input, W, H, M, s);
}

void HoroscopePrintDocument::drawAshtakaVargaChart(QPainter& painter, const QString& label,
                                                   const QList<int>& values, double x, double y, double size,
                                                   double s) {
    drawTextWithShaping(painter, label, 1, makeFont(true, 7.5 * s), QColor::fromRgba(Palette::muted),
                        x + size / 2, y + 7.5 * s);
    const double g = y + 1.4 * 7.5 * s;
    // The label's height is taken off the side, so label and grid together are `size` high; a side
    // of 119.75 at s = 1 leaves a grid of 109.25. The grid stays square and keeps to the left
    // edge.
    const double q = size - 1.4 * 7.5 * s;
    drawBorderRect(painter, QColor::fromRgba(Palette::frame), x, g, x + q, g + q, 0.5 * s);
    // Three lines each way make sixteen cells. signCells uses the twelve on the border, and the
    // four in the middle stay empty.
    for (int i = 1; i < 4; ++i) {
        drawLine(painter, Palette::frame, 0.5 * s, x + i * q / 4, g, x + i * q / 4, g + q);
        drawLine(painter, Palette::frame, 0.5 * s, x, g + i * q / 4, x + q, g + i * q / 4);
    }
    const QFont font = makeFont(false, 8 * s);
    // The value is centred in its cell: an eighth of the grid beyond the cell's corner, with the
    // baseline lowered by 0.4 of the text size so that the digits sit in the middle. Sign 0 goes
    // to row 0, column 1; sign 11 to row 0, column 0.
    for (int sign = 0; sign < 12; ++sign)
        drawTextWithShaping(painter, QString::number(valueAt(values, sign)), 1, font,
                            QColor::fromRgba(Palette::ink), x + signCells[sign][1] * q / 4 + q / 8,
                            g + signCells[sign][0] * q / 4 + q / 8 + 0.4 * 8 * s);
}

void HoroscopePrintDocument::drawAshtakaVargaTable(QPainter& painter, const QList<AshtakaVargaPrintRow>& rows,
                                                   double x, double y, double width, double bottom,
                                                   double s) {
    const double f = 7.5 * s;
    const double r = 1.6 * f;
    const QFont headerFont = makeFont(true, f);
    const QFont cellFont = makeFont(false, f);
    const double first = 0.16 * width;
    // The twelve signs share the 76 % left between the name's 16 % and the total's 8 %. At a width
    // of 515 the columns are 82.4, then twelve of 32.6, then 41.2.
    const double sign = (width - 0.16 * width - 0.08 * width) / 12;
    const double total = 0.08 * width;
    // Cell i's x: the first column starts at its left, every other is centred.
    auto columnX = [&](int i) {
        // Index 0 is the name, 1 to 12 are the signs and 13 is the total. For the last two kinds
        // the result is the middle of the column, which has to agree with the alignment chosen in
        // drawRow.
        if (i == 0)
            return x + 2 * s;
        if (i <= 12)
            return x + first + (i - 1) * sign + sign / 2;
        return x + first + 12 * sign + total / 2;
    };
    auto drawRow = [&](const QStringList& texts, const QFont& font, QRgb colour, double top) {
        for (int i = 0; i < texts.size(); ++i)
            drawTextWithShaping(painter, texts[i], i == 0 ? 0 : 1, font, QColor::fromRgba(colour), columnX(i),
                                top + f + 1);
    };

    QStringList headers{tr("NvString.Main.Grid.Planet")};
    for (int sign = 1; sign <= 12; ++sign)
        headers << LocalizationService::getSignAbbreviation(sign);
    headers << tr("NvString.Common.Total");
    drawBandTable(
        painter, x, y, width, r, rows.size(), bottom, s,
        [&](double top) { drawRow(headers, headerFont, Palette::muted, top); },
        [&](qsizetype row, double top) {
            QStringList texts{rows[row].name};
            // The total is added up from the twelve values printed in the row, with a missing one
            // counted as 0, so the row adds up on paper.
            int sum = 0;
            for (int i = 0; i < 12; ++i) {
                const int value = valueAt(rows[row].p, i);
                sum += value;
                texts << QString::number(value);
            }
            texts << QString::number(sum);
            drawRow(texts, cellFont, Palette::ink, top);
        });
}

void HoroscopePrintDocument::drawHouseCuspsPage(QPainter& painter, const PrintDocumentInput& input, double W,
                                                double H, double M) {
    const double s = W / 595;
    const double C = W - 2 * M;
    double y = drawHeader(painter, input, W, M, s) + 0.3 * M;
    centredTitle(painter, input.pageTitle.value_or(tr("NvString.Tab.Cusps")), 11 * s, W, y);
    y += 1.8 * 11 * s;
    if (input.chartPictures && !input.chartPictures->isEmpty()) {
        // On A4 with M = 40 the width decides: 0.55 × 515 = 283.25 against 0.36 × 842 = 303.12.
        // The limit by height keeps room for the table on a lower page.
        const double c = std::min(0.55 * C, 0.36 * H);
        framedArt(painter, input.chartPictures->first(), (W - c) / 2, y, c, s);
        y += c + 12 * s;
    }
    if (input.houseCuspRows)
        drawHouseCuspsTable(painter, *input.houseCuspRows, true, M, y, C, H - 2 * M, s);
    drawFooter(painter, input, W, H, M, s);
}

void HoroscopePrintDocument::drawHouseCuspsTable(QPainter& painter, const QList<HouseCuspPrintRow>& rows,
                                                 bool withPlanets, double x, double y, double width,
                                                 double bottom, double s) {
    const double f = 8 * s;
    const double r = 1.7 * f;
    const QFont headerFont = makeFont(true, f);
    const QFont cellFont = makeFont(false, f);
    QStringList headers = keysText({"NvString.Main.Grid.House", "NvString.Print.DasaTable.Start",
                                    "NvString.Print.DasaTable.Middle", "NvString.Print.DasaTable.End"});
    // Together with the three lord columns added below, both sets fill the width: 0.73 + 3 × 0.09
    // and 0.64 + 3 × 0.12 each make 1. A change to one share has to be made good within the same
    // set.
    QList<double> fractions =
        withPlanets ? QList<double>{0.06, 0.15, 0.15, 0.15, 0.22} : QList<double>{0.07, 0.19, 0.19, 0.19};
    if (withPlanets)
        headers << tr("NvString.Main.Grid.Planet");
    headers << keysText(
        {"NvString.Kp.Col.StarLord", "NvString.Kp.Col.SubLord", "NvString.Kp.Col.SubSubLord"});
    const double lordFraction = withPlanets ? 0.09 : 0.12;
    fractions << lordFraction << lordFraction << lordFraction;

    // Walks the columns with a running left edge, since the header and the rows have the same
    // shares. The texts must come in the order of the headings, with the planets in fifth place
    // when they are shown.
    auto drawRow = [&](const QStringList& texts, const QFont& font, QRgb colour, double top) {
        double left = x;
        for (qsizetype i = 0; i < texts.size() && i < fractions.size(); ++i) {
            const double columnWidth = width * fractions[i];
            drawTextWithShaping(painter,
                                truncateText(texts[i], font, columnWidth - 4 * s).value_or(QString()), 0,
                                font, QColor::fromRgba(colour), left + 4 * s, top + f + 2 * s);
            left += columnWidth;
        }
    };
    drawBandTable(
        painter, x, y, width, r, rows.size(), bottom, s,
        [&](double top) { drawRow(headers, headerFont, Palette::muted, top); },
        [&](qsizetype row, double top) {
            const HouseCuspPrintRow& cusp = rows[row];
            QStringList texts{QString::number(cusp.house), cusp.start, cusp.middle, cusp.end};
            if (withPlanets)
                texts << cusp.planets;
            texts << cusp.starLord << cusp.subLord << cusp.subSubLord;
            drawRow(texts, cellFont, Palette::ink, top);
        });
}

HoroscopePrintDocument::SripatiPageLayout
HoroscopePrintDocument::drawSripatiPage(QPainter& painter, const PrintDocumentInput& input,
                                        const RenderChartBitmapFunc& rasiChart, double W, double H,
                                        double M) {
    const double s = W / 595;
    const double C = W - 2 * M;
    // Tables on this page stop 2.4 M above the edge, which leaves the space below for the sentence
    // and the rule of the foot.
    const double L = H - 2.4 * M;
    SripatiPageLayout layout;
    const QString title = tr("NvString.Tab.Sripati");
    double y = drawPageTitle(painter, title, W, drawHeader(painter, input, W, M, s) + 0.2 * M, s);
    // Half the width or a third of the height, whichever is less; for A4 with M = 40 that is
    // 257.5.
    const double c = std::min(0.5 * C, 0.33 * H);
    // A ready picture is preferred to the chart function. With neither, no place is kept and the
    // tables move up to the title.
    if (input.chartPictures && !input.chartPictures->isEmpty()) {
        drawArt(painter, input.chartPictures->first(), (W - c) / 2, y, (W + c) / 2, y + c);
        y += c + 0.4 * M;
    } else if (rasiChart) {
        drawChart(painter, rasiChart, title, M + (C - c) / 2, y, c, s);
        y += c + 0.4 * M;
    }
    const double headingSize = 9 * s;
    const QFont headingFont = makeFont(true, headingSize);
    if (input.sripatiBhavaRows && !input.sripatiBhavaRows->isEmpty()) {
        drawTextWithShaping(painter, tr("Horoscope.Sripati.BhavaSummary"), 0, headingFont,
                            QColor::fromRgba(Palette::navy), M, y + headingSize);
        y = drawSripatiBhavaTable(painter, *input.sripatiBhavaRows, M, y + 1.6 * headingSize, C, L, s);
        // Set only when the first table is drawn, so a layout without it keeps the default value.
        layout.bhavaEnd = y;
        y += 0.4 * M;
    }
    // The second table needs four heading heights, 36 units at s = 1, before it starts. Without
    // them its heading is left out too, so it does not stand alone at the foot, and grahaDrawn
    // stays at its default.
    if (input.sripatiGrahaRows && !input.sripatiGrahaRows->isEmpty() && y + 4 * headingSize < L) {
        drawTextWithShaping(painter, tr("Horoscope.Sripati.GrahaSummary"), 0, headingFont,
                            QColor::fromRgba(Palette::navy), M, y + headingSize);
        drawSripatiGrahaTable(painter, *input.sripatiGrahaRows, M, y + 1.6 * headingSize, C, L, s);
        layout.grahaDrawn = true;
    }
    drawFooter(painter, input, W, H, M, s);
    return layout;
}

namespace {

// The five divisional headings print as they stand.
const QStringList divisionalHeads{QStringLiteral("D-2"), QStringLiteral("D-3"), QStringLiteral("D-9"),
                                  QStringLiteral("D-12"), QStringLiteral("D-30")};

// Adds a cell for each divisional heading even when the list of lords is missing or short. Fewer
// cells would pull the columns that follow to the left, under the wrong headings.
void appendLords(QList<std::optional<QString>>& cells, const std::optional<QList<QString>>& lords) {
    for (qsizetype k = 0; k < divisionalHeads.size(); ++k)
        cells << lordAt(lords, k);
}

} // namespace

double HoroscopePrintDocument::drawSripatiBhavaTable(QPainter& painter, const QList<SripatiBhavaRowDto>& rows,
                                                     double x, double y, double width, double bottom,
                                                     double s) {
    // Three headings, five divisions and two lords make ten columns, matching the ten shares
    // below, which add up to 1. The cells of a row are put together in the same order.
    const QStringList headers =
        QStringList{QStringLiteral("#"), tr("NvString.Table.Sign"), tr("NvString.ChartInfo.Sputa")} +
        divisionalHeads + keysText({"NvString.Sripati.CuspLord", "NvString.Sripati.MidPointLord"});
    QList<QList<std::optional<QString>>> cells;
    for (const SripatiBhavaRowDto& row : rows) {
        QList<std::optional<QString>> line{QString::number(row.house), orEmpty(row.rasi), orEmpty(row.sputa)};
        appendLords(line, row.divisionalLords);
        line << orEmpty(row.cuspNakLord) << orEmpty(row.midNakLord);
        cells << line;
    }
    return drawSimpleTable(painter, headers, {0.05, 0.11, 0.15, 0.08, 0.08, 0.08, 0.08, 0.08, 0.145, 0.145},
                           cells, x, y, width, bottom, s);
}

double HoroscopePrintDocument::drawSripatiGrahaTable(QPainter& painter, const QList<SripatiGrahaRowDto>& rows,
                                                     double x, double y, double width, double bottom,
                                                     double s) {
    // Five headings and the five divisions make ten columns here as well, again with ten shares
    // that add up to 1. The divisions come last, so appendLords closes the row.
    const QStringList headers =
        keysText({"NvString.Main.Grid.Planet", "NvString.Table.Sign", "NvString.ChartInfo.Sputa",
                  "NvString.Main.Grid.Nakshatra", "NvString.Main.Grid.Pada"}) +
        divisionalHeads;
    QList<QList<std::optional<QString>>> cells;
    for (const SripatiGrahaRowDto& row : rows) {
        QList<std::optional<QString>> line{orEmpty(row.planet), orEmpty(row.rasi), orEmpty(row.sputa),
                                           orEmpty(row.nakshatra), QString::number(row.pada)};
        appendLords(line, row.divisionalLords);
        cells << line;
    }
    return drawSimpleTable(painter, headers, {0.10, 0.11, 0.15, 0.17, 0.07, 0.08, 0.08, 0.08, 0.08, 0.08},
                           cells, x, y, width, bottom, s);
}

void HoroscopePrintDocument::drawGrahaDetailPage(QPainter& painter, const PrintDocumentInput& input, double W,
                                                 double H, double M) {
    const double s = W / 595;
    const double C = W - 2 * M;
    double y = drawHeader(painter, input, W, M, s);
    centredTitle(painter, orEmpty(input.pageTitle), 12 * s, W, y);
    y += 1.8 * 12 * s;
    const QList<PrintArt> pictures = input.chartPictures.value_or(QList<PrintArt>());
    if (!pictures.isEmpty()) {
        // The pictures share one line, with 8 units between neighbours: three on a width of 515
        // are (515 − 16) / 3 = 166.33 each, while a single one takes the full width and pushes the
        // grid down accordingly.
        const double n = pictures.size();
        const double p = (C - 8 * s * (n - 1)) / n;
        for (qsizetype i = 0; i < pictures.size(); ++i)
            framedArt(painter, pictures[i], M + i * (p + 8 * s), y, p, s);
        y += p + 10 * s;
    }
    drawPlanetGrid(painter, input, M, y, C, H - 2.5 * M, s);
    drawFooter(painter, input, W, H, M, s);
}

QList<QRectF> HoroscopePrintDocument::drawVargaPage(QPainter& painter, const PrintDocumentInput& input,
                                                    double W, double H, double M) {
    const double s = W / 595;
    const double C = W - 2 * M;
    const double y = drawHeader(painter, input, W, M, s);
    centredTitle(painter, orEmpty(input.pageTitle), 12 * s, W, y);
    const double t = y + 1.6 * 12 * s;
    // Three columns with two gaps of 8 across the page, and four rows over the height that is
    // left.
    const double w = (C - 2 * 8 * s) / 3;
    const double h = (H - 2.4 * M - t) / 4;
    // The side has to fit the column and also the row less its caption. On A4 with M = 40 and t =
    // 120 a row is 156.5 high, so the side is 144.5 and not the column's 166.33.
    const double p = std::min(w, h - 1.5 * 8 * s);
    const QList<PrintArt> pictures = input.chartPictures.value_or(QList<PrintArt>());
    const QList<QString> captions = input.chartCaptions.value_or(QList<QString>());
    const QFont captionFont = makeFont(true, 8 * s);
    QList<QRectF> squares;
    // The page has twelve places, filled row by row; further pictures are not drawn. The squares
    // returned are those of the pictures without their captions.
    for (qsizetype i = 0; i < std::min<qsizetype>(pictures.size(), 12); ++i) {
        const double r = t + (i / 3) * h;
        // A square narrower than its column is centred in it, and the caption is centred on the
        // square.
        const double x = M + (i % 3) * (w + 8 * s) + (w - p) / 2;
        drawTextWithShaping(painter, i < captions.size() ? captions[i] : QString(), 1, captionFont,
                            QColor::fromRgba(Palette::navy), x + p / 2, r + 8 * s);
        framedArt(painter, pictures[i], x, r + 1.4 * 8 * s, p, s);
        squares << QRectF(x, r + 1.4 * 8 * s, p, p);
    }
    drawFooter(painter, input, W, H, M, s);
    return squares;
}

void HoroscopePrintDocument::drawChartPage(QPainter& painter, const PrintDocumentInput& input, double W,
                                           double H, double M) {
    const double s = W / 595;
    const double C = W - 2 * M;
    double y = drawHeader(painter, input, W, M, s);
    centredTitle(painter, orEmpty(input.pageTitle), 14 * s, W, y);
    y += 2 * 14 * s;
    if (input.chartPictures && !input.chartPictures->isEmpty()) {
        // The square is as wide as the page's content, so its height is C as well, and the line
        // with the person's details follows 16 units below it.
        framedArt(painter, input.chartPictures->first(), M, y, C, s);
        y += C + 16 * s;
    }
    QStringList parts;
    for (const auto* part : {&input.name, &input.birthDate, &input.birthTime, &input.place})
        if (!isBlank(*part))
            parts << **part;
    drawTextWithShaping(painter, parts.join(QStringLiteral("   ")), 1, makeFont(false, 10 * s),
                        QColor::fromRgba(Palette::muted), W / 2, y + 10 * s);
    drawFooter(painter, input, W, H, M, s);
}

HoroscopePrintDocument::DasaBlocksLayout
HoroscopePrintDocument::drawDasaBlocksPage(QPainter& painter, const PrintDocumentInput& input, double W,
                                           double H, double M) {
    const double s = W / 595;
    const double y = drawHeader(painter, input, W, M, s);
    // The page's blocks may run down to H − 2.2 M; the title sits as the booklet's does.
    const DasaBlocksLayout layout =
        drawDasaBlocks(painter, orEmpty(input.dasaTitle), input.dasaBlocks.value_or(QList<DasaPrintBlock>()),
                       input.dasaColumns, M, y, W - 2 * M, H - 2.2 * M, s, 1.8);
    drawFooter(painter, input, W, H, M, s);
    return layout;
}

HoroscopePrintDocument::DasaBlocksLayout
HoroscopePrintDocument::drawDasaBlocks(QPainter& painter, const QString& title,
                                       const QList<DasaPrintBlock>& blocks, int columns, double x, double y,
                                       double width, double bottom, double s, double titleStep) {
    drawTextWithShaping(painter, title, 0, makeFont(true, 12 * s), QColor::fromRgba(Palette::navy), x,
                        y + 12 * s);
    DasaBlocksLayout layout;
    // The blocks start a multiple of the title's size below y. This value is set before the test
    // for no blocks, so an empty list gives a layout whose bottom equals its top.
    layout.top = y + titleStep * 12 * s;
    layout.bottom = layout.top;
    if (blocks.isEmpty())
        return layout;
    // A column count below 2 means one column, which also keeps zero out of the divisions below.
    const int k = columns < 2 ? 1 : columns;
    const int n = static_cast<int>(blocks.size());
    // Rounded up: nine blocks in three columns take 3 rows, ten take 4.
    layout.blockRows = (n + k - 1) / k;
    qsizetype most = 0;
    for (const DasaPrintBlock& block : blocks)
        most = std::max(most, block.lines ? block.lines->size() : 0);
    // Height of a block in lines: the longest one plus 0.8 of a line as a gap. Shorter blocks take
    // the same height, so the rows line up, and blocks without lines still give a value above zero
    // to divide by.
    const double u = most + 0.8;
    // The line height that makes the rows fill the space, but at most 11. Three rows of nine lines
    // need 3 × 9.8 = 29.4 line heights; in 300 units that gives 10.2, in 600 it would give 20.4
    // and is held at 11.
    const double z = std::min((bottom - layout.top) / (layout.blockRows * u), 11 * s);
    layout.lineHeight = z;
    const double w = width / k;
    const QFont bold = makeFont(true, 0.72 * z);
    const QFont regular = makeFont(false, 0.72 * z);
    for (int i = 0; i < n; ++i) {
        // Filled from left to right and then downwards: with three columns block 4 stands in the
        // second column of the second row.
        const double b = x + (i % k) * w;
        const double v = layout.top + (i / k) * z * u;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor::fromRgba(Palette::frame), 0.5 * s));
        // The rule stops 6 units before the next column, so the rules of neighbouring blocks stay
        // apart.
        painter.drawLine(QPointF(b, v), QPointF(b + w - 6 * s, v));
        painter.restore();
        const QList<DasaPrintLine> lines = blocks[i].lines.value_or(QList<DasaPrintLine>());
        for (qsizetype j = 0; j < lines.size(); ++j) {
            // Text is 0.72 of the line height, with its baseline 0.22 above the line's lower edge,
            // which leaves room for descenders.
            const double baseline = v + (j + 1) * z - 0.22 * z;
            // In the first column the first line is bold and dark and the rest are plain and
            // muted, so the start of a block can be found at a glance.
            drawTextWithShaping(painter, orEmpty(lines[j].maha), 0, j == 0 ? bold : regular,
                                QColor::fromRgba(j == 0 ? Palette::ink : Palette::muted), b + 2 * s,
                                baseline);
            drawTextWithShaping(painter, orEmpty(lines[j].sub), 0, regular, QColor::fromRgba(Palette::ink),
                                b + 0.3 * w, baseline);
            drawTextWithShaping(painter, LocalizedDateFormatter::formatShortDate(lines[j].start), 0, regular,
                                QColor::fromRgba(Palette::ink), b + 0.6 * w, baseline);
        }
    }
    // Counts full rows even if the last one holds shorter blocks, so it is a bound for what
    // follows and not the lowest text.
    layout.bottom = layout.top + layout.blockRows * z * u;
    return layout;
}

// --- the chakra pages ---

QColor HoroscopePrintDocument::parseHexColour(const QString& text) {
    // Narrower than QColor, which also reads colour names and short forms; anything but six or
    // eight digits after the # is turned down with an exception.
    static const QRegularExpression hex(QStringLiteral("^#(?:[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    if (!hex.match(text).hasMatch())
        throw std::runtime_error("Invalid hexadecimal color string.");
    // Eight digits are alpha first, as QColor reads them.
    return QColor(text);
}

QRectF HoroscopePrintDocument::drawSarvatobhadraReport(QPainter& painter, const PrintDocumentInput& input,
                                                       double W, double H, double M) {
    const double s = W / 595;
    const double t =
        drawPageTitle(painter, input.pageTitle.value_or(tr("NvString.Charts.ViewMode.Sarvatobhadra")), W,
                      drawHeader(painter, input, W, M, s) + 0.2 * M, s);
    // The board is a square limited by the width and by the height left under the title, less 3 M
    // for the foot. On A4 with M = 40 the width decides, with 515.
    const double G = std::min(W - 2 * M, H - 3 * M - t);
    const double q = G / 9;
    const double a = (W - G) / 2;
    for (const SarvatobhadraCellDto& cell :
         input.sarvatobhadraCells.value_or(QList<SarvatobhadraCellDto>())) {
        // Cells carry their own column and row, counted from 0, and may come in any order. A board
        // of 515 has squares of 57.2, so column 8 begins 457.8 to the right of the board's edge.
        const QRectF square(a + cell.column * q, t + cell.row * q, q, q);
        // Read before the painter's state is saved, so a colour that is turned down leaves no
        // unmatched save behind. The exception ends the drawing of the page.
        const QColor background = parseHexColour(cell.background);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillRect(square, background);
        painter.setPen(QPen(QColor::fromRgba(0xFF000000), 0.5 * s));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(square);
        const QPointF centre = square.center();
        if (!cell.caption.isEmpty()) {
            // The size in the cell is meant for a square of 64 units and is scaled to the real
            // one: 16 becomes 14.3 in a square of 57.2. Captions still wider than 90 % of the
            // square are shrunk further.
            const QFont font = fitFont(cell.caption, cell.fontSize * q / 64, 0.9 * q);
            drawTextWithShaping(painter, cell.caption, 1, font, Qt::black, centre.x(),
                                centre.y() + 0.3 * font.pointSizeF());
        }
        if (!cell.planets.isEmpty()) {
            // Synthetic bold: the regular outlines, filled and stroked a little wider.
            const QFont font = fontFor(fitFont(cell.planets, 0.2 * q, 0.92 * q), cell.planets);
            // Text added to a path does not pass through drawTextWithShaping, so the marks, the
            // font and the centring have to be seen to here.
            const QString text = printSafe(cell.planets, font);
            QPainterPath path;
            path.addText(0, 0, font, text);
            const double width = measureText(text, font);
            // Centred across the square, with the baseline a tenth of its side above the lower
            // edge, clear of the caption in the middle.
            path.translate(centre.x() - width / 2, square.bottom() - 0.1 * q);
            const QColor red(0xC6, 0x28, 0x28);
            // Half of the pen's width falls outside the outline, so a stroke of 1/24 of the size
            // thickens a letter by 1/48 on each side.
            painter.setPen(QPen(red, font.pointSizeF() / 24, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(red);
            painter.drawPath(path);
        }
        painter.restore();
    }
    drawFooter(painter, input, W, H, M, s);
    return {a, t, G, G};
}

QRectF HoroscopePrintDocument::drawSudarshanaReport(QPainter& painter, const PrintDocumentInput& input,
                                                    const RenderChartBitmapFunc& rasiChart, double W,
                                                    double H, double M) {
    const double s = W / 595;
    const double t = drawPageTitle(painter, input.pageTitle.value_or(tr("NvString.Book.Sudarshana")), W,
                                   drawHeader(painter, input, W, M, s) + 0.2 * M, s);
    const double G = std::min(W - 2 * M, H - 3 * M - t);
    const QRectF square((W - G) / 2, t, G, G);
    // A ready picture is preferred; otherwise the chart function is asked for a square of whole
    // page units. If neither gives anything, the place stays blank, without a placeholder frame,
    // and the square returned is the same.
    if (input.chartPictures && !input.chartPictures->isEmpty()) {
        drawArt(painter, input.chartPictures->first(), square.left(), square.top(), square.right(),
                square.bottom());
    } else if (rasiChart && G >= 1) {
        const std::optional<QImage> bitmap = rasiChart(static_cast<int>(G), static_cast<int>(G));
        if (bitmap && !bitmap->isNull()) {
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawImage(square, *bitmap);
            painter.restore();
        }
    }
    drawFooter(painter, input, W, H, M, s);
    return square;
}

// --- the booklet ---

namespace {

// Half pages are drawn in A4 portrait units with these fixed measures.
constexpr double bookLeft = 44;
// 44 + 507 = 551 leaves the same 44 on the right of a page 595 wide. The other measures follow:
// 297.5 is the middle of that page and 798 lies 44 above its lower edge at 842.
constexpr double bookWidth = 507;
constexpr double bookCentre = 297.5;
constexpr double bookBottom = 798;
// Shrinks a page 595 wide to 421, half of the sheet's 842. Its height of 842 becomes 595.8, about
// the height of the sheet.
constexpr double halfScale = 421.0 / 595.0;

// Unlike centredTitle this returns the y below the title, 25.2 further down, ready for the next
// part.
double bookTitle(QPainter& painter, const QString& text, double y) {
    HoroscopePrintDocument::drawTextWithShaping(painter, text, 1, HoroscopePrintDocument::makeFont(true, 14),
                                                QColor::fromRgba(HoroscopePrintDocument::Palette::navy),
                                                bookCentre, y + 14);
    return y + 1.8 * 14;
}

void centred(QPainter& painter, const QString& text, bool bold, double size, QRgb colour, double baseline) {
    HoroscopePrintDocument::drawTextWithShaping(painter, text, 1,
                                                HoroscopePrintDocument::makeFont(bold, size),
                                                QColor::fromRgba(colour), bookCentre, baseline);
}

// A picture without a caption is still drawn, just with no text beside it.
QString captionAt(const QList<QString>& captions, qsizetype index) {
    return index < captions.size() ? captions[index] : QString();
}

} // namespace

void HoroscopePrintDocument::drawBookSheet(QPainter& painter, int kind, const PrintDocumentInput& input) {
    for (const double x : {0.0, 421.0}) {
        painter.save();
        // Moved before the scaling, in sheet units. After it the same 421 would be shrunk to
        // 297.9, and the right half would overlap the left.
        if (x != 0)
            painter.translate(x, 0);
        painter.scale(halfScale, halfScale);
        if (x == 0)
            drawBookLeftHalf(painter, kind, input);
        else
            drawBookRightHalf(painter, kind, input);
        painter.restore();
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The line between the halves, drawn last and in sheet units, from 8 below the top to 8 above
    // the bottom. Qt counts a dash pattern in pen widths, so the lengths are converted with the
    // pen's 0.5; a change of the width has to be made in both places.
    QPen pen(QColor::fromRgba(Palette::frame), 0.5, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern(dashInUnits({4, 4}, 0.5));
    painter.setPen(pen);
    painter.drawLine(QPointF(421, 8), QPointF(421, 587));
    painter.restore();
}

HoroscopePrintDocument::BookHalfLayout
HoroscopePrintDocument::drawBookLeftHalf(QPainter& painter, int kind, const PrintDocumentInput& input) {
    // Without a book an empty one stands in, so the branches need no test of their own. Kinds 1,
    // 2, 3 and 5 have their own content, and any other number falls to the last branch, here and
    // in the right half alike.
    const BookPrintContent book = input.book.value_or(BookPrintContent());
    BookHalfLayout layout;
    switch (kind) {
    case 1: {
        // With both systems present the first is held above 488.36, which leaves the rest down to
        // 798 for the second. A single one may use the whole height.
        const bool both = !book.vimsottariBlocks.isEmpty() && !book.yoginiBlocks.isEmpty();
        double y = 44;
        if (!book.vimsottariBlocks.isEmpty()) {
            y = drawDasaBlocks(painter, book.vimsottariTitle, book.vimsottariBlocks, 3, bookLeft, 44,
                               bookWidth, both ? 488.36 : bookBottom, 1)
                    .bottom;
            layout.vimsottariEnd = y;
            y += 14;
        }
        if (!book.yoginiBlocks.isEmpty()) {
            // The second set starts 14 below the real end of the first, not at its limit, so short
            // blocks leave no hole. If the first is missing it starts at the top.
            layout.yoginiTop = y;
            y = drawDasaBlocks(painter, book.yoginiTitle, book.yoginiBlocks, 3, bookLeft, y, bookWidth,
                               bookBottom, 1)
                    .bottom;
        }
        layout.end = y;
        break;
    }
    case 2:
        // The same routine as on the page, 1.4 times larger, as the list has this half to itself.
        layout.end = drawBirthDetails(painter, input, bookLeft, 44, bookWidth, 1.4);
        break;
    case 3: {
        // The caption's 14.4 leaves 174.1 of the row's 188.5, so the column's 163.66667 decides.
        // Three columns at a step of 171.66667 fill the width exactly: 2 × 171.66667 + 163.66667 =
        // 507. Four rows of 188.5 reach from 44 to 798.
        const double e = std::min(188.5 - 1.6 * 9, 163.66667);
        const QFont captionFont = makeFont(true, 9);
        for (qsizetype i = 0; i < std::min<qsizetype>(book.vargaPictures.size(), 12); ++i) {
            const double left = 44 + (i % 3) * 171.66667 + (163.66667 - e) / 2;
            const double top = 44 + (i / 3) * 188.5;
            framedArt(painter, book.vargaPictures[i], left, top, e, 1);
            drawTextWithShaping(painter, captionAt(book.vargaCaptions, i), 1, captionFont,
                                QColor::fromRgba(Palette::navy), left + e / 2, top + e + 1.3 * 9);
            // Overwritten by each picture, so in the end it is the caption's baseline of the last
            // one drawn.
            layout.end = top + e + 1.3 * 9;
        }
        break;
    }
    case 5: {
        const double y = bookTitle(painter, book.sripatiTitle, 44);
        // The chart is a square of 507, the full width between the borders. Without it the half
        // ends at the title.
        if (book.sripatiChart)
            drawArt(painter, *book.sripatiChart, 44, y, 551, y + 507);
        layout.end = y + (book.sripatiChart ? 507 : 0);
        break;
    }
    default: {
        double y = bookTitle(painter, book.bhavaTitle, 44);
        if (book.bhavaChart) {
            // A square of 447 set 30 in from both borders; the step of 461 adds a gap of 14 before
            // the table.
            drawArt(painter, *book.bhavaChart, 74, y, 521, y + 447);
            drawBorderRect(painter, QColor::fromRgba(Palette::frame), 74, y, 521, y + 447, 0.7);
            y += 461;
        }
        drawHouseCuspsTable(painter, book.houseCuspRows, false, bookLeft, y, bookWidth, bookBottom, 1);
        // This is the top of the table and not its end, as drawHouseCuspsTable does not report
        // where it stopped.
        layout.end = y;
        break;
    }
    }
    return layout;
}

HoroscopePrintDocument::BookHalfLayout
HoroscopePrintDocument::drawBookRightHalf(QPainter& painter, int kind, const PrintDocumentInput& input) {
    const BookPrintContent book = input.book.value_or(BookPrintContent());
    BookHalfLayout layout;
    switch (kind) {
    case 1: {
        centred(painter, book.coverTitle, true, 34, Palette::ink, 150);
        centred(painter, book.coverSubTitle, false, 20, Palette::muted, 200);
        centred(painter, orEmpty(input.name), true, 18, Palette::ink, 380);
        QStringList when;
        // Date and time are joined only from the parts that have text, so one of them alone stands
        // centred without extra blanks.
        for (const auto* part : {&input.birthDate, &input.birthTime})
            if (!isBlank(*part))
                when << **part;
        centred(painter, when.join(QStringLiteral("   ")), false, 11, Palette::muted, 410);
        centred(painter, orEmpty(input.place), false, 11, Palette::muted, 430);
        const qsizetype n = book.addressLines.size();
        for (qsizetype i = 0; i < n; ++i) {
            // Counted up from the lower border, so the block grows upwards: three lines stand at
            // 750, 766 and 782. The last line is 16 above the border whatever their number.
            const double baseline = bookBottom - 16.0 * n + 16.0 * i;
            centred(painter, book.addressLines[i], false, 11, Palette::muted, baseline);
            layout.addressBaselines << baseline;
        }
        break;
    }
    case 2:
        // Wider than the other parts, with borders of 22 in place of 44, because the grid has many
        // columns and is drawn 1.15 times larger. The rows stop at 754.
        layout.end = drawPlanetGrid(painter, input, 22, 44, 551, 754, 1.15);
        break;
    case 3: {
        double y = 44;
        for (const auto* line : {&input.title, &input.subTitle})
            if (!isBlank(*line)) {
                // Each heading present takes 18, so a missing one lets the charts move up.
                centred(painter, **line, true, 12, Palette::ink, y + 12);
                y += 18;
            }
        y += 6;
        // One row of charts: 14.4 for the caption, 248.5 for the square and a gap of 10. Across, 2
        // × 248.5 and the gap of 10 make 507.
        const double cell = 1.6 * 9 + 248.5 + 10;
        const QFont captionFont = makeFont(true, 9);
        for (qsizetype i = 0; i < std::min<qsizetype>(book.chartPictures.size(), 4); ++i) {
            const double left = 44 + (i % 2) * 258.5;
            const double top = y + (i / 2) * cell;
            drawTextWithShaping(painter, captionAt(book.chartCaptions, i), 1, captionFont,
                                QColor::fromRgba(Palette::navy), left + 124.25, top + 9);
            framedArt(painter, book.chartPictures[i], left, top + 1.4 * 9, 248.5, 1);
        }
        // Set below two rows of charts even if fewer are drawn, so the text does not move with
        // their number. With both headings present this is 86 + 545.8 = 631.8.
        double line = y + 2 * cell;
        const qsizetype length = book.narrative.size();
        // Longer texts are set smaller to fit the space that is left: up to 650 characters at 11,
        // up to 800 at 10, and beyond that at 9.
        const double size = length > 800 ? 9 : length > 650 ? 10 : 11;
        layout.narrativeSize = size;
        const QFont font = makeFont(false, size);
        for (const QString& text : wrapText(book.narrative, font, bookWidth)) {
            // A line is drawn only if it ends by 780, which keeps clear of the closing text at
            // 798. What does not fit is left out.
            if (line + 1.45 * size > 780)
                break;
            drawTextWithShaping(painter, text, 0, font, QColor::fromRgba(Palette::ink), bookLeft,
                                line + size);
            line += 1.45 * size;
        }
        layout.end = line;
        if (!isBlank(input.footerText))
            centred(painter, *input.footerText, true, 12, Palette::ink, bookBottom);
        break;
    }
    case 5: {
        double y = bookTitle(painter, book.sripatiTitle, 44);
        // The 18 added to the table's end is the gap to the second table, which starts at the top
        // of the content when this one is missing.
        if (input.sripatiBhavaRows)
            y = drawSripatiBhavaTable(painter, *input.sripatiBhavaRows, bookLeft, y, bookWidth, bookBottom,
                                      1) +
                18;
        if (input.sripatiGrahaRows)
            y = drawSripatiGrahaTable(painter, *input.sripatiGrahaRows, bookLeft, y, bookWidth, bookBottom,
                                      1);
        layout.end = y;
        break;
    }
    default: {
        double y = bookTitle(painter, book.sudarshanaTitle, 44);
        if (book.sudarshanaChart) {
            // A square of 427, centred with 40 on either side between the borders, and a gap of 10
            // before the next title.
            drawArt(painter, *book.sudarshanaChart, 84, y, 511, y + 427);
            y += 437;
        }
        y = bookTitle(painter, book.bhinnaAshtakaTitle, y);
        layout.end = y;
        if (input.ashtakaVarga && input.ashtakaVarga->points) {
            const QList<QList<int>>& points = *input.ashtakaVarga->points;
            // Here a list that is missing leaves no chart of zeros, unlike on the page of its own.
            // Eight at most, in rows of four: three steps of 128.75 and a side of 120.75 make the
            // full 507.
            for (qsizetype i = 0; i < std::min<qsizetype>(points.size(), 8); ++i) {
                const double top = y + (i / 4) * 128.75;
                drawAshtakaVargaChart(painter, captionAt(book.bhinnaAshtakaLabels, i), points[i],
                                      44 + (i % 4) * 128.75, top, 120.75, 1);
                layout.end = top + 120.75;
            }
        }
        break;
    }
    }
    return layout;
}

} // namespace nv
