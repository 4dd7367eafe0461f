/*
 * Draws the marriage summary as a single page and turns it into PDF bytes or a file. Export
 * renders through renderPdf(), which sets up a page measured in points and calls
 * drawMarriageReport(); that method works with any painter whose units match. Positions are fixed
 * distances from the top left corner, and only the column width follows the page width. Without a
 * kuta result each of the three entry points returns early: nothing is drawn, the bytes are empty
 * and no file is written.
 */
#include "Views/Marriage/MarriagePrintDocument.h"

#include "Core/Text/NumberFormat.h"
#include "Services/Files/AtomicFile.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>

namespace nv::ui {

namespace {

// A4 in points, matching the page that renderPdf() sets up.
constexpr double pageWidth = 595;
constexpr double pageHeight = 842;
constexpr double rowHeight = 16.5;

const QColor ink(0, 0, 0);
const QColor muted(0x50, 0x50, 0x50);
const QColor rule(0xB4, 0xB4, 0xB4);
const QColor box(0xEE, 0xF2, 0xF8);

// The page's faces; the two named first are absent here, so Sinhala falls to the bundled faces, which Qt
// shapes as it should.
QFont pageFont(double size, bool bold, const QPainter& painter) {
    QFont font;
    font.setFamilies({QStringLiteral("Sinhala Sangam MN"), QStringLiteral("Nirmala UI"), AppFonts::sinhalaFamily,
                      AppFonts::sinhalaInterfaceFamily});
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    // Sizes are in page units, whatever the resolution of the surface.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 72;
    // Cancels the device's own scaling of points: size 14 at 96 dpi becomes 10.5 points, which is
    // again 14 units. At 72 dpi the size stays as it is.
    font.setPointSizeF(size * 72.0 / dpi);
    return font;
}

struct PageFonts {
    QFont title, heading, name, summary, small;
};

// y is the text's baseline, not its top.
void drawText(QPainter& painter, const QFont& font, const QColor& color, double x, double y, const QString& text) {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QPointF(x, y), text);
}

void drawRightAligned(QPainter& painter, const QFont& font, const QColor& color, double right, double y,
                      const QString& text) {
    // Measured against the painter's device, because widths taken at another resolution would miss
    // the right edge.
    const double width = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
    drawText(painter, font, color, right - width, y, text);
}

// Leaves its own pen and an empty brush on the painter, so whatever is drawn next has to set its
// own.
void outline(QPainter& painter, const QRectF& rect) {
    painter.setPen(QPen(rule, 0.7));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}

// Draws one framed table row: name at the left, both partners' values from 45 percent of the
// width, the result against the right edge. Primary rows get a filled dot and the bold face,
// others an indented hollow dot.
void drawKutaRow(QPainter& painter, const KutaMatchItemDto& item, const PageFonts& fonts, double x, double y,
                 double width, double height) {
    outline(painter, QRectF(x, y, width, height));
    const double baseline = y + 11.5;
    const QString name = item.displayName.value_or(QString());
    if (item.isPrimaryRow)
        drawText(painter, fonts.name, ink, x + 4, baseline, QStringLiteral("● ") + name);
    else
        drawText(painter, fonts.small, ink, x + 4, baseline, QStringLiteral("  ○ ") + name);
    drawText(painter, fonts.small, muted, x + 0.45 * width, baseline,
             item.girlDisplay.value_or(QString()) + QStringLiteral(" / ") + item.boyDisplay.value_or(QString()));
    QString result = item.resultText.value_or(QString());
    // Points appear only where a maximum exists: value 5 of 7 adds " [5/7]", and a maximum of 0
    // adds nothing.
    if (item.maxAshtakutaValue > 0)
        result += QStringLiteral(" [%1/%2]").arg(item.value).arg(item.maxAshtakutaValue);
    drawRightAligned(painter, fonts.small, ink, x + width - 4, baseline, result);
}

// One decimal in the current locale's format; a missing score prints as zero.
QString percentage(const std::optional<KutaSummaryScoreDto>& score) {
    return NumberFormat::format(score ? double(score->percentage) : 0.0, u"F1", LocalizationService::currentLocale());
}

// A missing score reads as zeros: the server always sends all six, and a gap must not hide the rest.
KutaSummaryScoreDto scoreOf(const std::optional<KutaSummaryScoreDto>& score) {
    return score.value_or(KutaSummaryScoreDto{});
}

QString counts(const std::optional<KutaSummaryScoreDto>& score) {
    const KutaSummaryScoreDto s = scoreOf(score);
    return LocalizationService::format(QStringLiteral("NvString.Marriage.Print.Counts"), s.good, s.neutral,
                                       s.bad, percentage(score));
}

// Only an absent text becomes a dash; an empty one stays empty.
QString orDash(const std::optional<QString>& text) {
    return text ? *text : QStringLiteral("-");
}

QStringList totalLines(const MarriageWorkspaceViewModel& viewModel) {
    // Needs a kuta result, which drawMarriageReport() checks before calling. A missing summary
    // counts as one without scores, so the four lines are still printed.
    const KutaSummaryReportDto summary = viewModel.kutaResult()->summary.value_or(KutaSummaryReportDto{});
    const auto& kuja = viewModel.kujaDoshaResult();
    const auto& visha = viewModel.vishaKanyaResult();
    const auto line = [](const char* key, const auto&... arguments) {
        return LocalizationService::format(QString::fromLatin1(key), arguments...);
    };
    return {
        line("NvString.Marriage.Print.Visi", counts(summary.sl20), counts(summary.in20)),
        line("NvString.Marriage.Print.Dasa", counts(summary.sl10), counts(summary.in10)),
        line("NvString.Marriage.Print.Ashtakuta", scoreOf(summary.sl8).value, percentage(summary.sl8),
             scoreOf(summary.in8).value, percentage(summary.in8)),
        line("NvString.Marriage.Print.Doshas", orDash(kuja ? kuja->compatibilityText : std::nullopt),
             orDash(visha ? visha->fromLagnaStatusText : std::nullopt),
             orDash(visha ? visha->fromMoonStatusText : std::nullopt)),
    };
}

} // namespace

