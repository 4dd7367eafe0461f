/*
 * Holds the inputs of a circular house chart, paints them through HouseChartPainter and turns
 * mouse presses into a selected body. Setters store values and schedule a repaint; drawing()
 * resolves them, fallbacks included, for both painting and the readable-side search. Each paint
 * returns the bodies' hit regions, which the next press is tested against, so nothing can be
 * picked before a first paint. Two free functions load the theme's brushes into a chart and wrap
 * it in a scroll area that keeps its names legible.
 */
#include "Controls/Horoscope/HouseChartControl.h"

#include "Controls/ClearScrollArea.h"
#include "Controls/Horoscope/ChartText.h"
#include "Controls/Horoscope/RasiChartPainter.h"
#include "Controls/Horoscope/ThemeRedrawWhileShown.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <memory>

namespace nv::ui {

namespace {
// A brush of Qt::NoBrush counts as unset, so it gets the fallback colour instead of making that
// part of the chart vanish.
bool usable(const std::optional<QBrush>& brush) {
    return brush && brush->style() != Qt::NoBrush;
}
void take(QBrush& target, const std::optional<QBrush>& brush) {
    if (usable(brush))
        target = *brush;
}
} // namespace

HouseChartControl::HouseChartControl(QWidget* parent)
    : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Names and title are looked up while painting, not stored here, so a repaint is enough to
    // show the new language.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] { update(); });
    new ThemeRedrawWhileShown(this);
}

// An equal value returns early without a repaint. Several changes in a row, as in
// bindHouseChartTheme, are merged by update() into one paint event.
template <class T> void HouseChartControl::assign(T& field, T value) {
    if (field == value)
        return;
    field = std::move(value);
    update();
}

void HouseChartControl::setHouseCusps(std::optional<QList<HouseCuspDto>> cusps) {
    assign(m_houseCusps, std::move(cusps));
}
void HouseChartControl::setPlanets(std::optional<QList<PlanetPositionDto>> planets) {
    assign(m_planets, std::move(planets));
}
void HouseChartControl::setForeground(std::optional<QBrush> brush) {
    assign(m_foreground, std::move(brush));
}
void HouseChartControl::setFontFamily(const QString& family) {
    assign(m_fontFamily, family);
}
void HouseChartControl::setNakshatraRingBrush(std::optional<QBrush> brush) {
    assign(m_nakshatraRingBrush, std::move(brush));
}
void HouseChartControl::setRasiRingBrush(std::optional<QBrush> brush) {
    assign(m_rasiRingBrush, std::move(brush));
}
void HouseChartControl::setHouseOddFillBrush(std::optional<QBrush> brush) {
    assign(m_houseOddFillBrush, std::move(brush));
}
void HouseChartControl::setHouseEvenFillBrush(std::optional<QBrush> brush) {
    assign(m_houseEvenFillBrush, std::move(brush));
}
void HouseChartControl::setRingBorderBrush(std::optional<QBrush> brush) {
    assign(m_ringBorderBrush, std::move(brush));
}
void HouseChartControl::setCenterFillBrush(std::optional<QBrush> brush) {
    assign(m_centerFillBrush, std::move(brush));
}
void HouseChartControl::setSelectedPlanetBrush(std::optional<QBrush> brush) {
    assign(m_selectedPlanetBrush, std::move(brush));
}
// Does not go through assign because the signal must follow real changes only; the early return
// also stops two-way bindings from echoing forever. The field is set before the signal, so slots
// that read selectedPlanetName() get the new name.
void HouseChartControl::setSelectedPlanetName(std::optional<QString> name) {
    if (m_selectedPlanetName == name)
        return;
    m_selectedPlanetName = std::move(name);
    update();
    emit selectedPlanetNameChanged(m_selectedPlanetName);
}
void HouseChartControl::setCenterTitleKey(const QString& key) {
    assign(m_centerTitleKey, key);
}
void HouseChartControl::setSmallestTextSize(std::optional<double> pixels) {
    assign(m_smallestTextSize, pixels);
}

HouseChartDrawing HouseChartControl::drawing() const {
    HouseChartDrawing d;
    d.houseCusps = m_houseCusps;
    d.planets = m_planets;
    d.foreground = usable(m_foreground) ? *m_foreground : QBrush(QColor(0x80, 0x80, 0x80));
    // Left unset when there is no usable brush: the painter then draws the outlines in the
    // foreground brush.
    if (usable(m_ringBorderBrush))
        d.ringBorder = *m_ringBorderBrush;
    take(d.nakshatraRing, m_nakshatraRingBrush);
    take(d.rasiRing, m_rasiRingBrush);
    take(d.houseOddFill, m_houseOddFillBrush);
    take(d.houseEvenFill, m_houseEvenFillBrush);
    take(d.centerFill, m_centerFillBrush);
    take(d.selectedPlanet, m_selectedPlanetBrush);
    d.selectedPlanetName = m_selectedPlanetName;
    d.centerTitleKey = m_centerTitleKey;
    d.fontFamily = ChartText::familyOrTheme(m_fontFamily);
    d.fontScale = UiThemeManager::fontScale();
    // Zero is a real setting here, not a missing one: value_or keeps it, and the painter then
    // applies no lower limit. Only an unset size takes the theme's smallest text size.
    d.minTextSize = m_smallestTextSize.value_or(RasiChartPainter::smallestTextSize());
    return d;
}

