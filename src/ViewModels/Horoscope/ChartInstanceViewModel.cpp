/*
 * Turns a calculation result and a chosen division into what a chart widget draws: houses,
 * ascendant texts, exchanges, first sign and brushes. A new result, a new division or a finished
 * load all lead to recomputeFromResult, which does nothing until the division's positions are
 * ready and ends by announcing the chart. Changing the first-sign mode takes the shorter path
 * through updateChartRotation alone. Highlights are kept apart from this and start from the last
 * clicked house. Commands are created on first request and either act here or pass on to the
 * owner.
 */
#include "ViewModels/Horoscope/ChartInstanceViewModel.h"

#include "Models/Messages/ChartDivisionChangedMessage.h"
#include "Models/Messages/RequestChartCopyMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Models/Messages/VargaLoadedMessage.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/ChartMapper.h"
#include "Services/Calculation/Boundary/VargaStore.h"
#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/ChartDisplayRules.h"
#include "ViewModels/Horoscope/HouseHighlights.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Kit/Command.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace nv::ui {

namespace {

// Signs are numbered from 1 and span 30 degrees each: 95 degrees gives floor(3.17) + 1 = 4.
// Normalizing first brings longitudes outside one circle back into it.
int signOf(double longitude) {
    return int(std::floor(ChartMapper::normalize360(longitude) / 30.0)) + 1;
}

/// The arudha number of an arudha mode: 1 for the arudha lagna, 12 for the upapada, else 2 to 11.
std::optional<int> arudhaNumber(FirstRashiMode mode) {
    // The two named modes are tested first because their numbers do not follow from the enum
    // value. The rest are shifted by one: value 3 gives 2 and value 12 gives 11.
    const int value = static_cast<int>(mode);
    if (mode == FirstRashiMode::ArudhaLagna)
        return 1;
    if (mode == FirstRashiMode::UpapadaLagna)
        return 12;
    if (value >= 3 && value <= 12)
        return value - 1;
    return std::nullopt;
}

// The codes stand in enum order from value 13, so 13 gives "Su", 17 gives "Ju" and 21 gives "Ke".
// Reordering the enum or the table alone would pick the wrong body; the range check keeps the
// index inside the table.
std::optional<QString> bodyCode(FirstRashiMode mode) {
    static const char* const codes[] = {"Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa", "Ra", "Ke"};
    const int value = static_cast<int>(mode);
    if (value < 13 || value > 21)
        return std::nullopt;
    return QString::fromLatin1(codes[value - 13]);
}

// Rahu and Ketu take their own strings here, before bodyCode would match them too. Then arudhas
// are tried (value 5 gives "A4"), then bodies, and a mode that is neither shows its plain number.
QString shortName(FirstRashiMode mode) {
    switch (mode) {
    case FirstRashiMode::ArudhaLagna:
        return QStringLiteral("AL");
    case FirstRashiMode::UpapadaLagna:
        return QStringLiteral("UL");
    case FirstRashiMode::Rahu:
        return LocalizationService::getString(QStringLiteral("NvString.Main.Context.Rahu"));
    case FirstRashiMode::Ketu:
        return LocalizationService::getString(QStringLiteral("NvString.Main.Context.Ketu"));
    default:
        break;
    }
    if (const auto number = arudhaNumber(mode))
        return QStringLiteral("A") + QString::number(*number);
    if (const auto code = bodyCode(mode))
        return LocalizationService::getBodyName(*code);
    return QString::number(static_cast<int>(mode));
}

} // namespace

