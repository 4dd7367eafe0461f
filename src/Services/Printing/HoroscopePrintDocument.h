#pragma once

#include "Models/Printing/PrintDocumentInput.h"
#include "Models/Printing/RenderChartBitmapFunc.h"
#include <QPageLayout>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPicture>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPainter;

namespace nv {

/// Draws every printed page of a print document, from a PrintDocumentInput alone, on any painter: the
/// preview's rasters and the PDF file come from the same page drawers, which place everything from the page
/// width, height and margin they are handed and scale every size by s = page width / 595.
///
/// Both entry points are meant for worker threads and touch no widget; two may run at once. Fonts are sized
/// in page units on every device (the rasters and the PDF are 72 units an inch), and print colours are the
/// fixed palette below, never a theme's.
class HoroscopePrintDocument {
public:
    /// One page: draws on a page of the given width, height and margin.
    using PageDrawer = std::function<void(QPainter& painter, double width, double height, double margin)>;

    static constexpr double logicalPageWidth = 1240;
    static constexpr double logicalPageHeight = 1754;
    static constexpr double previewMargin = 60;
    static constexpr double pdfPageWidth = 595;
    static constexpr double pdfPageHeight = 842;
    static constexpr double pdfMargin = 40;
    static constexpr double minRenderScale = 0.25;
    static constexpr double maxRenderScale = 4;
    static constexpr double logicalSheetWidth = 1754;
    static constexpr double logicalSheetHeight = 1240;
    static constexpr double pdfSheetWidth = 842;
    static constexpr double pdfSheetHeight = 595;

    /// The print palette.
    struct Palette {
        static constexpr QRgb ink = 0xFF0F172A;
        static constexpr QRgb muted = 0xFF475569;
        static constexpr QRgb navy = 0xFF1E3A8A;
        static constexpr QRgb indigo = 0xFF4F46E5;
        static constexpr QRgb faint = 0xFF94A3B8;
        static constexpr QRgb frame = 0xFFCBD5E1;
        static constexpr QRgb rule = 0xFFE2E8F0;
        static constexpr QRgb headerFill = 0xFFF1F5F9;
        static constexpr QRgb zebraFill = 0xFFF8FAFC;
        static constexpr QRgb placeholderFrame = 0xFFC8C8DC;
    };

    // --- entry points ---

    /// The preview rasters of the document, in page order: the logical 1240 × 1754 page drawn at `scale`
    /// (clamped to 0.25 … 4). Throws std::runtime_error when a raster cannot be made or a page fails.
    [[nodiscard]] static QList<QImage> renderPreviewPages(const PrintDocumentInput& input,
                                                          const RenderChartBitmapFunc& rasiChart,
                                                          const RenderChartBitmapFunc& navamsaChart,
                                                          double scale);
    /// Writes the document as an A4 portrait PDF at `path`. The file is replaced only by a complete
    /// document: on any failure the file that was there stays as it was. Throws std::runtime_error.
    static void exportToPdf(const QString& path, const PrintDocumentInput& input,
                            const RenderChartBitmapFunc& rasiChart,
                            const RenderChartBitmapFunc& navamsaChart);

    /// The pages `input` draws: its kind's page set. The drawers read `input`, which must outlive them.
    /// Throws std::runtime_error for a kind whose pages this drawer cannot draw yet.
    [[nodiscard]] static QList<PageDrawer> pageSet(const PrintDocumentInput& input,
                                                   const RenderChartBitmapFunc& rasiChart,
                                                   const RenderChartBitmapFunc& navamsaChart);
    /// `drawer` on a white raster of the logical size drawn at `renderScale`, in `bands` horizontal bands
    /// drawn side by side (0: as many as the raster's size is worth); the pixels do not depend on `bands`.
    [[nodiscard]] static QImage renderRaster(const PageDrawer& drawer, double renderScale, double logicalWidth,
                                             double logicalHeight, double margin, int bands = 0);
    /// One preview raster of `drawer` at `renderScale` as given.
    [[nodiscard]] static QImage renderPage(const PageDrawer& drawer, double renderScale);
    /// The PDF of `pages`, one A4 portrait page each, replacing `path` only on success.
    static void exportPages(const QString& path, const QList<PageDrawer>& pages);
    /// The PDF of booklet sheets, one A4 landscape page each (drawn on 842 × 595), replacing `path` only on
    /// success.
    static void exportSheets(const QString& path, const QList<PageDrawer>& sheets);
    /// The preview raster's size at a render scale: each side rounded half to even.
    [[nodiscard]] static QSize previewRasterSize(double renderScale);

    // --- fonts and text ---

