/*
 * Gathers its fields into one RasiChartDrawing, lets RasiChartPainter draw it, and keeps the house
 * regions the draw returns. Mouse moves and presses are looked up in those regions, so they answer
 * to what was last painted. A chart told to hold its readable size also measures the space its
 * texts need and makes that its minimum size. Depending on what changed, this happens at once, in
 * a queued call, on polish or with a layout request, and the result is cached against the drawing
 * and font it was measured for.
 */
#include "Controls/Horoscope/NatalChartControl.h"

#include "Controls/Horoscope/ChartHoverText.h"
#include "Controls/Horoscope/RasiChartPainter.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kit/Command.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace nv::ui {

namespace {

// What the readable side is found from: the drawing less its brushes and highlighted houses, which
// colour it and move nothing, so an answer's colours after its houses leave the side as measured.
RasiChartDrawing measuredPart(RasiChartDrawing d) {
    // With these blanked, two drawings that differ only in colour or highlight compare equal, and
    // readableSize() keeps its cached answer.
    d.ink = d.dimInk = d.line = d.highlight = QBrush();
    d.highlightedHouseNumbers.reset();
    return d;
}

} // namespace

NatalChartControl::NatalChartControl(QWidget* parent)
    : QWidget(parent) {
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The body names and text sizes change the side the chart reads at.
    connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, this, [this] {
        // The font scale and smallest text size are read afresh by drawing(), so a theme that
        // alters them misses the cache and is measured anew.
        remeasure();
        update();
    });
    // A language switch mostly brings the bodies' names in it as well, which measure the chart again: it
    // is measured with the layouts the switch settles, unless the new names have been by then.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] {
        // The flag limits a switch to one posted event. remeasure() clears it, so if a setter has
        // measured in the meantime, the event finds nothing left to do here.
        if (m_holdsReadableSize && !m_remeasureWithLayouts) {
            m_remeasureWithLayouts = true;
            // The event queue takes ownership of a posted event and deletes it, so it has to be
            // created on the heap.
            QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        }
        update();
    });
}

// Releasing drops the minimum size without a readableSizeChanged signal. Calls still queued then
// do nothing, because remeasure() checks the hold first.
void NatalChartControl::setHoldsReadableSize(bool hold) {
    m_holdsReadableSize = hold;
    if (hold)
        remeasure();
    else
        setMinimumSize(0, 0);
}

bool NatalChartControl::awaitsItsStyle() const {
    const QWidget* top = window();
    // A chart that is its own window, or that joins a window already polished, does not wait and
    // is measured straight away.
    return !testAttribute(Qt::WA_WState_Polished) && top != this && !top->testAttribute(Qt::WA_WState_Polished);
}

void NatalChartControl::remeasure() {
    // Cleared before the early returns: either this call measures, or the polish it defers to
    // will, so a waiting layout request is no longer needed.
    m_remeasureWithLayouts = false;
    if (!m_holdsReadableSize)
        return;
    // Measured once, when polished, before the window's first layout: a window being built would
    // otherwise measure it for each update and again in the font its style gives it.
    if (awaitsItsStyle()) {
        m_remeasureOnPolish = true;
        return;
    }
    const QSize size = readableSize();
    // An unchanged size ends here, sparing hosts a signal and a new layout.
    if (size == minimumSize())
        return;
    // Set before the signal, so a slot that reads minimumSize() already finds the new value.
    setMinimumSize(size);
    emit readableSizeChanged(size);
}

// Several setters called in a row queue a single call, which runs once control is back in the
// event loop. With this object as its context, Qt drops the call if the chart is destroyed first.
void NatalChartControl::remeasureLater() {
    if (!m_holdsReadableSize || m_remeasurePending)
        return;
    m_remeasurePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before measuring, so that a slot of readableSizeChanged that changes a text
            // can queue another round.
            m_remeasurePending = false;
            remeasure();
        },
        Qt::QueuedConnection);
}

// Tells the caller whether the value changed, so that setters measure again only when it did. The
// repaint is merely scheduled here and happens after the setter has finished.
template <class T> bool NatalChartControl::assign(T& field, T value) {
    if (field == value)
        return false;
    field = std::move(value);
    update();
    return true;
}