ChartInstanceViewModel::ChartInstanceViewModel(QString chartId, MainHoroscopeViewModel* owner,
                                               NatalChartDivisionOption initialDivision)
    : ViewModelBase(owner)
    , m_chartId(std::move(chartId))
    , m_owner(owner)
    , m_selectedDivision(std::move(initialDivision))
    , m_chartForeground(UiThemeManager::defaultChartInkBrush())
    , m_chartLineBrush(UiThemeManager::defaultChartInkBrush())
    , m_chartHighlightBrush(UiThemeManager::defaultChartHighlightBrush()) {
    Messenger::instance().subscribe<VargaLoadedMessage>(this, [this](const VargaLoadedMessage& m) {
        // Compares addresses, not contents: only a load for the very chart object held by the
        // current result triggers a redraw. This is how a drawing postponed by recomputeFromResult
        // gets done.
        if (m_result && m_result->tathKalaChart && m.chart.get() == &*m_result->tathKalaChart)
            m_owner->guarded([this] { recomputeFromResult(); });
    });
}

// ---- settings ----

void ChartInstanceViewModel::applyDisplaySettings(const DisplayChartSettings& display) {
    setSelectedChartStyle(natalChartStyleOf(display.defaultChartStyle));
    applyChartColors(display);
}

// Gathers the three brush changes into one signal, so a listener repaints once and not three
// times.
void ChartInstanceViewModel::applyChartColors(const DisplayChartSettings& display) {
    const ChartBrushes brushes = ChartDisplayRules::chartBrushes(display);
    bool changed = setField(m_chartForeground, brushes.foreground, "ChartForeground");
    // setField stands left of the || on purpose: the other way round, an earlier change would
    // short-circuit and this brush would never be stored.
    changed = setField(m_chartLineBrush, brushes.line, "ChartLineBrush") || changed;
    changed = setField(m_chartHighlightBrush, brushes.highlight, "ChartHighlightBrush") || changed;
    if (changed)
        emit chartBrushesChanged();
}

void ChartInstanceViewModel::applySettings(const WidgetSettings& settings) {
    if (settings.chartDivision) {
        // Settings without a variant mean variant 1, so a saved division 9 alone looks for
        // division 9, variant 1.
        const int variant = settings.chartDivisionVariant.value_or(1);
        const QList<NatalChartDivisionOption>& options = m_owner->divisions();
        // A saved kind tells a Parivritti chart from the standard one listed before it; without
        // one the first option of that division and variant is taken.
        const auto match = std::find_if(options.cbegin(), options.cend(), [&](const auto& o) {
            return o.division == *settings.chartDivision && o.variant == variant &&
                   (!settings.chartDivisionKind || static_cast<int>(o.kind) == *settings.chartDivisionKind);
        });
        // With no matching option the division given at construction, or set since, stays.
        if (match != options.cend())
            m_selectedDivision = *match;
    }
    // Fields are assigned directly, without setField, which keeps the restore silent. The first
    // sign itself is not worked out here; that waits for the next recompute.
    if (settings.chartStyle)
        m_selectedChartStyle = static_cast<NatalChartStyle>(*settings.chartStyle);
    if (settings.chartFirstRashiMode)
        m_firstRashiMode = static_cast<FirstRashiMode>(*settings.chartFirstRashiMode);
}

WidgetSettings ChartInstanceViewModel::captureSettings() const {
    WidgetSettings settings;
    settings.chartDivision = m_selectedDivision.division;
    settings.chartDivisionVariant = m_selectedDivision.variant;
    // The kind is stored only for a Parivritti chart. Its absence makes applySettings take the
    // first option with the same division and variant.
    if (m_selectedDivision.kind == NatalChartDivisionKind::Parivritti)
        settings.chartDivisionKind = static_cast<int>(m_selectedDivision.kind);
    settings.chartStyle = static_cast<int>(m_selectedChartStyle);
    settings.chartFirstRashiMode = static_cast<int>(m_firstRashiMode);
    return settings;
}

// ---- selection ----

