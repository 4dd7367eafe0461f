#include "Services/Printing/HoroscopePrintDocument.h"

#include "Core/Text/DateFormat.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"

#include <QDate>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace nv {

namespace {

// Every surface the pages draw on is 72 units an inch, so a font's point size is its size in page units.
constexpr int unitsPerMeter = 2835; // 72 dpi, as QImage keeps whole dots per metre
const QString ellipsis = QStringLiteral("\u2026");
const QString productName = QStringLiteral("Nerivale Cloud");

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

double roundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double rest = value - floor;
    if (rest > 0.5)
        return floor + 1;
    if (rest < 0.5)
        return floor;
    return std::fmod(floor, 2) == 0 ? floor : floor + 1;
}

void fillRect(QPainter& painter, QRgb colour, double left, double top, double right, double bottom) {
    painter.fillRect(QRectF(left, top, right - left, bottom - top), QColor::fromRgba(colour));
}

void drawLine(QPainter& painter, QRgb colour, double width, double x1, double y1, double x2, double y2) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgba(colour), width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    painter.restore();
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
    ensureTypefaces();
    const double renderScale = std::clamp(scale, minRenderScale, maxRenderScale);
    QList<QImage> pages;
    for (const PageDrawer& drawer : pageSet(input, rasiChart, navamsaChart))
        pages.append(renderPage(drawer, renderScale));
    return pages;
}

void HoroscopePrintDocument::exportToPdf(const QString& path, const PrintDocumentInput& input,
                                         const RenderChartBitmapFunc& rasiChart,
                                         const RenderChartBitmapFunc& navamsaChart) {
    ensureTypefaces();
    exportPages(path, pageSet(input, rasiChart, navamsaChart));
}

QList<HoroscopePrintDocument::PageDrawer>
HoroscopePrintDocument::pageSet(const PrintDocumentInput& input, const RenderChartBitmapFunc& rasiChart,
                                const RenderChartBitmapFunc& navamsaChart) {
    switch (input.documentType) {
    case PrintDocumentType::AshtakaVarga:
    case PrintDocumentType::HouseCusps:
    case PrintDocumentType::Kp:
    case PrintDocumentType::Sripati:
    case PrintDocumentType::Sarvatobhadra:
    case PrintDocumentType::Sudarshana:
    case PrintDocumentType::VimsottariDasa:
    case PrintDocumentType::YoginiDasa:
    case PrintDocumentType::GrahaDetail:
    case PrintDocumentType::Varga:
    case PrintDocumentType::Book:
    case PrintDocumentType::ChartPage:
        // These kinds have pages of their own that this program cannot draw yet; drawing the horoscope
        // pages in their place would hand the user a document they did not ask for.
        throw std::runtime_error("This document kind cannot be printed yet.");
    default:
        break;
    }
    QList<PageDrawer> pages;
    pages.append([&input, rasiChart, navamsaChart](QPainter& painter, double W, double H, double M) {
        drawPage1(painter, input, rasiChart, navamsaChart, W, H, M);
    });
    if (input.planetRows && !input.planetRows->isEmpty())
        pages.append([&input](QPainter& painter, double W, double H, double M) {
            drawPage2(painter, input, W, H, M);
        });
    return pages;
}

QSize HoroscopePrintDocument::previewRasterSize(double renderScale) {
    return {static_cast<int>(roundHalfToEven(renderScale * logicalPageWidth)),
            static_cast<int>(roundHalfToEven(renderScale * logicalPageHeight))};
}

QImage HoroscopePrintDocument::renderPage(const PageDrawer& drawer, double renderScale) {
    const double width = roundHalfToEven(renderScale * logicalPageWidth);
    const double height = roundHalfToEven(renderScale * logicalPageHeight);
    QImage page;
    if (width > 0 && height > 0 && width * height * 4 < double(std::numeric_limits<qsizetype>::max()) &&
        width <= std::numeric_limits<int>::max() && height <= std::numeric_limits<int>::max())
        page = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32_Premultiplied);
    if (page.isNull())
        throw std::runtime_error("Unable to allocate pixels for the bitmap.");
    page.setDotsPerMeterX(unitsPerMeter);
    page.setDotsPerMeterY(unitsPerMeter);
    page.fill(0xFFFFFFFF);
    QPainter painter(&page);
    if (renderScale != 1)
        painter.scale(renderScale, renderScale);
    drawer(painter, logicalPageWidth, logicalPageHeight, previewMargin);
    painter.end();
    return page;
}