    /// Registers the print faces once; later calls return at once. Safe against concurrent first calls.
    static void ensureTypefaces();
    [[nodiscard]] static const QString& regularFamily();
    [[nodiscard]] static const QString& boldFamily();
    /// The print face for text with a Sinhala letter, else the platform's default face (no size set).
    [[nodiscard]] static QFont getTypeface(const QString& text);
    /// A print font of `size` page units.
    [[nodiscard]] static QFont makeFont(bool bold, double size);
    /// A font of getTypeface(text) at `size`, shrunk in proportion when the text is wider than `maxWidth`.
    [[nodiscard]] static QFont fitFont(const QString& text, double size, double maxWidth);
    /// The font that draws `text`: Sinhala takes the face and size of the program's Sinhala rule.
    [[nodiscard]] static QFont fontFor(const QFont& font, const QString& text);
    /// The shaped width of `text` in page units.
    [[nodiscard]] static double measureText(const QString& text, const QFont& font);

    /// Whether the faces `font` draws with have °, ′ and ″ between them; asked once per face and mark.
    [[nodiscard]] static bool hasDegreeGlyphs(const QFont& font);
    /// `text` with each degree mark that no face of the font has written as a colon or left out:
    /// 12° 34′ 56″ → 12:34:56 when none has any.
    [[nodiscard]] static QString printSafe(const QString& text, const QFont& font);
    /// Draws `text` at baseline y: align 0 starts at x, 1 centres on x, 2 ends at x.
    static void drawTextWithShaping(QPainter& painter, const QString& text, int align, const QFont& font,
                                    QColor colour, double x, double y);
    /// The lines of `text` within `maxWidth`: every paragraph gives at least one line; a word wider than
    /// the width stands alone, unbroken.
    [[nodiscard]] static QStringList wrapText(const std::optional<QString>& text, const QFont& font,
                                              double maxWidth);
    /// `text` cut to `maxWidth` with "…"; "…" alone when no prefix fits.
    [[nodiscard]] static std::optional<QString> truncateText(const std::optional<QString>& text,
                                                             const QFont& font, double maxWidth);
    /// As truncateText, but a width of 0 or less keeps the text, a prefix loses its trailing space, and
    /// nothing is printed when no prefix fits.
    [[nodiscard]] static QString fit(const QString& text, const QFont& font, double maxWidth);

    // --- shapes, pictures and page furniture ---

    static void drawBorderRect(QPainter& painter, QColor colour, double left, double top, double right,
                               double bottom, double width);
    /// Draws `art` with its bounds scaled onto the rectangle on each axis; a bitmap is drawn smoothly.
    static void drawArt(QPainter& painter, const PrintArt& art, double left, double top, double right,
                        double bottom);
    /// Art of bounds (0, 0, width / scale, height / scale) that draws the bitmap smoothly over them.
    [[nodiscard]] static PrintArt artFromBitmap(const QImage& bitmap, double scale);
    /// Returns the top of the page body.
    static double drawHeader(QPainter& painter, const PrintDocumentInput& input, double W, double M,
                             double s);
    static void drawFooter(QPainter& painter, const PrintDocumentInput& input, double W, double H, double M,
                           double s);
    /// Returns the y below the title.
    static double drawPageTitle(QPainter& painter, const QString& text, double W, double y, double s);
    /// Returns the y under the last row drawn; rows that pass `bottom` are left out.
    static double drawSimpleTable(QPainter& painter, const QStringList& headers,
                                  const QList<double>& fractions,
                                  const QList<QList<std::optional<QString>>>& rows, double x, double y,
                                  double width, double bottom, double s);

    // --- the horoscope pages ---

    /// Where page 1 put its blocks.
    struct Page1Layout {
        QRectF birthColumn;
        QRectF rasiSlot;
        std::optional<QRectF> navamsaSlot;
        double dasaTop = 0;
    };

    static Page1Layout drawPage1(QPainter& painter, const PrintDocumentInput& input,
                                 const RenderChartBitmapFunc& rasiChart,
                                 const RenderChartBitmapFunc& navamsaChart, double W, double H, double M);
    static void drawPage2(QPainter& painter, const PrintDocumentInput& input, double W, double H, double M);
    /// Returns the y below the block.
    static double drawBirthDetails(QPainter& painter, const PrintDocumentInput& input, double x, double y,
                                   double width, double s);
    static void drawChart(QPainter& painter, const RenderChartBitmapFunc& chart, const QString& title,
                          double x, double y, double size, double s);
    /// Returns the y under the table (under the title alone when the table has no room).
    static double drawDasaTable(QPainter& painter, const PrintDocumentInput& input, double x, double y,
                                double width, double bottom, double s);
    /// Returns the y under the grid.
    static double drawPlanetGrid(QPainter& painter, const PrintDocumentInput& input, double x, double y,
                                 double width, double limit, double s);

    // --- the KP page ---