void MarriagePrintDocument::drawMarriageReport(QPainter& painter, const MarriageWorkspaceViewModel& viewModel,
                                               double width, double /*height*/) {
    if (!viewModel.kutaResult())
        return;
    // Paired with the restore at the end, so the caller's painter gets its pen, font and hints
    // back. The early return above comes before it and leaves the painter untouched.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const PageFonts fonts{pageFont(14, true, painter), pageFont(10.5, true, painter),
                          pageFont(8.5, true, painter), pageFont(8.2, false, painter),
                          pageFont(7.2, false, painter)};
    // Two margins of 32 and a gap of 12 come off the width. For 595 each column is 259.5 wide, and
    // the right one runs from 303.5 to 563, which is 595 - 32.
    const double column = (width - 64 - 12) / 2;
    const double left = 32;
    const double right = 32 + column + 12;

    drawText(painter, fonts.title, ink, 32, 44, LocalizationService::getString(QStringLiteral("NvString.Module.Marriage")));
    const auto personBox = [&](double x, const char* key, const QString& name, const QString& summary) {
        const QRectF rect(x, 54, column, 92 - 54);
        // Fill first, then frame, so that the fill does not cover the inner half of the line.
        painter.fillRect(rect, box);
        outline(painter, rect);
        drawText(painter, fonts.name, ink, x + 6, 68,
                 LocalizationService::getString(QLatin1String(key)) + QStringLiteral(": ") + name);
        drawText(painter, fonts.summary, muted, x + 6, 82, summary);
    };
    personBox(left, "NvString.Marriage.Girl", viewModel.girlName(), viewModel.girlBirthSummary());
    personBox(right, "NvString.Marriage.Boy", viewModel.boyName(), viewModel.boyBirthSummary());

    drawText(painter, fonts.heading, ink, 32, 112,
             LocalizationService::getString(QStringLiteral("NvString.Marriage.Print.Heading")));
    double y = 118;
    for (const QString& line : totalLines(viewModel)) {
        // Only the first line still finds y at 118 and steps by 10; the rest step by 14. The four
        // baselines are 128, 142, 156 and 170, which clears the table's start at 182.
        y += y == 118 ? 10 : 14;
        drawText(painter, fonts.summary, ink, 36, y, line);
    }

    const QList<std::optional<KutaMatchItemDto>> items =
        viewModel.kutaResult()->orderedItems.value_or(QList<std::optional<KutaMatchItemDto>>{});
    const qsizetype count = items.size();
    // Rounds up so that the left column takes the odd item: 7 items put indexes 0 to 3 at the left
    // and 4 to 6 at the right. The list reads down the left column first, then down the right.
    const qsizetype half = (count + 1) / 2;
    y = 182;
    const auto row = [&](qsizetype index, double x) {
        // An empty entry is drawn as a blank row, so the others keep their places. y is captured
        // by reference, which puts both columns on the same line until the loop moves it on.
        drawKutaRow(painter, items.at(index).value_or(KutaMatchItemDto{}), fonts, x, y, column, rowHeight);
    };
    for (qsizetype i = 0; i < half; ++i) {
        row(i, left);
        if (half + i < count)
            row(half + i, right);
        y += rowHeight;
    }
    painter.restore();
}

QByteArray MarriagePrintDocument::renderPdf(const MarriageWorkspaceViewModel& viewModel) {
    if (!viewModel.kutaResult())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys painter and writer before the bytes are returned, so the PDF is
        // complete by then.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one painter unit is one point, so the page constants apply unscaled.
        // With zero margins the origin is the corner of the sheet.
        writer.setResolution(72);
        writer.setCreator(QString());
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                         QPageLayout::Point));
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("Cannot draw the summary page.");
        drawMarriageReport(painter, viewModel, pageWidth, pageHeight);
        painter.end();
    }
    return bytes;
}

void MarriagePrintDocument::exportToPdf(const QString& path, const MarriageWorkspaceViewModel& viewModel) {
    if (!viewModel.kutaResult())
        return;
    // The page is rendered in memory before the path is touched, so a drawing error is thrown
    // without writing anything. A failed write is thrown too, with the writer's message.
    const QByteArray bytes = renderPdf(viewModel);
    AtomicFile::Options options;
    options.createFolder = false;
    if (const auto error = AtomicFile::writeBytes(path, bytes, options))
        throw std::runtime_error(error->toStdString());
}

} // namespace nv::ui
