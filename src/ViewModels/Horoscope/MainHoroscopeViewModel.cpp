/*
 * Drives the main horoscope tab: it takes in calculated charts, turns them into the rows and texts
 * the tab shows, and hands them on to the tab and widget models it owns. `updateFromResults` is
 * the centre; a new chart, a changed division, arriving divisional tables and a language switch
 * all run through it, so it must stand being repeated for the same chart. The dasa strip is filled
 * by a separate asynchronous refresh whose answers are matched by generation. The dashboard part
 * makes widget models on demand and gives them the chart already held.
 */
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"

#include "Core/Async/FailureText.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/ChartMapper.h"
#include "Services/Calculation/Boundary/VargaStore.h"
#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Calculation/CalculationDefaults.h"
#include "Core/Text/DateFormat.h"
#include "Core/Text/NumberFormat.h"
#include "Core/Text/SafeFileName.h"
#include "Models/Chart/AnalysisRequest.h"
#include "Models/Chart/AnalysisResultDto.h"
#include "Models/Dashboard/DashboardLayoutFiles.h"
#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Models/Messages/HoroscopeSettingsChangedMessage.h"
#include "Models/Messages/NavigateToTabMessage.h"
#include "Models/Messages/OpenChartInHoroscopeMessage.h"
#include "Models/Messages/RequestChartCopyMessage.h"
#include "Models/Messages/RequestNewHoroscopeMessage.h"
#include "Models/Messages/RequestPrintSelectionMessage.h"
#include "Models/Messages/RequestFileSaveMessage.h"
#include "Models/Messages/RequestSaveFileMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Models/Messages/VargaLoadedMessage.h"
#include "Services/Horoscope/HoroscopeChartSession.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Report/ReportService.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/AspectInstanceViewModel.h"
#include "ViewModels/Horoscope/AspectsViewModel.h"
#include "ViewModels/Horoscope/AnalysisViewModel.h"
#include "ViewModels/Horoscope/AstronomyViewModel.h"
#include "ViewModels/Horoscope/ChartDisplayRules.h"
#include "ViewModels/Horoscope/ChartInfoViewModel.h"
#include "ViewModels/Horoscope/ChartInstanceViewModel.h"
#include "ViewModels/Horoscope/ChartsViewModel.h"
#include "ViewModels/Horoscope/DasaDetailViewModel.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "ViewModels/Horoscope/LinkedWidgetModels.h"
#include "ViewModels/Horoscope/DasaTexts.h"
#include "ViewModels/Horoscope/ShadvargaViewModel.h"
#include "ViewModels/Horoscope/PlanetGridInstanceViewModel.h"
#include "ViewModels/Horoscope/SubGridInstanceViewModel.h"
#include "ViewModels/Horoscope/YogaInstanceViewModel.h"
#include "ViewModels/Horoscope/ZoomedGridViewModel.h"
#include "ViewModels/Kit/AsyncCommand.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kit/ExportFile.h"
#include "ViewModels/Kit/WindowService.h"

#include <QColor>
#include <QMetaMethod>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace nv::ui {