void ChartInstanceViewModel::setSelectedDivision(const std::optional<NatalChartDivisionOption>& option) {
    // Leaving early on the same division avoids a needless recompute and keeps linked widgets from
    // getting a message about nothing.
    if (!option || *option == m_selectedDivision)
        return;
    setField(m_selectedDivision, *option, "SelectedDivision");
    notifyChanged("SelectedDivisionName");
    emit selectedDivisionChanged();
    // Without a result there is nothing to draw yet; updateFromResult will use the new division
    // when one comes. If the positions are not ready, this call returns early and the
    // VargaLoadedMessage handler finishes the job.
    if (m_result)
        m_owner->guarded([this] { recomputeFromResult(); });
    // Sent last, so when the positions are already there a receiver that looks at this model finds
    // the new division drawn.
    Messenger::instance().send(ChartDivisionChangedMessage{m_chartId});
}

void ChartInstanceViewModel::relabelDivision(const NatalChartDivisionOption& option) {
    if (option == m_selectedDivision)
        return;
    setField(m_selectedDivision, option, "SelectedDivision");
    notifyChanged("SelectedDivisionName");
    emit selectedDivisionChanged();
}

void ChartInstanceViewModel::setSelectedChartStyle(NatalChartStyle style) {
    setField(m_selectedChartStyle, style, "SelectedChartStyle",
             &ChartInstanceViewModel::selectedChartStyleChanged);
}

void ChartInstanceViewModel::setSelectedFirstRashiMode(FirstRashiMode mode) {
    // The rotation is worked out only when the mode really changed; houses and ascendant texts do
    // not depend on it and are left alone.
    if (setField(m_firstRashiMode, mode, "SelectedFirstRashiMode",
                 &ChartInstanceViewModel::selectedFirstRashiModeChanged))
        m_owner->guarded([this] { updateChartRotation(); });
}

// ---- chart ----

void ChartInstanceViewModel::updateFromResult(Result result, const DisplayChartSettings& display) {
    // The default style returns with another chart only: the same chart shown again (another division,
    // divisions arriving) keeps the style chosen, and a first chart the style the layout saved.
    if (m_result && m_result != result)
        setSelectedChartStyle(natalChartStyleOf(display.defaultChartStyle));
    // The result must be stored before recomputing, since recomputeFromResult reads it from the
    // member. The brushes are applied even when the division is not ready, so colours follow at
    // once while the drawing waits.
    m_result = std::move(result);
    applyChartColors(display);
    recomputeFromResult();
}

// False without a chart, so a true answer lets the callers use the chart pointer without testing
// it again.
bool ChartInstanceViewModel::divisionReady() const {
    const auto chart = VargaTablesStore::chartOf(m_result);
    return chart && VargaStore::ready(chart, m_selectedDivision);
}

void ChartInstanceViewModel::recomputeFromResult() {
    // Until the division's positions are in, the previous drawing stays; their arrival comes back here.
    if (!divisionReady())
        return;
    const auto chart = VargaTablesStore::chartOf(m_result);
    // Display settings are read from the store on each recompute, because calls from a division
    // change or a finished load bring none with them.
    const DisplayChartSettings display = HoroscopeSettingsStore().load().displayCharts;
    // The houses are told last: a chart held at its readable side measures it as soon as its houses change,
    // so it measures once, with the exchanges, centre texts and first sign of the same answer.
    QList<NatalChartHouse> houses = ChartMapper::mapToHouses(chart, m_selectedDivision, &display);
    setField(m_exchanges, std::optional(MainHoroscopeViewModel::parivartanaOf(*m_result)),
             "ParivartanaExchanges");

    // The ascendant is carried into the division first, and both its sign and its degree text come
    // from that mapped longitude. A mapped 215 degrees gives floor(7.17) + 1 = sign 8.
    const double longitude =
        ChartMapper::mapDivisionalLongitude(chart, m_selectedDivision, chart->ascendantLongitude);
    m_ascendantName = ChartMapper::getDefaultSignName(signOf(longitude));
    m_ascendantSputa = CalculationBoundary::formatDegree(longitude);
    notifyChanged("AscendantName");
    notifyChanged("AscendantSputa");
    // Runs before the houses are stored so that they meet the right first sign. It emits
    // chartChanged itself if the sign or label moved, at which point natalChartHouses still
    // returns the earlier list.
    updateChartRotation();
    setField(m_houses, std::move(houses), "NatalChartHouses");
    // Emitted whether or not a field changed, so the ascendant properties bound to this signal are
    // refreshed after each completed recompute.
    emit chartChanged();
}

