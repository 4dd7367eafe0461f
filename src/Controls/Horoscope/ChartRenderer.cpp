/*
 * Translates a chart model into the drawing description that RasiChartPainter takes, then hands it
 * over in one call. Colour texts are parsed and absent texts replaced on the way. Painting comes
 * last, so a colour that fails to parse throws before anything is drawn.
 */
#include "Controls/Horoscope/ChartRenderer.h"

#include "Controls/Horoscope/RasiChartPainter.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"

#include <stdexcept>

namespace nv::ui {

namespace {
QColor parseColor(const QString& text) {
    const QColor colour = QColor::fromString(text.trimmed());
    if (!colour.isValid())
        throw std::invalid_argument("The chart colour \"" + text.toStdString() + "\" is not a colour.");
    return colour;
}

bool blank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}
} // namespace

ChartRenderer::ChartRenderer()
    : m_family(AppFonts::uiFamily) {
    AppFonts::registerBundled();
}

void ChartRenderer::render(QPainter& painter, const ChartRenderingModel& model, const QRectF& bounds) const {
    // Empty bounds return before any colour is parsed, so even a bad colour does not throw here.
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return;
    RasiChartDrawing d;
    d.mode = RasiChartDrawing::Mode::Picture;
    // A style number out of range takes the nearest end: -1 becomes 0 and 7 becomes 3.
    d.style = static_cast<NatalChartStyle>(std::clamp(model.chartStyle, 0, 3));
    d.houses = model.houses;
    d.firstSignNumber = model.firstSignNumber;
    d.showHouseNumbers = model.showHouseNumbers;
    d.highlightedHouseNumbers = model.highlightedHouseNumbers;
    d.exchanges = model.exchanges;
    d.glyphOutlines = model.shapeText;
    d.fontFamily = m_family;

    const QColor ink = parseColor(model.foregroundColor.trimmed().isEmpty() ? QStringLiteral("#000000")
                                                                            : model.foregroundColor);
    QColor dim = ink;
    // Replaces the ink's own alpha; 180 of 255 is about 71 percent opaque.
    dim.setAlpha(180);
    d.ink = ink;
    d.dimInk = dim;
    // A blank line colour follows the ink, while the highlight below falls back only when absent.
    d.line = blank(model.lineColor) ? ink : parseColor(*model.lineColor);
    d.highlight = parseColor(model.highlightColor.value_or(QStringLiteral("#7DD3DC")));
    if (model.backgroundColor)
        d.background = parseColor(*model.backgroundColor);

    const bool bringu = d.style == NatalChartStyle::Bringu;
    // The Bringu style puts the chart type in the title, and uses the model's title only when that
    // type is blank.
    d.title = bringu && !blank(model.chartTypeName) ? *model.chartTypeName : model.title.value_or(QString());
    // Trimming drops the joining space when either part is missing.
    d.caption = (model.ascendantName.value_or(QString()) + QLatin1Char(' ') +
                 model.ascendantSputa.value_or(QString()))
                    .trimmed();
    d.firstRashiLabel = model.centerCaption.value_or(QString());
    d.ascendantName = model.ascendantName.value_or(QString());
    d.chartType = model.chartTypeName.value_or(
        LocalizationService::getString(QStringLiteral("NvString.Option.Divisional.Rashi")));
    d.ascendantSputa = model.ascendantSputa.value_or(QString());

    RasiChartPainter::paint(painter, bounds, d);
}

} // namespace nv::ui