void HoroscopePrintDocument::exportPages(const QString& path, const QList<PageDrawer>& pages) {
    // The chosen file is replaced only by a whole document: a failure halfway leaves the old file as it was
    // and removes the temporary one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()).toStdString());
    try {
        QPdfWriter writer(&file);
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error(QStringLiteral("Cannot write %1.").arg(path).toStdString());
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (i > 0 && !writer.newPage())
                throw std::runtime_error(QStringLiteral("Cannot write %1.").arg(path).toStdString());
            pages[i](painter, pdfPageWidth, pdfPageHeight, pdfMargin);
        }
        if (!painter.end())
            throw std::runtime_error(QStringLiteral("Cannot write %1.").arg(path).toStdString());
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        throw std::runtime_error(
            QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()).toStdString());
}

// --- fonts and text ---

void HoroscopePrintDocument::ensureTypefaces() {
    static std::once_flag once;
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
        for (const QString& family : chain)
            if (has(family)) {
                regular = family;
                break;
            }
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

QFont HoroscopePrintDocument::getTypeface(const QString& text) {
    if (AppFonts::hasSinhala(text))
        return fontFor(makeFont(false, 12), text);
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
}

QFont HoroscopePrintDocument::makeFont(bool bold, double size) {
    QFont font(bold ? boldFamily() : regularFamily());
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setStretch(QFont::Unstretched);
    font.setPointSizeF(size > 0 ? size : 0.01);
    font.setKerning(true);
    return font;
}

QFont HoroscopePrintDocument::fitFont(const QString& text, double size, double maxWidth) {
    QFont font = getTypeface(text);
    font.setPointSizeF(size > 0 ? size : 0.01);
    const double width = measureText(text, font);
    if (width > maxWidth && width > 0 && maxWidth > 0)
        font.setPointSizeF(size * maxWidth / width);
    return font;
}

QFont HoroscopePrintDocument::fontFor(const QFont& font, const QString& text) {
    if (!AppFonts::hasSinhala(text))
        return font;
    // The print face's Sinhala letters are a quarter shorter than its Latin x-height; the program's one rule
    // for Sinhala beside Latin picks the face (and drops letter spacing) for any text with a Sinhala letter.
    QFont sinhala(font);
    sinhala.setFamilies(AppFonts::families({font.family()}));
    return AppFonts::forText(sinhala, text);
}

double HoroscopePrintDocument::measureText(const QString& text, const QFont& font) {
    if (text.isEmpty())
        return 0;
    return QFontMetricsF(fontFor(font, text), &measuringDevice()).horizontalAdvance(text);
}

bool HoroscopePrintDocument::hasDegreeGlyphs(const QFont& font) {
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return false;
    const QString key = raw.familyName() + QLatin1Char('/') + raw.styleName() + QLatin1Char('/') +
                        QString::number(raw.weight());
    static std::mutex mutex;
    static QHash<QString, bool> cache;
    const std::lock_guard lock(mutex);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    const bool has = raw.supportsCharacter(QChar(0x00B0)) && raw.supportsCharacter(QChar(0x2032)) &&
                     raw.supportsCharacter(QChar(0x2033));
    cache.insert(key, has);
    return has;
}

QString HoroscopePrintDocument::printSafe(const QString& text, const QFont& font) {
    static const QString marks = QStringLiteral("\u00B0\u2032\u2033");
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return marks.contains(c); }))
        return text;
    if (hasDegreeGlyphs(fontFor(font, text)))
        return text;
    static const QRegularExpression degree(QStringLiteral("\u00B0\\s*"));
    static const QRegularExpression primeBeforeDigit(QStringLiteral("\u2032\\s*(?=\\d)"));
    QString out = text;
    out.replace(degree, QStringLiteral(":"));
    out.replace(primeBeforeDigit, QStringLiteral(":"));
    out.remove(QChar(0x2032));
    out.remove(QChar(0x2033));
    return out;
}