void NatalChartControl::setHighlightBrush(std::optional<QBrush> brush) {
    // Brushes, like the highlighted houses, need a repaint only, because measuredPart() leaves
    // them out.
    assign(m_highlightBrush, std::move(brush));
}
void NatalChartControl::setForeground(std::optional<QBrush> brush) {
    assign(m_foreground, std::move(brush));
}
void NatalChartControl::setLineBrush(std::optional<QBrush> brush) {
    assign(m_lineBrush, std::move(brush));
}
void NatalChartControl::setHouses(const QList<NatalChartHouse>& houses) {
    // Measured at once rather than queued: unless the chart still awaits its style, a held chart
    // has its new minimum size when this returns.
    if (assign(m_houses, houses))
        remeasure();
}
void NatalChartControl::setTitle(const QString& title) {
    if (assign(m_title, title))
        remeasureLater();
}
void NatalChartControl::setShowHouseNumbers(bool show) {
    if (assign(m_showHouseNumbers, show))
        remeasureLater();
}
void NatalChartControl::setChartStyle(NatalChartStyle style) {
    if (assign(m_chartStyle, style))
        remeasure();
}
void NatalChartControl::setHighlightedHouseNumbers(std::optional<QList<int>> numbers) {
    assign(m_highlightedHouseNumbers, std::move(numbers));
}
void NatalChartControl::setAscendantName(const QString& name) {
    if (assign(m_ascendantName, name))
        remeasureLater();
}
void NatalChartControl::setAscendantSputa(const QString& sputa) {
    if (assign(m_ascendantSputa, sputa))
        remeasureLater();
}
void NatalChartControl::setHoverChangedCommand(Command* command) {
    m_hoverChangedCommand = command;
    update();
}
void NatalChartControl::setChartTypeName(std::optional<QString> name) {
    // The flag tells a name set to nothing from one never set; drawing() picks a different
    // fallback text for each.
    m_chartTypeNameSet = true;
    m_chartTypeName = std::move(name);
    update();
    remeasureLater();
}
void NatalChartControl::clearChartTypeName() {
    m_chartTypeNameSet = false;
    m_chartTypeName.reset();
    update();
    remeasureLater();
}
void NatalChartControl::setFirstSignNumber(int sign) {
    if (assign(m_firstSignNumber, sign))
        remeasureLater();
}
void NatalChartControl::setFirstRashiLabel(const QString& label) {
    if (assign(m_firstRashiLabel, label))
        remeasureLater();
}
void NatalChartControl::setExchanges(std::optional<QList<ParivartanaPair>> exchanges) {
    if (assign(m_exchanges, std::move(exchanges)))
        remeasureLater();
}
void NatalChartControl::setFontFamily(const QString& family) {
    if (assign(m_fontFamily, family))
        remeasure();
}

RasiChartDrawing NatalChartControl::drawing() const {
    RasiChartDrawing d;
    d.mode = RasiChartDrawing::Mode::Screen;
    d.style = m_chartStyle;
    d.houses = m_houses;
    d.firstSignNumber = m_firstSignNumber;
    d.showHouseNumbers = m_showHouseNumbers;
    d.highlightedHouseNumbers = m_highlightedHouseNumbers;
    d.exchanges = m_exchanges;

    // A brush of style NoBrush counts as unset. The ink is resolved first, since the lines and the
    // dim ink are derived from it.
    d.ink = m_foreground && m_foreground->style() != Qt::NoBrush ? *m_foreground
                                                                 : UiThemeManager::defaultChartInkBrush();
    d.line = m_lineBrush && m_lineBrush->style() != Qt::NoBrush ? *m_lineBrush : d.ink;
    d.highlight = m_highlightBrush && m_highlightBrush->style() != Qt::NoBrush
                      ? *m_highlightBrush
                      : UiThemeManager::defaultChartHighlightBrush();
    d.dimInk = d.ink;
    // Only a solid brush has one colour to fade; patterns and gradients stay as they are. The
    // factor applies to the brush's own alpha, so 0.5 becomes 0.36.
    if (d.ink.style() == Qt::SolidPattern) {
        QColor dim = d.ink.color();
        dim.setAlphaF(dim.alphaF() * 0.72f);
        d.dimInk = QBrush(dim);
    }

    // Never set gives the Lagna text, and a set name is used as it is. Set to nothing leaves this
    // empty, and the chart type below then takes the Rashi text.
    const std::optional<QString> chartType =
        m_chartTypeNameSet
            ? m_chartTypeName
            : std::optional(LocalizationService::getString(QStringLiteral("NvString.Main.Reference.Lagna")));
    const bool bringu = m_chartStyle == NatalChartStyle::Bringu;
    // Only the Bringu style shows the chart type as its title, and only when it is more than
    // blanks; otherwise the title property is used.
    d.title = bringu && chartType && !chartType->trimmed().isEmpty() ? *chartType : m_title;
    // Trimming removes the joining space when the name or the sputa is empty, so with both empty
    // the caption is empty too.
    d.caption = (m_ascendantName + QLatin1Char(' ') + m_ascendantSputa).trimmed();
    d.firstRashiLabel = m_firstRashiLabel;
    d.ascendantName = m_ascendantName;
    d.chartType = chartType
                      ? *chartType
                      : LocalizationService::getString(QStringLiteral("NvString.Option.Divisional.Rashi"));
    d.ascendantSputa = m_ascendantSputa;
    d.fontFamily = m_fontFamily;
    d.fontScale = UiThemeManager::fontScale();
    d.minTextSize = RasiChartPainter::smallestTextSize();
    return d;
}