void ChartInstanceViewModel::updateChartRotation() {
    // Manual mode keeps the sign and label already there. When the division is not ready nothing
    // is lost, as recomputeFromResult calls this again once it is.
    if (!m_result || m_firstRashiMode == FirstRashiMode::Manual || !divisionReady())
        return;
    const auto chart = VargaTablesStore::chartOf(m_result);
    std::optional<int> sign;
    // The order of the branches matters little for arudhas and bodies, whose enum ranges do not
    // overlap, but the last branch takes whatever is left, such as the Ascendant mode.
    if (const auto number = arudhaNumber(m_firstRashiMode)) {
        // An arudha stands where it stands in the rasi chart, whatever the division.
        const QList<SpecialPoint> arudhas = m_result->arudhas.value_or(QList<SpecialPoint>());
        const auto point = std::find_if(arudhas.cbegin(), arudhas.cend(),
                                        [&](const SpecialPoint& p) { return p.index == *number; });
        // An arudha the result does not list falls back to sign 1, unlike a missing body, which
        // leaves the sign unset. A found one at 250 degrees gives sign 9.
        sign = point != arudhas.cend() ? signOf(point->longitude) : 1;
    } else if (const auto code = bodyCode(m_firstRashiMode)) {
        // A body missing from the chart has no divisional position: the first sign stays.
        const QList<PlanetPositionDto> planets = chart->planets.value_or(QList<PlanetPositionDto>());
        const auto body = std::find_if(planets.cbegin(), planets.cend(),
                                       [&](const PlanetPositionDto& p) { return p.name == *code; });
        if (body != planets.cend())
            sign = signOf(ChartMapper::mapDivisionalLongitude(chart, m_selectedDivision, body->longitude));
    } else {
        sign =
            signOf(ChartMapper::mapDivisionalLongitude(chart, m_selectedDivision, chart->ascendantLongitude));
    }
    // An empty sign skips the store and keeps the former first sign; the label below is still
    // updated to the chosen mode.
    bool changed = sign && setField(m_firstRashiSign, *sign, "FirstRashiSign");
    changed = setField(m_firstRashiLabel, firstRashiLabelOf(m_firstRashiMode), "FirstRashiLabel") || changed;
    if (changed)
        emit chartChanged();
}

std::optional<QString> ChartInstanceViewModel::firstRashiLabelOf(FirstRashiMode mode) {
    // No label is needed for the ascendant, the mode a chart starts with. For others the short
    // name comes first, for example "AL", then a space and the translated phrase.
    if (mode == FirstRashiMode::Ascendant)
        return std::nullopt;
    return shortName(mode) + QLatin1Char(' ') +
           LocalizationService::getString(QStringLiteral("NvString.Common.AsFirstBhava"));
}

// ---- highlights ----

void ChartInstanceViewModel::setHighlight(const QList<int>& houses, bool ignoreOrder) {
    // The new list is computed from the current one, so the same request can undo itself.
    // Recomputing the chart does not touch it, so a highlight outlasts a change of division.
    if (setField(m_highlighted, HouseHighlights::toggled(m_highlighted, houses, ignoreOrder),
                 "HighlightedHouseNumbers"))
        emit highlightChanged();
}

void ChartInstanceViewModel::toggleHighlightAragala() {
    // Counted from the last clicked house, which is 1 until a click arrives.
    setHighlight(HouseHighlights::aragala(m_lastClickedHouseNumber), false);
}

void ChartInstanceViewModel::toggleHighlightVirodharagala() {
    setHighlight(HouseHighlights::virodhaAragala(m_lastClickedHouseNumber), false);
}