void HoroscopePrintDocument::drawTextWithShaping(QPainter& painter, const QString& text, int align,
                                                 const QFont& font, QColor colour, double x, double y) {
    if (text.isEmpty())
        return;
    const QString safe = printSafe(text, font);
    if (safe.isEmpty())
        return;
    double left = x;
    if (align == 1)
        left = x - measureText(safe, font) / 2;
    else if (align == 2)
        left = x - measureText(safe, font);
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(fontFor(font, safe));
    painter.setPen(colour);
    painter.drawText(QPointF(left, y), safe);
    painter.restore();
}

QStringList HoroscopePrintDocument::wrapText(const std::optional<QString>& text, const QFont& font,
                                             double maxWidth) {
    QString all = orEmpty(text);
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines;
    for (const QString& paragraph : all.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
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

QString HoroscopePrintDocument::fit(const QString& text, const QFont& font, double maxWidth) {
    if (maxWidth <= 0 || text.isEmpty() || measureText(text, font) <= maxWidth)
        return text;
    for (qsizetype length = text.size() - 1; length >= 1; --length) {
        QString prefix = text.left(length);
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
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(left, top, right - left, bottom - top));
    painter.restore();
}

void HoroscopePrintDocument::drawArt(QPainter& painter, const QPicture* picture, double left, double top,
                                     double right, double bottom) {
    if (!picture)
        return;
    const QRect bounds = picture->boundingRect();
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return;
    // Qt plays a picture scaled by the device's resolution over the one it was recorded at; the bounds are
    // what must land on the rectangle, so that factor is taken out again.
    double sx = 1;
    double sy = 1;
    if (const QPaintDevice* device = painter.device();
        device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0) {
        sx = double(picture->logicalDpiX()) / device->logicalDpiX();
        sy = double(picture->logicalDpiY()) / device->logicalDpiY();
    }
    painter.save();
    painter.translate(left, top);
    painter.scale(sx * (right - left) / bounds.width(), sy * (bottom - top) / bounds.height());
    painter.translate(-bounds.left(), -bounds.top());
    painter.drawPicture(0, 0, *picture);
    painter.restore();
}

QPicture HoroscopePrintDocument::artFromBitmap(const QImage& bitmap, double scale) {
    QPicture picture;
    const QRectF bounds(0, 0, bitmap.width() / scale, bitmap.height() / scale);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(bounds, bitmap);
    painter.end();
    picture.setBoundingRect(bounds.toAlignedRect());
    return picture;
}

double HoroscopePrintDocument::drawHeader(QPainter& painter, const PrintDocumentInput& input, double W,
                                          double M, double s) {
    double y = 0.8 * M;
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
    if (name.trimmed().isEmpty() || name == QLatin1String("N/A"))
        name.clear();
    QStringList details;
    for (const auto* part : {&input.birthDate, &input.birthTime, &input.place})
        if (!isBlank(*part))
            details << **part;
    const QString detailText = details.join(QStringLiteral("  \u00B7  "));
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
    const double r = H - M - 18 * s;
    if (!isBlank(input.footerSentence)) {
        const QFont font = makeFont(false, 8.5 * s);
        const QStringList lines = wrapText(input.footerSentence, font, W - 2 * M);
        const double step = 1.35 * 8.5 * s;
        double baseline = r - 4 * s - step * (lines.size() - 1);
        for (const QString& line : lines) {
            drawTextWithShaping(painter, line, 0, font, QColor::fromRgba(Palette::ink), M, baseline);
            baseline += step;
        }
    }
    drawLine(painter, Palette::rule, 0.5 * s, M, r, W - M, r);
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
    return y + 1.8 * 12 * s;
}

double HoroscopePrintDocument::drawSimpleTable(QPainter& painter, const QStringList& headers,
                                               const QList<double>& fractions,
                                               const QList<QList<std::optional<QString>>>& rows, double x,
                                               double y, double width, double bottom, double s) {
    const double f = 7.5 * s;
    const double rowHeight = 1.55 * f;
    const QFont headerFont = makeFont(true, f);
    const QFont cellFont = makeFont(false, f);
    QList<double> lefts;
    double left = x;
    for (double fraction : fractions) {
        lefts << left;
        left += width * fraction;
    }

    fillRect(painter, Palette::headerFill, x, y, x + width, y + rowHeight);
    for (qsizetype i = 0; i < std::min(headers.size(), fractions.size()); ++i)
        drawTextWithShaping(painter, headers[i], 0, headerFont, QColor::fromRgba(Palette::muted),
                            lefts[i] + 3 * s, y + f + 1);
    drawBorderRect(painter, QColor::fromRgba(Palette::frame), x, y, x + width, y + rowHeight, 0.7 * s);
    y += rowHeight;

    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (y + rowHeight > bottom)
            break;
        if (r % 2 == 1)
            fillRect(painter, Palette::zebraFill, x, y, x + width, y + rowHeight);
        const auto& cells = rows[r];
        for (qsizetype i = 0; i < std::min(cells.size(), fractions.size()); ++i) {
            if (!cells[i])
                continue;
            const QString text = fit(printSafe(*cells[i], cellFont), cellFont, width * fractions[i] - 4 * s);
            drawTextWithShaping(painter, text, 0, cellFont, QColor::fromRgba(Palette::ink), lefts[i] + 3 * s,
                                y + f + 1);
        }
        y += rowHeight;
    }
    drawLine(painter, Palette::rule, 0.5 * s, x, y, x + width, y);
    return y;
}

// --- the horoscope pages ---

HoroscopePrintDocument::Page1Layout
HoroscopePrintDocument::drawPage1(QPainter& painter, const PrintDocumentInput& input,
                                  const RenderChartBitmapFunc& rasiChart,
                                  const RenderChartBitmapFunc& navamsaChart, double W, double H, double M) {
    const double s = W / 595;
    const double C = W - 2 * M;
    const double h = C / 2 - 0.2 * M;
    const double g = 0.3 * M;
    Page1Layout layout;

    const double y0 = drawHeader(painter, input, W, M, s) + g;
    const double b = drawBirthDetails(painter, input, M, y0, h, s);
    layout.birthColumn = QRectF(M, y0, h, b - y0);

    const double x = M + h + 0.4 * M;
    const double c = std::min(h, 0.3 * H);
    drawChart(painter, rasiChart, tr("NvString.Print.Chart.Rashi"), x, y0, c, s);
    layout.rasiSlot = QRectF(x, y0, c, c);

    double y = std::max(b, y0 + c) + g;
    const double n = 0.82 * c;
    if (y + n < H - 4 * M) {
        const double nx = x + (c - n) / 2;
        drawChart(painter, navamsaChart, tr("NvString.Print.Chart.Navamsa"), nx, y, n, s);
        layout.navamsaSlot = QRectF(nx, y, n, n);
        y += n + g;
    }
    layout.dasaTop = y;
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
    const double section = f + 2;
    const QFont sectionFont = makeFont(true, section);
    const QFont labelFont = makeFont(false, f);
    const QFont valueFont = makeFont(true, f);
    auto row = [&](const QString& label, const QString& value) {
        drawTextWithShaping(painter, label, 0, labelFont, QColor::fromRgba(Palette::muted), x, y + f);
        drawTextWithShaping(painter, value, 0, valueFont, QColor::fromRgba(Palette::ink), x + 0.44 * width,
                            y + f);
        y += r;
    };

    drawTextWithShaping(painter, tr("NvString.Print.Section.BirthDetails"), 0, sectionFont,
                        QColor::fromRgba(Palette::navy), x, y + section);
    y += 1.6 * section;
    if (input.birthRows && !input.birthRows->isEmpty()) {
        for (const PrintDetailRow& detail : *input.birthRows)
            row(orEmpty(detail.label), orEmpty(detail.value));
    } else {
        row(tr("NvString.Field.Name"), orEmpty(input.name));
        row(tr("NvString.Print.Field.BirthDate"), orEmpty(input.birthDate));
        row(tr("NvString.Print.Field.BirthTime"), orEmpty(input.birthTime));
        row(tr("NvString.Field.Place"), orEmpty(input.place));
    }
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
    const double top = y + 1.4 * titleSize;
    const QRectF rect(x, top, size, size - 1.4 * titleSize);
    std::optional<QImage> bitmap;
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
    drawBorderRect(painter, QColor::fromRgba(Palette::placeholderFrame), rect.left(), rect.top(),
                   rect.right(), rect.bottom(), 0.5 * s);
    drawTextWithShaping(painter, QStringLiteral("(chart)"), 1, makeFont(false, titleSize),
                        QColor::fromRgba(Palette::faint), x + size / 2, rect.center().y());
}

double HoroscopePrintDocument::drawDasaTable(QPainter& painter, const PrintDocumentInput& input, double x,
                                             double y, double width, double bottom, double s) {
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
    if (bottom < y + 3 * r)
        return y;
    const double lefts[] = {x, x + 0.32 * width, x + 0.66 * width};
    const QFont headerFont = makeFont(true, d);
    const QFont cellFont = makeFont(false, d);
    fillRect(painter, Palette::headerFill, x, y, x + width, y + r);
    const QString headers[] = {tr("NvString.Print.DasaTable.Period"), tr("NvString.Main.Dasa.Start"),
                               tr("NvString.Print.DasaTable.End")};
    for (int i = 0; i < 3; ++i)
        drawTextWithShaping(painter, headers[i], 0, headerFont, QColor::fromRgba(Palette::muted),
                            lefts[i] + 3 * s, y + d + 1);
    drawBorderRect(painter, QColor::fromRgba(Palette::frame), x, y, x + width, y + r, 0.7 * s);
    y += r;

    int index = 0;
    for (const DasaPeriodDto& period : *input.dasaPeriods) {
        if (y + r > bottom)
            break;
        if (index % 2 == 1)
            fillRect(painter, Palette::zebraFill, x, y, x + width, y + r);
        const QString cells[] = {orEmpty(period.name), formatDate(period.startDate),
                                 formatDate(period.endDate)};
        for (int i = 0; i < 3; ++i)
            drawTextWithShaping(painter, cells[i], 0, cellFont, QColor::fromRgba(Palette::ink),
                                lefts[i] + 3 * s, y + d + 1);
        y += r;
        ++index;
    }
    drawLine(painter, Palette::rule, 0.5 * s, x, y, x + width, y);
    return y;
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
    fillRect(painter, Palette::headerFill, x, y, x + width, y + r);
    for (const Placed& column : placed)
        drawTextWithShaping(
            painter,
            truncateText(tr(column.column->key), headerFont, column.width - 4 * s).value_or(QString()), 0,
            headerFont, QColor::fromRgba(Palette::muted), column.left + 2 * s, y + f + 1);
    drawBorderRect(painter, QColor::fromRgba(Palette::frame), x, y, x + width, y + r, 0.7 * s);
    y += r;

    // Rows stop above the footer as well as at the grid's own stop line, so none is drawn over the footer or
    // past the page's edge.
    const double stop = std::min(y + limit - 3 * r, limit);
    int index = 0;
    for (const TathKalaGridRowDto& row : *input.planetRows) {
        if (y + r > stop)
            break;
        if (index % 2 == 1)
            fillRect(painter, Palette::zebraFill, x, y, x + width, y + r);
        for (const Placed& column : placed)
            drawTextWithShaping(painter,
                                truncateText(row.*(column.column->member), cellFont, column.width - 4 * s)
                                    .value_or(QString()),
                                0, cellFont, QColor::fromRgba(Palette::ink), column.left + 2 * s, y + f + 1);
        y += r;
        ++index;
    }
    drawLine(painter, Palette::rule, 0.5 * s, x, y, x + width, y);
    return y;
}

} // namespace nv