QSize HouseChartControl::sizeHint() const {
    const int side = static_cast<int>(HouseChartPainter::measure(std::nullopt, std::nullopt));
    return {side, side};
}

QSize HouseChartControl::minimumSizeHint() const {
    const int side = static_cast<int>(HouseChartPainter::measure(0.0, 0.0));
    return {side, side};
}

// The chart is square but never under 200 pixels: a width of 640 gives 640, a width of 150 gives
// 200.
int HouseChartControl::heightForWidth(int width) const {
    return static_cast<int>(std::lround(HouseChartPainter::measure(width, std::nullopt)));
}

// Costly compared with the other size queries: it lays out names and bodies at sides from 200
// upwards in steps of 4 until all fit, ending at 4000 at the latest.
int HouseChartControl::readableSide() const {
    return static_cast<int>(std::ceil(HouseChartPainter::readableSide(drawing(), font(), this)));
}

void HouseChartControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The regions are in widget coordinates, as the chart is painted into rect(), so mouse
    // positions compare with them directly.
    m_hits = HouseChartPainter::paint(painter, QRectF(rect()), drawing());
}

void HouseChartControl::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    const QPointF at = event->position();
    // Edges count as inside, which QRectF::contains does not promise for a right or bottom edge.
    const auto hit = std::find_if(m_hits.cbegin(), m_hits.cend(), [at](const BodyHitRegion& region) {
        const QRectF& r = region.rect;
        return at.x() >= r.left() && at.x() <= r.right() && at.y() >= r.top() && at.y() <= r.bottom();
    });
    // Where regions overlap, the first in drawing order has been taken.
    if (hit == m_hits.cend())
        return;
    // Copied because a slot of the selection signal may cause a repaint, which replaces m_hits and
    // would leave the iterator dangling. A press on the body already selected emits no signal but
    // still runs the command.
    const QString name = hit->name;
    setSelectedPlanetName(name);
    if (m_planetClickedCommand && m_planetClickedCommand->canExecute(name))
        m_planetClickedCommand->execute(name);
}

// Reads the theme once and keeps no connection to it, so a host must call this again after a theme
// change to get the new brushes.
void bindHouseChartTheme(HouseChartControl& control) {
    const auto brush = [](const char* key) { return UiThemeManager::brush(QString::fromLatin1(key)); };
    control.setForeground(brush("NvTextPrimaryBrush"));
    // value(0) gives an empty string when the resource is missing or its list is empty.
    control.setFontFamily(
        UiThemeManager::resources().value(QStringLiteral("NvFontFamily")).toStringList().value(0));
    control.setNakshatraRingBrush(brush("NvChartNakshatraBrush"));
    control.setRasiRingBrush(brush("NvChartRasiBrush"));
    control.setHouseOddFillBrush(brush("NvPanelHeaderBrush"));
    control.setHouseEvenFillBrush(brush("NvPanelBackgroundBrush"));
    control.setRingBorderBrush(brush("NvBorderBrush"));
    control.setCenterFillBrush(brush("NvChromeBackgroundBrush"));
    control.setSelectedPlanetBrush(brush("NvAccentBrush"));
}

QScrollArea* readableChartArea(HouseChartControl* chart) {
    // The chart takes the view as it is, square or not: asked for its height at the view's width, it
    // would run taller than a wide, low view and scroll for nothing.
    QSizePolicy policy = chart->sizePolicy();
    policy.setHeightForWidth(false);
    chart->setSizePolicy(policy);
    // The host's background shows around the chart, as it did before the chart had a scroll area.
    QScrollArea* area = clearScrollArea(QStringLiteral("ReadableChartArea"), chart);
    // The side comes from the chart's cusps, bodies, fonts and language at the moment of the call,
    // hence the repeated calls below.
    const auto hold = [chart] {
        const int side = chart->readableSide();
        chart->setMinimumSize(side, side);
    };
    hold();
    // A chart wider than its view opens on its middle, with the first house at the top; a new range
    // (a resize, another language) keeps the place the user scrolled to, as a share of the range.
    QScrollBar* across = area->horizontalScrollBar();
    // Shared by both lambdas, which outlive this function. It holds the position as a fraction
    // from 0 to 1, starting at the middle.
    auto share = std::make_shared<double>(0.5);
    QObject::connect(across, &QScrollBar::valueChanged, area, [across, share](int value) {
        if (across->maximum() > across->minimum())
            *share = double(value - across->minimum()) / (across->maximum() - across->minimum());
    });
    // setValue fires the handler above, which would store the share of the rounded position. With
    // a range of 0 to 301, a share of 0.5 lands on 151 and would come back as about 0.502, so the
    // kept share is restored to stop drift over many resizes.
    QObject::connect(across, &QScrollBar::rangeChanged, area, [across, share](int least, int most) {
        const double kept = *share;
        across->setValue(least + int(std::lround(kept * (most - least))));
        *share = kept;
    });
    // With the chart as context object, these connections end when it is destroyed, so hold never
    // runs on a dangling pointer.
    QObject::connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, chart, hold);
    QObject::connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, chart, hold);
    return area;
}

} // namespace nv::ui