namespace {

// One row of the division table. `nameKey` is the tail of a localization key that
// `buildDivisionOptions` completes, while division, variant and kind together identify the chart,
// as in `sameDivision`.
struct DivisionRow {
    const char* nameKey;
    int division;
    int variant;
    NatalChartDivisionKind kind;
};

constexpr auto Legacy = NatalChartDivisionKind::Legacy;
constexpr auto Parivritti = NatalChartDivisionKind::Parivritti;

// Astottaramsa and Dwadasamsa-Dwadasamsa are parivritti charts although their names do not say so; the
// stores key parivritti charts by division alone, so they never collide with a standard one.
constexpr DivisionRow divisionRows[] = {
    {"Rashi", 1, 1, Legacy},
    {"Navamsa", 9, 1, Legacy},
    {"Hora17", 2, 1, Legacy},
    {"ParasharaHora", 2, 2, Legacy},
    {"ParivrittidvayaHora", 2, 3, Legacy},
    {"JagannathHora", 2, 4, Legacy},
    {"KashinathHora", 2, 5, Legacy},
    {"ParasharaDrekkana", 3, 1, Legacy},
    {"JagannathDrekkana", 3, 2, Legacy},
    {"ParivrittitrayaDrekkana", 3, 3, Legacy},
    {"SomnathDrekkana", 3, 4, Legacy},
    {"ParasharaChaturthamsa", 4, 1, Legacy},
    {"CyclicalChaturthamsa", 4, 2, Legacy},
    {"Panchamsa", 5, 1, Legacy},
    {"Shashthamsa", 6, 1, Legacy},
    {"Saptamsa", 7, 1, Legacy},
    {"Ashtamsa", 8, 1, Legacy},
    {"Dasamsa", 10, 1, Legacy},
    {"Rudramsa", 11, 1, Legacy},
    {"Dwadasamsa", 12, 1, Legacy},
    {"Shodasamsa", 16, 1, Legacy},
    {"Vimsamsa", 20, 1, Legacy},
    {"Siddhamsa", 24, 1, Legacy},
    {"Nakshatramsa", 27, 1, Legacy},
    {"StandardTrimsamsa", 30, 1, Legacy},
    {"ParivrittiTrimsaTrimsamsa", 30, 2, Legacy},
    {"TrimsamsaLikeShastyamsa", 30, 3, Legacy},
    {"Khavedamsa", 40, 1, Legacy},
    {"Akshavedamsa", 45, 1, Legacy},
    {"Shastyamsa", 60, 1, Legacy},
    {"Navanavamsa", 81, 1, Legacy},
    {"Astottaramsa", 108, 1, Parivritti},
    {"DwadasamsaDwadasamsa", 144, 1, Parivritti},
    {"ParivrittiD2", 2, 1, Parivritti},
    {"ParivrittiD3", 3, 1, Parivritti},
    {"ParivrittiD4", 4, 1, Parivritti},
    {"ParivrittiD5", 5, 1, Parivritti},
    {"ParivrittiD6", 6, 1, Parivritti},
    {"ParivrittiD7", 7, 1, Parivritti},
    {"ParivrittiD8", 8, 1, Parivritti},
    {"ParivrittiD9", 9, 1, Parivritti},
    {"ParivrittiD10", 10, 1, Parivritti},
    {"ParivrittiD11", 11, 1, Parivritti},
    {"ParivrittiD12", 12, 1, Parivritti},
};

QString text(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

// An already finished task, so that `m_lastDasaRefresh` holds a task before the first refresh has
// run.
QCoro::Task<void> completed() {
    co_return;
}

// Signs count from 1 in steps of 30 degrees: 275.5 gives floor(9.18) + 1 = 10. The result stays
// within 1 to 12 as long as `normalize360` returns less than 360.
int signOf(double longitude) {
    return int(std::floor(ChartMapper::normalize360(longitude) / 30.0)) + 1;
}

// Leaves the name out of the comparison, so an option built in one language finds its counterpart
// in a list built in another.
bool sameDivision(const NatalChartDivisionOption& a, const NatalChartDivisionOption& b) {
    return a.division == b.division && a.variant == b.variant && a.kind == b.kind;
}

// Must stay the same text as the fallback in `LinkedWidgetModelBase::followedChartId`, or widgets
// without a link would follow a chart id that no chart widget has.
const QString primaryChartId = QStringLiteral("primary");

WidgetPlacement presetWidget(DashboardWidgetType type, int row, int col, int rowSpan, int colSpan,
                             bool isProtected) {
    WidgetPlacement placement;
    placement.type = type;
    placement.row = row;
    placement.col = col;
    placement.rowSpan = rowSpan;
    placement.colSpan = colSpan;
    placement.isProtected = isProtected;
    // Only chart widgets get an id. The other presets carry no link, and a linked model without
    // one follows "primary", which is this chart.
    if (type == DashboardWidgetType::Chart) {
        placement.chartId = primaryChartId;
        placement.chartLabel = QStringLiteral("D-1");
    }
    return placement;
}

// Ownership of the model passes to the window service, so callers hand over a freshly made model
// and keep no pointer to it.
void openWindow(std::unique_ptr<QObject> model) {
    WindowService::current().open(std::move(model));
}

} // namespace

// ---- construction ----

MainHoroscopeViewModel::MainHoroscopeViewModel(QObject* parent)
    : DashboardViewModelBase(LayoutFontScale::Medium, parent)
    , m_divisions(buildDivisionOptions())
    , m_selectedDivision(buildDivisionOptions().constFirst())
    , m_chartForeground(UiThemeManager::defaultChartInkBrush())
    , m_chartLineBrush(UiThemeManager::defaultChartInkBrush())
    , m_chartHighlightBrush(UiThemeManager::defaultChartHighlightBrush())
    , m_subGridTitle(text("NvString.Main.Context.Erashtaka"))
    , m_birthName(text("NvString.Main.Value.CurrentChart"))
    , m_dasaSummary(text("NvString.Main.Dasa.Vimsottari"))
    , m_dasaPath(text("NvString.Main.Dasa.Maha"))
    , m_lastDasaRefresh(completed()) {
    // Records the language `m_divisions` was built in. `refreshLocalization` and
    // `updateFromResults` compare it with the current language to decide whether the names must be
    // rebuilt.
    m_divisionsCulture = LocalizationService::currentCulture();
    // The tab models have to exist before `applyDisplaySettings` and `loadChartData` run further
    // down, since both reach into them without a null check.
    m_chartsTab = new ChartsViewModel(this);
    m_aspectsTab = new AspectsViewModel(this);
    m_astronomyTab = new AstronomyViewModel(this);

    m_selectVimsottari = new Command([this](const QVariant&) { selectVimsottariDasa(); }, {}, this);
    m_selectYogini = new Command([this](const QVariant&) { selectYoginiDasa(); }, {}, this);
    m_selectNaarayana = new Command([this](const QVariant&) { selectNaarayanaDasa(); }, {}, this);
    m_printText = new Command([this](const QVariant&) { printText(); }, {}, this);
    m_copyChart = new Command(
        [this](const QVariant&) {
            RequestChartCopyMessage message;
            // Asks for the map's first chart; with no chart widget the message keeps its default
            // chart id.
            if (!m_chartInstances.isEmpty())
                message.chartId = m_chartInstances.begin()->first;
            Messenger::instance().send(message);
        },
        {}, this);
    m_newHoroscope = new Command(
        [](const QVariant&) { Messenger::instance().send(RequestNewHoroscopeMessage{}); }, {}, this);
    m_saveHoroscope =
        new Command([](const QVariant&) { Messenger::instance().send(RequestSaveFileMessage{}); }, {}, this);
    m_print = new Command(
        [](const QVariant&) {
            RequestPrintSelectionMessage message;
            message.module = AppModule::Horoscope;
            Messenger::instance().send(message);
        },
        {}, this);
    m_showShadvarga = new Command(
        [this](const QVariant&) {
            // Without a chart the command does nothing; with a chart that has no shadvarga rows
            // the window still opens, with an empty list.
            if (m_currentResult)
                openWindow(std::make_unique<ShadvargaViewModel>(
                    m_currentResult->shadvargaRows.value_or(QList<ShadvargaRowDto>())));
        },
        {}, this);
    m_showAnalysis = new AsyncCommand([this](const QVariant&) { return showAnalysisAsync(); }, {}, this);
    m_showInformation =
        new AsyncCommand([this](const QVariant&) { return showInformationAsync(); }, {}, this);
    m_showZoomedGrid = new Command(
        [this](const QVariant&) {
            if (m_currentResult)
                openWindow(std::make_unique<ZoomedGridViewModel>(m_gridRows));
        },
        {}, this);
    m_showDasaForChart = new Command(
        [this](const QVariant&) {
            if (!m_currentResult || !m_currentRequest)
                return;
            // The periods come from the result's own insights, independent of the mode chosen in
            // the dasa strip. Missing insights or missing periods open the window with an empty
            // list.
            const auto& insights = m_currentResult->insights;
            openWindow(std::make_unique<DasaDetailViewModel>(
                insights ? insights->moonVimsottari.value_or(QList<DasaPeriodDto>())
                         : QList<DasaPeriodDto>()));
        },
        {}, this);
    m_showAstronomy = new Command(
        [](const QVariant&) { Messenger::instance().send(NavigateToTabMessage{AppTab::Astronomy}); }, {},
        this);
    m_showAspects = new Command(
        [](const QVariant&) { Messenger::instance().send(NavigateToTabMessage{AppTab::Aspects}); }, {}, this);

    // The handlers that work on this model run inside `guarded`, so an ordinary exception becomes
    // a status bar text and does not travel back into the code that sent the message.
    auto& messenger = Messenger::instance();
    messenger.subscribe<ChartCalculatedMessage>(this, [this](const ChartCalculatedMessage& m) {
        guarded([&] { updateFromResults(m.result, m.request); });
    });
    // Only passes the request on as a calculation. This model itself changes when a
    // `ChartCalculatedMessage` comes in.
    messenger.subscribe<OpenChartInHoroscopeMessage>(this, [](const OpenChartInHoroscopeMessage& m) {
        Messenger::instance().send(
            CalculateHoroscopeMessage{std::make_shared<const TathKalaCalculationRequest>(m.request),
                                      std::make_shared<const HoroscopeFileMetadata>(m.metadata)});
    });
    messenger.subscribe<HoroscopeSettingsChangedMessage>(
        this, [this](const HoroscopeSettingsChangedMessage& m) {
            if (m.settings)
                guarded([&] { onSettingsChanged(m.settings->displayCharts); });
        });
    messenger.subscribe<FontScaleChangedMessage>(this, [this](const FontScaleChangedMessage& m) {
        guarded([&] { receive(m); });
    });
    messenger.subscribe<VargaLoadedMessage>(
        this, [this](const VargaLoadedMessage& m) { guarded([&] { onVargaLoaded(m.chart); }); });

    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            [this] { guarded([this] { refreshLocalization(); }); });

    // The settings are kept in a member because a theme change has to apply them again: the
    // default chart colours are looked up by the current theme's id, so the same settings can give
    // other brushes.
    m_displaySettings = HoroscopeSettingsStore().load().displayCharts;
    applyDisplaySettings(m_displaySettings);
    connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, this,
            [this] { guarded([this] { applyDisplaySettings(m_displaySettings); }); });

    // Comes last because it may send a calculation request: the subscriptions above must be in
    // place should the answer come back before the send returns.
    guarded([this] { loadChartData(); });
}