void ChartInstanceViewModel::showRashiAspects() {
    // The houses now drawn are passed along with the clicked one; when no list comes back, the
    // current highlight stays as it is.
    if (const auto houses = HouseHighlights::rashiAspects(m_lastClickedHouseNumber, m_houses))
        setHighlight(*houses, true);
}

// ---- commands ----

Command* ChartInstanceViewModel::command(Command*& slot, std::function<void(const QVariant&)> execute) {
    if (!slot)
        slot = new Command(std::move(execute), {}, this);
    return slot;
}

Command* ChartInstanceViewModel::forward(Command*& slot, Command* (MainHoroscopeViewModel::*target)() const) {
    // The owner's command is looked up when this one runs, not when it is created. The parameter
    // is not passed on, so the owner is not told by the call which chart it came from.
    return command(slot, [this, target](const QVariant&) { (m_owner->*target)()->execute(); });
}

Command* ChartInstanceViewModel::hoverChangedCommand() {
    return command(m_hoverChanged, [](const QVariant& text) {
        Messenger::instance().send(UpdateStatusBarMessage{text.toString()});
    });
}

Command* ChartInstanceViewModel::houseClickedCommand() {
    return command(m_houseClicked, [this](const QVariant& house) {
        // Kept here for this chart's highlights and also given to the owner, whose own record
        // follows the latest click on any of its charts.
        m_lastClickedHouseNumber = house.toInt();
        m_owner->setLastClickedHouseNumber(m_lastClickedHouseNumber);
    });
}

Command* ChartInstanceViewModel::selectChartStyleCommand() {
    return command(m_selectChartStyle, [this](const QVariant& style) {
        setSelectedChartStyle(static_cast<NatalChartStyle>(style.toInt()));
    });
}

Command* ChartInstanceViewModel::setFirstRashiModeCommand() {
    return command(m_setFirstRashiMode, [this](const QVariant& mode) {
        setSelectedFirstRashiMode(static_cast<FirstRashiMode>(mode.toInt()));
    });
}

Command* ChartInstanceViewModel::toggleHighlightAragalaCommand() {
    return command(m_toggleAragala, [this](const QVariant&) { toggleHighlightAragala(); });
}

Command* ChartInstanceViewModel::toggleHighlightVirodharagalaCommand() {
    return command(m_toggleVirodharagala, [this](const QVariant&) { toggleHighlightVirodharagala(); });
}

Command* ChartInstanceViewModel::showRashiAspectsCommand() {
    return command(m_showRashiAspects, [this](const QVariant&) { showRashiAspects(); });
}

Command* ChartInstanceViewModel::showShadvargaCommand() {
    return forward(m_showShadvarga, &MainHoroscopeViewModel::showShadvargaCommand);
}

Command* ChartInstanceViewModel::showInformationCommand() {
    return forward(m_showInformation, &MainHoroscopeViewModel::showInformationCommand);
}

Command* ChartInstanceViewModel::showAstronomyInformationCommand() {
    return forward(m_showAstronomy, &MainHoroscopeViewModel::showAstronomyInformationCommand);
}

Command* ChartInstanceViewModel::showAspectsCommand() {
    return forward(m_showAspects, &MainHoroscopeViewModel::showAspectsCommand);
}

Command* ChartInstanceViewModel::showDasaForChartCommand() {
    return forward(m_showDasaForChart, &MainHoroscopeViewModel::showDasaForChartCommand);
}

Command* ChartInstanceViewModel::showAnalysisCommand() {
    return forward(m_showAnalysis, &MainHoroscopeViewModel::showAnalysisCommand);
}

Command* ChartInstanceViewModel::copyChartToClipboardCommand() {
    return command(m_copyChart, [this](const QVariant&) {
        // Only asks for the copy, naming the chart by its id; the model has no picture of its own
        // to put on the clipboard.
        Messenger::instance().send(RequestChartCopyMessage{m_chartId});
    });
}

} // namespace nv::ui