QSize NatalChartControl::sizeHint() const {
    return {300, 300};
}

int NatalChartControl::readableSide() const {
    return readableSize().width();
}

QSize NatalChartControl::readableSize() const {
    RasiChartDrawing measured = measuredPart(drawing());
    // The whole measured drawing is the cache key, so setters need not invalidate anything. The
    // widget's font is compared separately because the drawing carries only the family name and
    // scale.
    if (!m_readable || m_readableDrawing != measured || m_readableFont != font()) {
        m_readableDrawing = std::move(measured);
        m_readableFont = font();
        m_readable = RasiChartPainter::readableSize(*m_readableDrawing, m_readableFont);
    }
    // Rounded up, since cutting off a fraction would leave less room than was measured: 240.2
    // becomes 241.
    return {static_cast<int>(std::ceil(m_readable->width())), static_cast<int>(std::ceil(m_readable->height()))};
}

QSize NatalChartControl::minimumSizeHint() const {
    // In a layout an explicit minimum size takes precedence over this hint, so a held chart is
    // bound by its readable size instead.
    return {120, 120};
}

bool NatalChartControl::event(QEvent* event) {
    // The base class goes first: it applies the style on a Polish event, and the deferred measure
    // needs the font that results.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Polish && m_remeasureOnPolish) {
        // Reset before measuring, because remeasure() may set it again.
        m_remeasureOnPolish = false;
        remeasure();
    }
    // The flag keeps ordinary layout requests from measuring.
    if (event->type() == QEvent::LayoutRequest && m_remeasureWithLayouts)
        remeasure();
    return handled;
}

void NatalChartControl::changeEvent(QEvent* event) {
    // The names are measured in the widget's font: one the style gives later changes the readable side.
    if (event->type() == QEvent::FontChange) {
        // Before polishing the change is only noted, and only for a held chart; event() then
        // measures once with the final font.
        if (awaitsItsStyle())
            m_remeasureOnPolish = m_holdsReadableSize;
        else
            remeasureLater();
    }
    QWidget::changeEvent(event);
}

void NatalChartControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Each draw replaces the regions. Until the first one the list is empty and the mouse finds no
    // house.
    m_regions = RasiChartPainter::paint(painter, QRectF(rect()), drawing());
}

void NatalChartControl::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    if (const HouseRegion* region = RasiChartGeometry::hit(m_regions, event->position())) {
        // Moving about within one sign ends here, so the repaint and the report come once per sign
        // entered.
        if (m_hoveredSign == region->signNumber)
            return;
        setHover(region->signNumber, region->houseNumber);
    } else {
        if (!m_hoveredSign)
            return;
        // Moving off the houses while still inside the widget is reported, with no sign and no
        // house, unlike leaving the widget.
        setHover(std::nullopt, std::nullopt);
    }
    reportHover();
}

void NatalChartControl::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // The host keeps the last hover text: leaving reports nothing.
    setHover(std::nullopt, std::nullopt);
}

void NatalChartControl::mousePressEvent(QMouseEvent* event) {
    // The base handler ignores the press and nothing here accepts it again, so it also travels on
    // to the parent widget.
    QWidget::mousePressEvent(event);
    const HouseRegion* region = RasiChartGeometry::hit(m_regions, event->position());
    if (!region)
        return;
    // Copied out first: a slot of houseClicked may make the chart draw again, which replaces the
    // regions this was looked up in.
    const int sign = region->signNumber;
    const int house = region->houseNumber;
    emit houseClicked(sign, house);
    // Runs after the signal and receives the house number only. The command is held by a QPointer,
    // so one deleted by then reads as null and is skipped.
    if (m_houseClickedCommand && m_houseClickedCommand->canExecute(house))
        m_houseClickedCommand->execute(house);
}

// Stores and repaints without reporting, which is what lets leaveEvent() clear the hover silently.
void NatalChartControl::setHover(std::optional<int> sign, std::optional<int> house) {
    m_hoveredSign = sign;
    m_hoveredHouse = house;
    update();
}

void NatalChartControl::reportHover() {
    if (m_hoverChangedCommand)
        m_hoverChangedCommand->execute(ChartHoverText::text(m_houses, m_hoveredSign, m_hoveredHouse));
}

} // namespace nv::ui