MainHoroscopeViewModel::~MainHoroscopeViewModel() = default;

void MainHoroscopeViewModel::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        Messenger::instance().send(UpdateStatusBarMessage{LocalizationService::format(
            QStringLiteral("NvString.Status.Error"), QString::fromUtf8(e.what()))});
    }
}

// Opening the tab after a chart was calculated shows that chart; otherwise the tab asks for the chart
// of the present moment, which the session makes the natal chart.
void MainHoroscopeViewModel::loadChartData() {
    // Both halves are needed, since `updateFromResults` takes the moment and place from the
    // request and the chart from the result. If either is missing, a new calculation is asked for.
    const Request natalRequest = CalculationBoundary::natalRequest();
    const Result natalResult = CalculationBoundary::natalResult();
    if (natalRequest && natalResult) {
        updateFromResults(natalResult, natalRequest);
        return;
    }
    // Called for its effect alone: the session must exist before the message below goes out, or
    // nobody would be there to take it up.
    HoroscopeChartSession::instance();
    Messenger::instance().send(CalculateHoroscopeMessage{
        std::make_shared<const TathKalaCalculationRequest>(CalculationDefaults::createDefaultRequest()),
        nullptr});
}

// Keeps the order of the table. The first row, Rashi with division 1, is the selection the
// constructor starts with and the fallback in `relabelDivisions`, so another first row would
// change both.
QList<NatalChartDivisionOption> MainHoroscopeViewModel::buildDivisionOptions() {
    QList<NatalChartDivisionOption> options;
    options.reserve(std::size(divisionRows));
    for (const DivisionRow& row : divisionRows) {
        options.append(NatalChartDivisionOption(
            LocalizationService::getString(QStringLiteral("NvString.Option.Divisional.") +
                                           QString::fromLatin1(row.nameKey)),
            row.division, row.variant, row.kind));
    }
    return options;
}

QList<NatalChartStyle> MainHoroscopeViewModel::chartStyles() {
    return {NatalChartStyle::SunIrregular, NatalChartStyle::SunRegular, NatalChartStyle::Guru,
            NatalChartStyle::Bringu};
}

// ---- settings, theme and language ----

void MainHoroscopeViewModel::applyDisplaySettings(const DisplayChartSettings& settings) {
    // Stored first, so that a chart widget made later starts from the same settings in
    // `ensureChartInstance`. The theme handler passes this very member in, which makes the line a
    // harmless self-assignment.
    m_displaySettings = settings;
    setSelectedChartStyle(natalChartStyleOf(settings.defaultChartStyle));

    // The copies start from the brushes in use, so a colour that gives no valid value, such as an
    // invalid highlight colour, leaves the present brush in place.
    QBrush foreground = m_chartForeground;
    QBrush line = m_chartLineBrush;
    QBrush highlight = m_chartHighlightBrush;
    ChartDisplayRules::resolveChartInk(settings, foreground, line);
    const ChartColorDefaults defaults = UiThemeManager::getChartDefaults(UiThemeManager::current().id);
    const QColor highlightColor(defaults.highlightColor);
    if (highlightColor.isValid())
        highlight = QBrush(highlightColor);
    bool changed = setField(m_chartForeground, foreground, "ChartForeground");
    // The `setField` call stands left of `||` on purpose: with `changed` first, a change already
    // found would skip the call and the field would keep its old value.
    changed = setField(m_chartLineBrush, line, "ChartLineBrush") || changed;
    changed = setField(m_chartHighlightBrush, highlight, "ChartHighlightBrush") || changed;
    if (changed)
        emit chartBrushesChanged();

    // All chart widgets take the style and colours here, whereas `setSelectedChartStyle` reaches
    // the primary one only. A style picked for a single widget is therefore replaced whenever
    // settings or theme are applied.
    for (const auto& [id, model] : m_chartInstances) {
        model->setSelectedChartStyle(m_selectedChartStyle);
        model->applyChartColors(settings);
    }

    m_chartsTab->updateSettings(settings);
}

void MainHoroscopeViewModel::onSettingsChanged(const DisplayChartSettings& settings) {
    applyDisplaySettings(settings);
    m_chartsTab->updateSettings(settings);
    updateChartRotation();
}

void MainHoroscopeViewModel::relabelDivisions() {
    // Recorded before the notifications below go out, so that an `updateFromResults` started by
    // one of them finds the names up to date and does not relabel again.
    m_divisionsCulture = LocalizationService::currentCulture();
    // A copy, because the list is replaced on the next line and the selection has to be looked up
    // again in the new one.
    const NatalChartDivisionOption remembered = m_selectedDivision;
    setList(m_divisions, buildDivisionOptions(), "Divisions");
    emit divisionsChanged();

    const auto match =
        std::find_if(m_divisions.cbegin(), m_divisions.cend(),
                     [&](const NatalChartDivisionOption& o) { return sameDivision(o, remembered); });
    // Assigned directly, since `setSelectedDivision` would also push the division to the primary
    // chart and map the whole chart again, although only the name differs. The fallback to the
    // first option keeps the selection inside the list.
    m_selectedDivision = match != m_divisions.cend() ? *match : m_divisions.constFirst();
    notifyChanged("SelectedDivision");
    notifyChanged("SelectedDivisionName");
    emit selectedDivisionChanged();
    // Each chart widget names its division in the new language too; the division itself stays.
    for (const auto& [id, model] : m_chartInstances) {
        const NatalChartDivisionOption shown = model->selectedDivision();
        const auto same = std::find_if(m_divisions.cbegin(), m_divisions.cend(),
                                       [&](const NatalChartDivisionOption& o) { return sameDivision(o, shown); });
        // A widget whose division is not in the table keeps the option it has.
        if (same != m_divisions.cend())
            model->relabelDivision(*same);
    }
}

void MainHoroscopeViewModel::refreshLocalization() {
    // The names may be up to date already, because `updateFromResults` relabels too when a chart
    // reaches it before the language event does.
    if (m_divisionsCulture != LocalizationService::currentCulture())
        relabelDivisions();

    if (m_birthNameIsPlaceholder) {
        m_birthName = text("NvString.Main.Value.CurrentChart");
        notifyChanged("BirthName");
        emit birthChanged();
    }
    m_subGridTitle = text("NvString.Main.Context.Erashtaka");

    // Many texts are made while a chart is mapped, so a chart last mapped in another language is
    // mapped again. When that has happened already, `m_mappedCulture` matches and the work is not
    // done twice.
    if (m_currentResult && m_currentRequest && m_mappedCulture != LocalizationService::currentCulture())
        updateFromResults(m_currentResult, m_currentRequest);

    // These properties are notified without a check for change, because their texts depend on the
    // language even where the data behind them stays the same.
    for (const char* name : {"Status", "AspectPanelTitle", "SelectedYogaDetail", "SubGridTitle",
                             "DasaModeName", "IsNaarayanaDasa", "DasaDepthLabel", "DasaDisplayRows"})
        notifyChanged(name);
    emit rowsChanged();
    emit dasaModeChanged();
    // Runs after the mode name has its new language, as the path is built from that name.
    setField(m_dasaPath, buildDasaPath(), "DasaPath", &MainHoroscopeViewModel::dasaChanged);
    // The periods held stay (their names are keys); the summary is a text of the language.
    if (m_dasaMoment)
        setField(m_dasaSummary, buildDasaSummary(m_dasaRows, *m_dasaMoment), "DasaSummary",
                 &MainHoroscopeViewModel::dasaChanged);
}