    /// Where the KP page put its information lines and tables.
    struct KpPageLayout {
        double infoSize = 0;
        double infoStep = 0;
        double tablesTop = 0;
        /// The y after each table drawn, in order (cusps, planets, significators); a table left out adds
        /// none.
        QList<double> tableEnds;
    };
    static KpPageLayout drawKpPage(QPainter& painter, const PrintDocumentInput& input, double W, double H,
                                   double M);
    /// Returns the y where the next block may start; nothing is drawn when fewer than three rows fit.
    static double drawKpTable(QPainter& painter, const QString& title, const QStringList& headers,
                              const QList<double>& fractions, const QList<QStringList>& rows, double x,
                              double y, double width, double bottom, double s);

    // --- the table pages ---

    static void drawAshtakaVargaPage(QPainter& painter, const PrintDocumentInput& input, double W, double H,
                                     double M);
    /// The South Indian square of twelve sign values, Aries first; missing values print as 0.
    static void drawAshtakaVargaChart(QPainter& painter, const QString& label, const QList<int>& values,
                                      double x, double y, double size, double s);
    static void drawAshtakaVargaTable(QPainter& painter, const QList<AshtakaVargaPrintRow>& rows, double x,
                                      double y, double width, double bottom, double s);
    static void drawHouseCuspsPage(QPainter& painter, const PrintDocumentInput& input, double W, double H,
                                   double M);
    static void drawHouseCuspsTable(QPainter& painter, const QList<HouseCuspPrintRow>& rows, bool withPlanets,
                                    double x, double y, double width, double bottom, double s);
    /// Where the Sripati page's bhava table ended, and whether the graha summary was drawn.
    struct SripatiPageLayout {
        std::optional<double> bhavaEnd;
        bool grahaDrawn = false;
    };
    static SripatiPageLayout drawSripatiPage(QPainter& painter, const PrintDocumentInput& input,
                                             const RenderChartBitmapFunc& rasiChart, double W, double H,
                                             double M);
    static double drawSripatiBhavaTable(QPainter& painter, const QList<SripatiBhavaRowDto>& rows, double x,
                                        double y, double width, double bottom, double s);
    static double drawSripatiGrahaTable(QPainter& painter, const QList<SripatiGrahaRowDto>& rows, double x,
                                        double y, double width, double bottom, double s);
    static void drawGrahaDetailPage(QPainter& painter, const PrintDocumentInput& input, double W, double H,
                                    double M);
    /// Returns the squares the pictures were drawn into.
    static QList<QRectF> drawVargaPage(QPainter& painter, const PrintDocumentInput& input, double W, double H,
                                       double M);
    static void drawChartPage(QPainter& painter, const PrintDocumentInput& input, double W, double H,
                              double M);
    /// How a run of dasa blocks was laid out.
    struct DasaBlocksLayout {
        int blockRows = 0;
        double lineHeight = 0;
        double top = 0;
        double bottom = 0;
    };
    static DasaBlocksLayout drawDasaBlocksPage(QPainter& painter, const PrintDocumentInput& input, double W,
                                               double H, double M);
    /// The title and the blocks; `bottom` is the y under the blocks (under the title when there are none).
    static DasaBlocksLayout drawDasaBlocks(QPainter& painter, const QString& title,
                                           const QList<DasaPrintBlock>& blocks, int columns, double x,
                                           double y, double width, double bottom, double s,
                                           double titleStep = 1.7);

    // --- the chakra pages ---

    /// "#RRGGBB" or "#AARRGGBB"; throws std::runtime_error "Invalid hexadecimal color string." otherwise.
    [[nodiscard]] static QColor parseHexColour(const QString& text);
    /// Returns the grid's square.
    static QRectF drawSarvatobhadraReport(QPainter& painter, const PrintDocumentInput& input, double W,
                                          double H, double M);
    /// Returns the chakra's square.
    static QRectF drawSudarshanaReport(QPainter& painter, const PrintDocumentInput& input,
                                       const RenderChartBitmapFunc& rasiChart, double W, double H, double M);

    // --- the booklet ---

    /// The booklet's sheets as preview rasters of the logical 1754 × 1240 sheet drawn at `scale` (clamped
    /// to 0.25 … 4); none without a booklet.
    [[nodiscard]] static QList<QImage> renderBookSheets(const PrintDocumentInput& input, double scale);
    /// One drawer per entry of the booklet's sheet list, drawing on a sheet of the given width.
    [[nodiscard]] static QList<PageDrawer> bookSheetSet(const PrintDocumentInput& input);
    /// Draws one landscape sheet in 842 × 595 units: two half pages and the fold line.
    static void drawBookSheet(QPainter& painter, int kind, const PrintDocumentInput& input);
    /// Where the booklet's blocks ended up, in half-page units.
    struct BookHalfLayout {
        std::optional<double> vimsottariEnd;
        std::optional<double> yoginiTop;
        QList<double> addressBaselines;
        double narrativeSize = 0;
        double end = 0;
    };
    static BookHalfLayout drawBookLeftHalf(QPainter& painter, int kind, const PrintDocumentInput& input);
    static BookHalfLayout drawBookRightHalf(QPainter& painter, int kind, const PrintDocumentInput& input);
};

} // namespace nv