// ---- selection ----

void MainHoroscopeViewModel::setSelectedDivision(const std::optional<NatalChartDivisionOption>& option) {
    // An empty choice is ignored and leaves the current division selected. The equality test ends
    // the call when a view writes back the value it was just given.
    if (!option || *option == m_selectedDivision)
        return;
    setField(m_selectedDivision, *option, "SelectedDivision");
    notifyChanged("SelectedDivisionName");
    emit selectedDivisionChanged();
    // Only the primary chart follows the tab's picker; the other chart widgets keep the division
    // chosen in them.
    if (ChartInstanceViewModel* const* primary = m_chartInstances.find(primaryChartId))
        (*primary)->setSelectedDivision(option);
    // Maps the chart held again for the new division. If that division is not loaded yet,
    // `updateFromResults` returns early and the old rows stay until `onVargaLoaded` runs it once
    // more.
    if (m_currentResult && m_currentRequest)
        guarded([this] { updateFromResults(m_currentResult, m_currentRequest); });
}

void MainHoroscopeViewModel::setSelectedChartStyle(NatalChartStyle style) {
    // The early return also ends a round trip: the primary chart reports its style change back to
    // this setter (see `ensureChartInstance`), which then finds the value unchanged and stops.
    if (!setField(m_selectedChartStyle, style, "SelectedChartStyle",
                  &MainHoroscopeViewModel::selectedChartStyleChanged))
        return;
    if (ChartInstanceViewModel* const* primary = m_chartInstances.find(primaryChartId))
        (*primary)->setSelectedChartStyle(style);
}

void MainHoroscopeViewModel::setLeftRailSections(const QList<MainInfoSection>& sections) {
    setList(m_leftRailSections, sections, "LeftRailSections");
    emit rowsChanged();
}

void MainHoroscopeViewModel::setSelectedYoga(const std::optional<YogaSummaryRow>& yoga) {
    // The detail text depends on the selected yoga, so it is announced only when the selection
    // really changed.
    if (setField(m_selectedYoga, yoga, "SelectedYoga"))
        notifyChanged("SelectedYogaDetail");
}

void MainHoroscopeViewModel::setLastClickedHouseNumber(int house) {
    setField(m_lastClickedHouseNumber, house, "LastClickedHouseNumber",
             &MainHoroscopeViewModel::lastClickedHouseNumberChanged);
}

QString MainHoroscopeViewModel::birthInitial() const {
    return ChartDisplayRules::initialOf(m_birthName);
}

// ---- chart intake ----

void MainHoroscopeViewModel::onVargaLoaded(const std::shared_ptr<const ChartDto>& chart) {
    if (!m_currentResult || !m_currentRequest || !m_currentResult->tathKalaChart)
        return;
    // Compares addresses and not contents: only tables for the chart inside the result held count,
    // so a late arrival for an earlier chart is ignored even if its values are equal.
    if (chart.get() == &*m_currentResult->tathKalaChart)
        updateFromResults(m_currentResult, m_currentRequest);
}

std::optional<VargaTables> MainHoroscopeViewModel::tablesIfReady(const Result& result,
                                                                 const NatalChartDivisionOption& option) {
    // Asks `ready` first, so tables still on their way come back as none, and the caller can leave
    // the rows it shows untouched.
    if (!VargaTablesStore::ready(result, option))
        return std::nullopt;
    return VargaTablesStore::get(result, option);
}

QList<YogaSummaryRow> MainHoroscopeViewModel::buildYogaRows(const TathKalaCalculationResult& result) const {
    // Yoga rows exist for the rasi chart only. With division 9 chosen, for example, the list is a
    // single row with an explaining text.
    if (m_selectedDivision.division != 1)
        return {
            {text("NvString.Main.Value.DivisionalYogas"), text("NvString.Main.Value.DivisionalYogasDetail")}};
    return YogaInstanceViewModel::rasiYogaRows(&result);
}

QList<ParivartanaPair> MainHoroscopeViewModel::parivartanaOf(const TathKalaCalculationResult& result) {
    // Missing tables and a missing list both give an empty list, so the exchanges of an earlier
    // chart are cleared rather than kept.
    if (!result.rashiTables || !result.rashiTables->parivartana)
        return {};
    return *result.rashiTables->parivartana;
}

void MainHoroscopeViewModel::updateFromResults(Result result, Request request) {
    // Kept before any early return, because `onVargaLoaded` recognises an awaited chart by the
    // result held here. The parameters are taken by value since callers pass these same members
    // in, and the copies keep the chart alive if a slot replaces them meanwhile.
    m_currentResult = result;
    m_currentRequest = request;
    const std::shared_ptr<const ChartDto> chart = VargaTablesStore::chartOf(result);
    if (!chart || !request)
        return;
    // Until the chosen division has arrived the tab keeps showing what it showed; its arrival
    // (VargaLoadedMessage for this chart) runs this again.
    if (!VargaStore::ready(chart, m_selectedDivision))
        return;

    // A chart with metadata but no user name shows an empty name, not the placeholder. Clearing
    // the flag stops `refreshLocalization` from writing the placeholder over it. Without metadata
    // the name shown so far stays.
    if (const auto metadata = CalculationBoundary::currentChart().metadata) {
        m_birthName = metadata->userName.value_or(QString());
        m_birthNameIsPlaceholder = false;
    }
    const HoroscopeSettings settings = HoroscopeSettingsStore().load();
    // A language switch can bring the chart again before this model hears of it: the charts are told
    // their divisions' new names first, so that they are measured once, in one language.
    if (m_divisionsCulture != LocalizationService::currentCulture())
        relabelDivisions();

    setList(m_natalChartHouses, ChartMapper::mapToHouses(chart, m_selectedDivision, &settings.displayCharts),
            "NatalChartHouses");
    const std::optional<VargaTables> tables = tablesIfReady(result, m_selectedDivision);
    // Grid rows are replaced only when their table is there; otherwise the previous rows remain.
    // The aspect rows further down follow the same rule, while the left rail and the sub-grid are
    // emptied when their data is missing.
    if (tables && tables->gridRows) {
        if (const auto* rows = tables->gridRows->find(MainGridMode::BasicBody))
            setList(m_gridRows, *rows, "GridRows");
    }

    m_chartsTab->updateResult(result);
    m_aspectsTab->update(result->aspectMatrixRows);
    m_astronomyTab->showChart(*result);
    setField(m_panchanga, result->panchanga, "Panchanga");

    // A reference into the request, valid to the end of the method because the `request` parameter
    // holds it.
    const DateTime& moment = request->targetDateTime;
    const QLocale locale = LocalizationService::currentLocale();
    // Birth and ascendant texts are assigned without a signal here. Their notifications follow in
    // one go near the end, when all of them belong to the same chart.
    m_birthDate = formatBirthDate(moment);
    m_birthTime = DateFormat::format(moment.date(), moment.time(), 0, u"HH:mm:ss", locale);
    m_birthPlace = formatCoordinatePair(request->temporaryLatitude, request->temporaryLongitude);

    // The ascendant is moved into the chosen division first, so both its sign name and its degree
    // text describe that division and not the rasi chart.
    const double ascendant =
        ChartMapper::mapDivisionalLongitude(chart, m_selectedDivision, chart->ascendantLongitude);
    m_ascendantName = ChartMapper::getDefaultSignName(signOf(ascendant));
    m_ascendantSputa = CalculationBoundary::formatDegree(ascendant);

    setList(m_leftRailSections,
            result->insights && result->insights->infoPanel ? *result->insights->infoPanel
                                                            : QList<MainInfoSection>(),
            "LeftRailSections");
    if (tables && tables->aspects) {
        if (const auto* rows = tables->aspects->find(AspectGridMode::GrahaDrushti))
            setList(m_aspectRows, *rows, "AspectRows");
    }
    setList(m_yogaRows, buildYogaRows(*result), "YogaRows");
    // The rows were just replaced, so the selection goes back to the first one, or to none for an
    // empty list. This happens on each run, also when the same chart is mapped again.
    setSelectedYoga(m_yogaRows.isEmpty() ? std::nullopt : std::optional(m_yogaRows.constFirst()));

    // The sub-grid always shows the rasi tables, whatever division is chosen.
    setField(m_subGridTitle, text("NvString.Main.Context.Erashtaka"), "SubGridTitle");
    // The pointer refers to data inside `result`, which stays alive through this method. It is
    // null when the tables or this mode are missing, and the list is then cleared.
    const QList<SubGridRow>* erashtaka = result->rashiTables && result->rashiTables->subGridRows
                                             ? result->rashiTables->subGridRows->find(SubGridMode::Erashtaka)
                                             : nullptr;
    setList(m_subGridRows, erashtaka ? *erashtaka : QList<SubGridRow>(), "SubGridRows");
    m_arudhas = result->arudhas.value_or(QList<SpecialPoint>());

    // Asks again only if the answer held is for another request, division or dasa request, so a
    // repeat run after a language switch costs no calculation. If no key can be built the
    // comparison differs and the refresh starts, which then reports the failure or empties the
    // strip.
    if (!m_mahaAnswered || m_mahaAnswered != dasaKeyOf(*result, *request))
        m_lastDasaRefresh = refreshDasaAsync();

    setList(m_parivartanaExchanges, std::optional(parivartanaOf(*result)), "ParivartanaExchanges");
    // A new chart brings the default style back, to the picker as to the charts; the same chart shown
    // again (another division, divisions arriving) keeps the style chosen.
    if (m_styledResult && m_styledResult != result)
        setSelectedChartStyle(natalChartStyleOf(settings.displayCharts.defaultChartStyle));
    // Lets the next call tell, by pointer, a new chart from the same one shown again. It is null
    // before the first chart, so that chart resets nothing and a style restored from a widget's
    // saved settings survives.
    m_styledResult = result;
    // The charts are updated after the style is settled, so they receive the new chart with the
    // right style already set.
    for (const auto& [id, model] : m_chartInstances)
        model->updateFromResult(result, settings.displayCharts);
    // Dasa models need the request as well as the result, which is why they have a loop of their
    // own and do not go through `showInEach`.
    for (const auto& [id, model] : m_dasaInstances)
        model->updateFromResult(result, request);
    LinkedWidgetModels::showInEach(result, m_aspectInstances, m_subGridInstances, m_yogaInstances,
                                   m_planetGridInstances);
    // Sent only after the rows, texts and widget models above are set, so a slot that reads
    // several properties finds them all from one chart.
    emit chartChanged();
    emit rowsChanged();

    for (const char* name : {"BirthName", "BirthInitial", "BirthDate", "BirthTime", "BirthPlace",
                             "AscendantName", "AscendantSputa"})
        notifyChanged(name);
    emit birthChanged();

    updateChartRotation();
    // Set last: a run that returned early or threw leaves the old language recorded, and
    // `refreshLocalization` will then map the chart again.
    m_mappedCulture = LocalizationService::currentCulture();
}

void MainHoroscopeViewModel::updateChartRotation() {
    const std::shared_ptr<const ChartDto> chart = VargaTablesStore::chartOf(m_currentResult);
    // Mapping the ascendant needs the chosen division's data. Until it has arrived the first sign
    // stays as it is.
    if (!chart || !VargaStore::ready(chart, m_selectedDivision))
        return;
    const double ascendant =
        ChartMapper::mapDivisionalLongitude(chart, m_selectedDivision, chart->ascendantLongitude);
    // The sign of the divisional ascendant becomes the first sign: an ascendant mapped to 95
    // degrees gives floor(3.17) + 1 = 4.
    bool changed = setField(m_firstRashiSign, signOf(ascendant), "FirstRashiSign");
    // The label is reset to none each time, so the sign number alone tells where the chart starts.
    changed = setField(m_firstRashiLabel, std::optional<QString>(), "FirstRashiLabel") || changed;
    if (changed)
        emit chartChanged();
}

// ---- texts ----

QString MainHoroscopeViewModel::formatBirthDate(const DateTime& moment) {
    return LocalizedDateFormatter::formatDate(moment);
}

QString MainHoroscopeViewModel::formatCoordinatePair(double latitude, double longitude) {
    return formatCoordinate(latitude, QStringLiteral("NvString.Common.North"),
                            QStringLiteral("NvString.Common.South")) +
           QStringLiteral(", ") +
           formatCoordinate(longitude, QStringLiteral("NvString.Common.East"),
                            QStringLiteral("NvString.Common.West"));
}

QString MainHoroscopeViewModel::formatCoordinate(double value, const QString& positiveKey,
                                                 const QString& negativeKey) {
    const QLocale locale = LocalizationService::currentLocale();
    // Degrees and minutes come from the absolute value, and the sign only picks the suffix. For a
    // latitude of -33.8675 that is 33 degrees, 0.8675 * 60 = 52.05 minutes and the South text.
    const double absolute = std::abs(value);
    double degrees = std::floor(absolute);
    QString minutes = NumberFormat::format((absolute - degrees) * 60.0, u"00.##", locale);
    // Minutes are shown to two decimals; a value that rounds to 60 belongs to the next degree.
    if (minutes == NumberFormat::format(60.0, u"00.##", locale)) {
        // For 12.99999 the minutes are 59.9994, which formats like 60, so the text becomes 13
        // degrees and 00 minutes. Comparing formatted texts makes the test follow exactly the
        // rounding the reader sees.
        degrees += 1;
        minutes = NumberFormat::format(0.0, u"00.##", locale);
    }
    // Zero counts as positive, so the equator reads as North and the prime meridian as East.
    const QString suffix = LocalizationService::getString(value >= 0 ? positiveKey : negativeKey);
    return NumberFormat::format(degrees, u"0", locale) + QLatin1Char(' ') +
           LocalizationService::getString(QStringLiteral("NvString.Field.DegreesShort")) + QLatin1Char(' ') +
           minutes + QStringLiteral("' ") + suffix;
}

// ---- dasa strip ----

QString MainHoroscopeViewModel::dasaModeName() const {
    return DasaTexts::modeName(m_dasaMode);
}

QList<DasaGridRow> MainHoroscopeViewModel::dasaDisplayRows() const {
    return DasaGridRow::rowsOf(m_dasaRows, m_dasaMoment);
}

void MainHoroscopeViewModel::selectDasa(DasaMode mode) {
    // Without a chart the mode cannot be switched, because there would be nothing to calculate for
    // it.
    if (mode == m_dasaMode || !m_currentResult || !m_currentRequest)
        return;
    // The mode must change before the refresh starts, as the refresh reads `m_dasaMode` to build
    // its request. Until the answer arrives the old periods stay visible.
    setDasaMode(mode);
    m_lastDasaRefresh = refreshDasaAsync();
}

void MainHoroscopeViewModel::setDasaMode(DasaMode mode) {
    // The derived names and flags are notified only on a real change. No periods are asked for
    // here; that is left to the caller.
    if (!setField(m_dasaMode, mode, "SelectedDasaMode", &MainHoroscopeViewModel::dasaModeChanged))
        return;
    for (const char* name : {"DasaModeName", "IsVimsottariDasa", "IsYoginiDasa", "IsNaarayanaDasa"})
        notifyChanged(name);
}

std::optional<DasaRequest> MainHoroscopeViewModel::buildDasaRequest(const TathKalaCalculationResult& result,
                                                                    const TathKalaCalculationRequest& request,
                                                                    DasaMode mode) {
    // None means that this chart has no dasa to ask for, which is not a failure:
    // `refreshDasaAsync` then empties the strip without calling the service.
    if (!result.tathKalaChart)
        return std::nullopt;
    const ChartDto& chart = *result.tathKalaChart;
    DasaRequest dasa;
    dasa.mode = mode;
    dasa.birth = request.targetDateTime;
    // Read from the store on each call. As part of the request it also goes into the
    // `DasaAnswerKey`, which keeps answers for different year lengths apart.
    dasa.yearDays = HoroscopeSettingsStore().load().calculation.dasaYearLength;
    // Naarayana gets the chart itself and not a seed longitude, so the seed is 0. The divisional
    // charts are left out of what is sent.
    if (mode == DasaMode::Naarayana) {
        dasa.seedLongitude = 0;
        dasa.chart = chart.withoutVargas();
        return dasa;
    }
    // Vimsottari and Yogini count from the Moon.
    if (!chart.planets)
        return std::nullopt;
    const auto moon =
        std::find_if(chart.planets->cbegin(), chart.planets->cend(),
                     [](const PlanetPositionDto& p) { return p.name == QLatin1StringView("Mo"); });
    // A planet list without the Moon gives no seed, and so no request.
    if (moon == chart.planets->cend())
        return std::nullopt;
    dasa.seedLongitude = moon->longitude;
    return dasa;
}

QString MainHoroscopeViewModel::buildDasaSummary(const QList<DasaPeriodDto>& rows,
                                                 const DateTime& moment) const {
    return DasaTexts::summary(rows, moment, dasaModeName());
}

QString MainHoroscopeViewModel::buildDasaPath() const {
    return DasaTexts::path(dasaModeName(), {});
}

// Has to build the key from the same three parts as the `emplace` in `refreshDasaAsync`. A part
// added in one place only would keep the two from matching, and each update would calculate the
// dasa again.
std::optional<DasaAnswerKey>
MainHoroscopeViewModel::dasaKeyOf(const TathKalaCalculationResult& result,
                                  const TathKalaCalculationRequest& request) const {
    try {
        if (std::optional<DasaRequest> dasa = buildDasaRequest(result, request, m_dasaMode))
            return DasaAnswerKey(request, m_selectedDivision, std::move(*dasa));
    } catch (...) {
        // Not known: the refresh asks, and reports the failure.
    }
    return std::nullopt;
}

// Answers are matched to their refresh by generation: a late answer for an older chart or mode never
// replaces a newer one, and no request needs cancelling.
QCoro::Task<void> MainHoroscopeViewModel::refreshDasaAsync() {
    // Raised before any return, so even a refresh that stops at once makes the answers still under
    // way outdated.
    const int generation = ++m_dasaGeneration;
    // Cleared until a new answer is in. An update arriving in between finds no key and starts
    // another refresh, whose higher generation then wins.
    m_mahaAnswered.reset();
    // Local copies, because the members can point to another chart by the time the wait ends. They
    // also keep this chart and request alive meanwhile.
    const Result result = m_currentResult;
    const Request request = m_currentRequest;
    if (!result || !request)
        co_return;
    // Remembered for the same reason: the answer is filed under the division chosen when it was
    // asked for.
    const NatalChartDivisionOption division = m_selectedDivision;
    std::optional<DasaRequest> dasaRequest;
    try {
        dasaRequest = buildDasaRequest(*result, *request, m_dasaMode);
    } catch (...) {
        // Nobody awaits this task: a failure not reported here would be lost.
        Messenger::instance().send(UpdateStatusBarMessage{LocalizationService::format(
            QStringLiteral("NvString.Status.DasaFailed"), FailureText::of(std::current_exception()))});
        co_return;
    }

    QList<DasaPeriodDto> periods;
    // Without a request `periods` stays empty, and the code goes on to the end, so the periods of
    // the chart before are removed.
    if (dasaRequest) {
        // The model can be deleted during the wait, for instance when the tab closes. The guarded
        // pointer turns null then, and no member may be touched before it has been checked.
        const QPointer<MainHoroscopeViewModel> self(this);
        std::exception_ptr failure;
        try {
            periods = co_await CalcServices::current()->calculateDasaAsync(*dasaRequest, {});
        } catch (...) {
            failure = std::current_exception();
        }
        // Handled before the check on `self` because nothing here uses a member, so a failure is
        // reported even when the model is gone. A cancelled request ends silently.
        if (failure) {
            if (!FailureText::isCancellation(failure))
                Messenger::instance().send(UpdateStatusBarMessage{LocalizationService::format(
                    QStringLiteral("NvString.Status.DasaFailed"), FailureText::of(failure))});
            co_return;
        }
        if (!self)
            co_return;
    }
    // Suppose generation 4 asks for Vimsottari and the user switches to Yogini, which starts
    // generation 5. The answer to 4 then finds 4 != 5 and is dropped, whichever of the two comes
    // first.
    if (generation != m_dasaGeneration)
        co_return;
    m_mahaPeriods = periods;
    // Filed only for an answer that was really calculated. With no request to file, the next
    // update tries again.
    if (dasaRequest)
        m_mahaAnswered.emplace(*request, division, *dasaRequest);
    resetDasaNavigation(request->targetDateTime);
}

void MainHoroscopeViewModel::resetDasaNavigation(const DateTime& moment) {
    // The moment is set before the notifications, because the display rows are computed from the
    // periods together with it.
    m_dasaMoment = moment;
    setField(m_dasaPath, buildDasaPath(), "DasaPath");
    setList(m_dasaRows, m_mahaPeriods, "DasaRows");
    notifyChanged("DasaDisplayRows");
    // Must follow the replacement of the rows, since the summary is built from `m_dasaRows`. The
    // single signal at the end covers path, rows and summary together.
    setField(m_dasaSummary, buildDasaSummary(m_dasaRows, moment), "DasaSummary");
    emit dasaChanged();
}

} // namespace nv::ui

namespace nv::ui {

// ---- dashboard ----

QString MainHoroscopeViewModel::layoutFileName() const {
    return DashboardLayoutFiles::mainHoroscope();
}

DashboardLayoutSettings MainHoroscopeViewModel::defaultLayout() const {
    // A default-constructed layout, which is also what the `Full` preset returns, so both show the
    // same dashboard.
    return DashboardLayoutSettings();
}

DashboardLayoutSettings MainHoroscopeViewModel::getLayoutPreset(MainLayoutPreset preset) {
    DashboardLayoutSettings layout;
    using Type = DashboardWidgetType;
    switch (preset) {
    // The widgets fill the grid of three columns and two rows without a gap: the rail takes column
    // 0 over both rows, chart and dasa share the top, and the planet grid spans columns 1 and 2
    // below them. Changing a span means moving its neighbours too.
    case MainLayoutPreset::Simple:
        layout.columnWidthStars = {0.9, 1.5, 1.0};
        layout.rowHeightStars = {1.4, 0.9};
        layout.widgets = {
            presetWidget(Type::LeftRail, 0, 0, 2, 1, true), presetWidget(Type::Chart, 0, 1, 1, 1, true),
            presetWidget(Type::Dasa, 0, 2, 1, 1, false), presetWidget(Type::PlanetGrid, 1, 1, 1, 2, false)};
        break;
    // Two columns and no left rail: chart and dasa stand side by side, with the planet grid across
    // the full width below. Only the chart is protected.
    case MainLayoutPreset::LargePrint:
        layout.columnWidthStars = {1.6, 1.0};
        layout.rowHeightStars = {1.5, 1.0};
        layout.widgets = {presetWidget(Type::Chart, 0, 0, 1, 1, true),
                          presetWidget(Type::Dasa, 0, 1, 1, 1, false),
                          presetWidget(Type::PlanetGrid, 1, 0, 1, 2, false)};
        break;
    // Leaves the layout as constructed. A number that matches no preset ends with the same result.
    case MainLayoutPreset::Full:
        break;
    }
    return layout;
}

QList<DashboardWidgetType> MainHoroscopeViewModel::supportedWidgetTypes() const {
    using Type = DashboardWidgetType;
    // Each kind listed here has its own case in `createWidgetControl`. A kind added to one must be
    // added to the other, or it would be offered and then show only its name.
    return {Type::LeftRail, Type::Chart, Type::Dasa,      Type::SubGrid,
            Type::Aspect,   Type::Yoga,  Type::PlanetGrid};
}

DashboardWidgetRequest MainHoroscopeViewModel::createWidgetControl(const WidgetPlacement& placement,
                                                                   const WidgetSettingsMap& settings) {
    DashboardWidgetRequest request;
    request.type = placement.type;
    switch (placement.type) {
    case DashboardWidgetType::LeftRail:
        // The left rail has no model of its own; it reads its sections and birth texts from this
        // one.
        request.model = this;
        break;
    case DashboardWidgetType::Chart:
        // Chart models are kept by chart id but their settings by widget id. Two placements with
        // the same chart id therefore share one model, and the settings of whichever is made first
        // apply.
        request.model =
            ensureChartInstance(placement.chartId.value_or(primaryChartId),
                                settings.value(DashboardLayoutSettings::settingsKey(placement.id)));
        break;
    case DashboardWidgetType::Dasa:
        request.model = ensureDasaInstance(DashboardLayoutSettings::settingsKey(placement.id),
                                           placement.linkedChartId,
                                           settings.value(DashboardLayoutSettings::settingsKey(placement.id)));
        break;
    case DashboardWidgetType::Aspect:
        request.model = ensureAspectInstance(placement.id, placement.linkedChartId,
                                             settings.value(DashboardLayoutSettings::settingsKey(placement.id)));
        break;
    case DashboardWidgetType::Yoga:
        // Takes neither link nor saved settings.
        request.model = ensureYogaInstance(placement.id);
        break;
    case DashboardWidgetType::SubGrid:
        request.model = ensureSubGridInstance(placement.id, placement.linkedChartId,
                                              settings.value(DashboardLayoutSettings::settingsKey(placement.id)));
        break;
    case DashboardWidgetType::PlanetGrid:
        request.model = ensurePlanetGridInstance(placement.id, placement.linkedChartId);
        break;
    default:
        // Kinds of other dashboards show their kind's name, and saved layouts keep them.
        request.fallbackText = dashboardWidgetTypeName(placement.type);
        break;
    }
    return request;
}

ChartInstanceViewModel*
MainHoroscopeViewModel::ensureChartInstance(const QString& chartId,
                                            const std::shared_ptr<WidgetSettings>& settings) {
    // An existing chart is returned as it stands, and `settings` is not applied to it. Rebuilding
    // the dashboard thus keeps the division and style the user has chosen since.
    if (ChartInstanceViewModel* const* found = m_chartInstances.find(chartId))
        return *found;
    auto* model = new ChartInstanceViewModel(chartId, this, m_selectedDivision);
    // The general display settings go first, so that the widget's own saved settings, applied
    // next, can override them.
    model->applyDisplaySettings(m_displaySettings);
    if (settings)
        model->applySettings(*settings);
    // Must come before the style is set below, because `setSelectedChartStyle` looks the primary
    // chart up in this map.
    m_chartInstances.insertOrAssign(chartId, model);
    if (chartId == primaryChartId) {
        // The toolbar's picker names the primary chart's style, whichever menu chose it.
        setSelectedChartStyle(model->selectedChartStyle());
        // Together with `setSelectedChartStyle` this links picker and chart in both directions;
        // the loop ends there because an unchanged value is not passed on. With both objects as
        // parties to the connection, Qt removes it when either one is deleted.
        connect(model, &ChartInstanceViewModel::selectedChartStyleChanged, this,
                [this, model] { setSelectedChartStyle(model->selectedChartStyle()); });
    }
    // A chart widget added after the calculation is filled at once, without waiting for the next
    // chart.
    if (m_currentResult && m_currentRequest)
        model->updateFromResult(m_currentResult, HoroscopeSettingsStore().load().displayCharts);
    return model;
}

DasaInstanceViewModel*
MainHoroscopeViewModel::ensureDasaInstance(const QString& widgetId, const std::optional<QString>& linkedChartId,
                                           const std::shared_ptr<WidgetSettings>& settings) {
    bool isNew = false;
    // Uses `ensure` and not `ensureShowing`, because a dasa model needs the request as well as the
    // result to show a chart.
    DasaInstanceViewModel* model =
        LinkedWidgetModels::ensure(m_dasaInstances, widgetId, linkedChartId, isNew, [&] {
            auto* made = new DasaInstanceViewModel(this, linkedChartId, this);
            if (settings)
                made->applySettings(*settings);
            return made;
        });
    // A model that was kept has been given its chart already; only a new one needs it here.
    if (isNew && m_currentResult && m_currentRequest)
        model->updateFromResult(m_currentResult, m_currentRequest);
    return model;
}

AspectInstanceViewModel* MainHoroscopeViewModel::ensureAspectInstance(
    const QUuid& widgetId, const std::optional<QString>& linkedChartId,
    const std::shared_ptr<WidgetSettings>& settings) {
    return LinkedWidgetModels::ensureShowing(m_aspectInstances, this, widgetId, linkedChartId, settings,
                                             m_currentResult);
}

YogaInstanceViewModel* MainHoroscopeViewModel::ensureYogaInstance(const QUuid& widgetId) {
    const QString key = DashboardLayoutSettings::settingsKey(widgetId);
    // Yoga models are kept by widget id alone. There is no link to compare, so an existing model
    // is returned without the check `ensure` makes.
    if (YogaInstanceViewModel* const* found = m_yogaInstances.find(key))
        return *found;
    auto* model = new YogaInstanceViewModel(this);
    m_yogaInstances.insertOrAssign(key, model);
    if (m_currentResult)
        model->updateFromResult(m_currentResult);
    return model;
}

SubGridInstanceViewModel* MainHoroscopeViewModel::ensureSubGridInstance(
    const QUuid& widgetId, const std::optional<QString>& linkedChartId,
    const std::shared_ptr<WidgetSettings>& settings) {
    return LinkedWidgetModels::ensureShowing(m_subGridInstances, this, widgetId, linkedChartId, settings,
                                             m_currentResult);
}

PlanetGridInstanceViewModel*
MainHoroscopeViewModel::ensurePlanetGridInstance(const QUuid& widgetId,
                                                 const std::optional<QString>& linkedChartId) {
    // Planet grids have no saved settings to restore, hence the null, which `ensureShowing` skips.
    // Accordingly `captureWidgetSettings` leaves them out.
    return LinkedWidgetModels::ensureShowing(m_planetGridInstances, this, widgetId, linkedChartId, nullptr,
                                             m_currentResult);
}

void MainHoroscopeViewModel::captureWidgetSettings(const QList<WidgetPlacement>& placements,
                                                   WidgetSettingsMap& target) {
    // These maps are keyed by the widget's settings key already and can be written out directly.
    // Charts are keyed by chart id, so the loop below needs the placements to find the widget each
    // one belongs to.
    LinkedWidgetModels::captureEach(target, m_dasaInstances, m_aspectInstances, m_subGridInstances);
    for (const WidgetPlacement& placement : placements) {
        if (placement.type != DashboardWidgetType::Chart)
            continue;
        if (ChartInstanceViewModel* const* model =
                m_chartInstances.find(placement.chartId.value_or(primaryChartId)))
            target.insertOrAssign(DashboardLayoutSettings::settingsKey(placement.id),
                                  std::make_shared<WidgetSettings>((*model)->captureSettings()));
    }
}

std::optional<NatalChartDivisionOption> MainHoroscopeViewModel::chartDivision(const QString& chartId) const {
    // None for an id that has no chart widget yet, which leaves the choice of a fallback to the
    // caller.
    if (ChartInstanceViewModel* const* model = m_chartInstances.find(chartId))
        return (*model)->selectedDivision();
    return std::nullopt;
}

Command* MainHoroscopeViewModel::applyLayoutPresetCommand() {
    // Made on first use and then kept, so later calls return the same command object.
    if (!m_applyLayoutPreset)
        m_applyLayoutPreset = new Command(
            [this](const QVariant& preset) {
                // With no dashboard listening the layout is not even built.
                if (!isSignalConnected(QMetaMethod::fromSignal(&IDashboardViewModel::presetLayoutRequested)))
                    return;
                // The preset arrives as a plain number from the view. A value that is no number
                // converts to 0, and one outside the presets gives the default layout.
                emit presetLayoutRequested(getLayoutPreset(static_cast<MainLayoutPreset>(preset.toInt())));
            },
            {}, this);
    return m_applyLayoutPreset;
}

Command* MainHoroscopeViewModel::restoreSavedLayoutCommand() {
    if (!m_restoreSavedLayout)
        m_restoreSavedLayout =
            new Command([this](const QVariant&) { emit discardLayoutRequested(); }, {}, this);
    return m_restoreSavedLayout;
}

// ---- windows ----

Command* MainHoroscopeViewModel::showAnalysisCommand() const {
    return m_showAnalysis;
}

Command* MainHoroscopeViewModel::showInformationCommand() const {
    return m_showInformation;
}

QCoro::Task<void> MainHoroscopeViewModel::showAnalysisAsync() {
    if (!m_currentResult || !m_currentResult->tathKalaChart)
        co_return;
    AnalysisRequest request;
    // The divisional charts are stripped, so the request carries the base chart only.
    request.chart = m_currentResult->tathKalaChart->withoutVargas();
    // A clicked house outside 1 to 12, such as 0, falls back to the first house.
    request.house =
        m_lastClickedHouseNumber >= 1 && m_lastClickedHouseNumber <= 12 ? m_lastClickedHouseNumber : 1;
    const QPointer<MainHoroscopeViewModel> self(this);
    std::optional<AnalysisResultDto> answer;
    try {
        answer = co_await CalcServices::current()->postAsync<AnalysisResultDto>(
            QStringLiteral("/api/v1/analysis"), request, {});
    } catch (...) {
        // Reported right here, since the exception is not passed on. No member is used, so this
        // holds even if the model was deleted during the wait.
        Messenger::instance().send(UpdateStatusBarMessage{LocalizationService::format(
            QStringLiteral("NvString.Status.AnalysisFailed"), FailureText::of(std::current_exception()))});
        co_return;
    }
    // `answer` is filled whenever this point is reached, as a failure has returned above. The
    // window opens only if the model still exists.
    if (self)
        openWindow(std::make_unique<AnalysisViewModel>(*answer));
}

QCoro::Task<void> MainHoroscopeViewModel::showInformationAsync() {
    if (!m_currentResult || !m_currentRequest)
        co_return;
    // The window shows the division chosen now, even if the choice changes while the tables load.
    const NatalChartDivisionOption division = m_selectedDivision;
    const QPointer<MainHoroscopeViewModel> self(this);
    std::optional<VargaTables> tables;
    try {
        // Waits for the tables if they have not been loaded, unlike `tablesIfReady`, which gives
        // up at once. The window can therefore be asked for before the division has arrived.
        tables = co_await VargaTablesStore::getAsync(m_currentResult, division);
    } catch (...) {
        // The divisional store reports its own failures through the chart session.
        co_return;
    }
    if (self)
        openWindow(std::make_unique<ChartInfoViewModel>(*tables, division));
}

// ---- plain-text report ----

void MainHoroscopeViewModel::printText() {
    // The report takes its chart from the boundary and not from `m_currentResult`, so it needs a
    // current result and request there and does not wait for this tab's divisional tables.
    const CalculationBoundary::Chart chart = CalculationBoundary::currentChart();
    const CalculationBoundary::Result result = CalculationBoundary::currentResult();
    if (!result || !chart.request)
        return;
    HoroscopeFileMetadata metadata;
    if (chart.metadata) {
        metadata = *chart.metadata;
    } else {
        metadata.userName = QStringLiteral("Export");
        metadata.isMale = true;
        metadata.country = metadata.prov = metadata.placeE = metadata.placeS = metadata.info = QString();
    }
    // Read once and used for both report and file name, so the two cannot disagree. A clock set in
    // `m_clock` replaces the system time.
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    const QString report = ReportService::generateFullReport(*result, *chart.request, metadata, now);
    const QString suggested = QStringLiteral("Horoscope_Report_") +
                              SafeFileName::clean(metadata.userName.value_or(QString())) + u'_' +
                              now.toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".txt");
    // The text is complete before a file is asked for and is captured by value, so the reply may
    // come after this method has returned and a chart opened meanwhile does not alter it. No path
    // or an empty one writes nothing.
    Messenger::instance().send(RequestFileSaveMessage(
        suggested, QStringLiteral("txt"), [report](const std::optional<QString>& path) {
            if (path && !path->isEmpty())
                ExportFile::writeAndReport(*path, report);
        }));
}

} // namespace nv::ui
