/*
 * Shows a tree of dasa periods one level at a time, either for a chart or, in the fixed form, for
 * a seed longitude supplied from outside. The top-level periods stay in m_mahaPeriods, the drilled
 * path in m_stack and the visible level in m_rows. Fetches run as coroutines that raise
 * m_generation when they start and compare it after a wait, so an overtaken answer is dropped.
 * buildMahaRequest forms the top-level question, and m_mahaAnswered remembers which one the
 * present periods answer. Commands, settings and messages all lead into these same fetch and
 * navigation methods.
 */
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"

#include "Core/Async/FailureText.h"
#include "Models/Dasa/DasaChildrenRequest.h"
#include "Models/Messages/ChartDivisionChangedMessage.h"
#include "Models/Messages/CopyToClipboardMessage.h"
#include "Models/Messages/NavigateToTabMessage.h"
#include "Models/Messages/SetTathKalaDateMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/ChartMapper.h"
#include "Services/Calculation/Boundary/VargaStore.h"
#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "ViewModels/Horoscope/DasaEntryChartViewModel.h"
#include "ViewModels/Horoscope/DasaTexts.h"
#include "ViewModels/Horoscope/WidgetModelHost.h"
#include "ViewModels/Kit/AsyncCommand.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kit/WindowService.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace nv::ui {

namespace {

// Drilling is allowed from levels 0 to 4, so the stack holds at most five frames.
constexpr int deepestLevel = 5;

// Gives m_currentTask a finished task to hold until the first real one is started.
QCoro::Task<void> completed() {
    co_return;
}

// Two NaN values count as the same year length.
bool sameNumber(double a, double b) {
    // NaN is unequal to itself; without the second test, setting NaN again would look like a
    // change and start another fetch.
    return a == b || (std::isnan(a) && std::isnan(b));
}

void status(const QString& text) {
    Messenger::instance().send(UpdateStatusBarMessage{text});
}

} // namespace

DasaInstanceViewModel::DasaInstanceViewModel(WidgetModelHost* host, std::optional<QString> linkedChartId,
                                             QObject* parent)
    : ViewModelBase(parent)
    , m_host(host)
    , m_linkedChartId(std::move(linkedChartId))
    , m_summary(DasaTexts::modeName(DasaMode::Vimsottari))
    , m_path(DasaTexts::depthLabel(0))
    , m_currentTask(completed()) {
    makeCommands();
    Messenger::instance().subscribe<ChartDivisionChangedMessage>(
        this, [this](const ChartDivisionChangedMessage& m) {
            // Only a change to the chart this model is linked to matters, and only once there is
            // something to ask about. The fetch goes back to the top level, since other positions
            // give other periods.
            if (m.chartId == linkedId() && m_result && m_request)
                start(refreshDasaAsync(false));
        });
}

// Does not listen for division changes: the fixed form asks with its seed longitude and its own
// year figures, not with a chart.
DasaInstanceViewModel::DasaInstanceViewModel(Seeded, const QString& modeNameKey, QObject* parent)
    : ViewModelBase(parent)
    , m_isFixed(true)
    , m_fixedModeNameKey(modeNameKey)
    , m_summary(DasaTexts::modeName(DasaMode::Vimsottari))
    , m_path(DasaTexts::depthLabel(0))
    , m_currentTask(completed()) {
    makeCommands();
}

DasaInstanceViewModel* DasaInstanceViewModel::createFixedVimsottari(const QString& modeNameKey,
                                                                    QObject* parent) {
    // The Seeded tag selects the private setup of the fixed form. The object belongs to the
    // parent, or to the caller if none is given.
    return new DasaInstanceViewModel(Seeded{}, modeNameKey, parent);
}

void DasaInstanceViewModel::makeCommands() {
    // The path, the summary and the rows' names are texts of the current language.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] {
        // The rows are announced again for their names in the new language; the periods stay.
        if (!m_rows.isEmpty())
            setRows(m_rows);
        // Inside a drilled period the header describes the last frame; at the top level it
        // summarises the rows around the chart's moment. Without a request there is no moment, so
        // the texts stay.
        if (!m_stack.isEmpty())
            showFrameHeader();
        else if (m_request)
            setTexts(DasaTexts::path(dasaModeName(), {}),
                     DasaTexts::summary(m_rows, m_request->targetDateTime, dasaModeName()));
    });
    m_selectVimsottari = new Command([this](const QVariant&) { selectDasa(DasaMode::Vimsottari); }, {}, this);
    m_selectYogini = new Command([this](const QVariant&) { selectDasa(DasaMode::Yogini); }, {}, this);
    m_selectNaarayana = new Command([this](const QVariant&) { selectDasa(DasaMode::Naarayana); }, {}, this);
    m_setSeed = new Command([this](const QVariant& seed) { setVimsottariSeed(seed.toString()); }, {}, this);
    m_drill = new Command(
        [this](const QVariant& period) {
            // A parameter of another type is ignored instead of drilling into a default-made
            // period.
            if (period.canConvert<DasaPeriodDto>())
                drillIntoDasa(period.value<DasaPeriodDto>());
        },
        {}, this);
    m_reset = new Command([this](const QVariant&) { resetDasa(); }, {}, this);
    m_back = new Command([this](const QVariant&) { backDasa(); }, {}, this);
    m_setTathKala = new Command(
        [this](const QVariant& row) {
            if (row.canConvert<DasaGridRow>())
                setDasaTimeAsTathKala(row.value<DasaGridRow>());
        },
        {}, this);
    m_showEntryChart = new AsyncCommand(
        [this](const QVariant& row) {
            // Anything that is not a row becomes an empty optional, for which the coroutine ends
            // at once.
            return showDasaEntryChartAsync(row.canConvert<DasaGridRow>() ? std::optional(row.value<DasaGridRow>())
                                                                         : std::nullopt);
        },
        {}, this);
    m_setYearLength = new Command([this](const QVariant& days) { setDasaYearLength(days.toDouble()); }, {}, this);
    m_copy = new Command([this](const QVariant&) { copyDasaGrid(); }, {}, this);
}

QString DasaInstanceViewModel::linkedId() const {
    // A model without a linked id follows the chart named "primary", both for messages and for the
    // division it asks the host for.
    return m_linkedChartId.value_or(QStringLiteral("primary"));
}

QString DasaInstanceViewModel::dasaModeName() const {
    // The fixed form stores the key, not the text, so its name follows the language.
    if (m_isFixed)
        return LocalizationService::getString(m_fixedModeNameKey);
    return DasaTexts::modeName(m_mode);
}

QList<DasaGridRow> DasaInstanceViewModel::dasaDisplayRows() const {
    // The chart's moment goes along so that each row can work out the part of its period before
    // it.
    return DasaGridRow::rowsOf(m_rows, m_request ? std::optional(m_request->targetDateTime) : std::nullopt);
}

// ---- settings ----

void DasaInstanceViewModel::applySettings(const WidgetSettings& settings) {
    // Fields are written directly, without notifications or a fetch, so settings applied after
    // periods have been loaded do not change the rows shown. An empty seed keeps the present one.
    if (settings.dasaMode)
        m_mode = static_cast<DasaMode>(*settings.dasaMode);
    if (settings.vimsottariSeed && !settings.vimsottariSeed->isEmpty())
        m_seed = *settings.vimsottariSeed;
}

WidgetSettings DasaInstanceViewModel::captureSettings() const {
    WidgetSettings settings;
    // Stored as the plain enum number that applySettings casts back.
    settings.dasaMode = static_cast<int>(m_mode);
    settings.vimsottariSeed = m_seed;
    return settings;
}

// ---- mode, seed, year ----

void DasaInstanceViewModel::selectDasa(DasaMode mode) {
    // Without a chart the choice is not stored at all. That also holds for a model fed by
    // updateFromSeed, which clears m_result.
    if (mode == m_mode || !m_result || !m_request)
        return;
    if (!setField(m_mode, mode, "SelectedDasaMode", &DasaInstanceViewModel::dasaModeChanged))
        return;
    // These properties are derived from the mode and have no setter of their own to announce them.
    for (const char* name : {"DasaModeName", "IsVimsottariDasa", "IsYoginiDasa", "IsNaarayanaDasa"})
        notifyChanged(name);
    start(refreshDasaAsync(false));
}

void DasaInstanceViewModel::setVimsottariSeed(const QString& seed) {
    if (!setField(m_seed, seed, "VimsottariSeed", &DasaInstanceViewModel::vimsottariSeedChanged))
        return;
    if (m_result && m_request && m_mode == DasaMode::Vimsottari)
        start(refreshDasaAsync(false));
}

void DasaInstanceViewModel::setDaysPerYear(double days) {
    setFixedNumber(m_daysPerYear, days, "DaysPerYear", &DasaInstanceViewModel::daysPerYearChanged);
}

void DasaInstanceViewModel::setTotalYears(double years) {
    setFixedNumber(m_totalYears, years, "TotalYears", &DasaInstanceViewModel::totalYearsChanged);
}

// The fixed model's period lengths changed: its periods are fetched again along the same drill path.
void DasaInstanceViewModel::setFixedNumber(double& field, double value, const char* name,
                                           void (DasaInstanceViewModel::*notify)()) {
    if (sameNumber(value, field))
        return;
    setField(field, value, name, notify);
    // Only the fixed form uses these numbers in its request; in the other form they are stored
    // without a fetch.
    if (m_isFixed && m_request)
        start(refreshDasaAsync(true));
}

void DasaInstanceViewModel::setDasaYearLength(double days) {
    // The fixed form keeps its own year length and leaves the saved settings alone.
    if (m_isFixed) {
        setDaysPerYear(days);
        return;
    }
    const HoroscopeSettingsStore store;
    // The whole settings are loaded and saved again so that the others survive. Saving comes
    // before the refresh because buildMahaRequest reads the year length from the store.
    HoroscopeSettings settings = store.load();
    settings.calculation.dasaYearLength = days;
    // A settings file that cannot be written still leaves the new length in force for this run.
    if (const std::optional<QString> error = store.save(settings))
        status(LocalizationService::format(QStringLiteral("NvString.Status.Error"), *error));
    if (m_result && m_request)
        start(refreshDasaAsync(false));
}

// ---- fixed model ----

void DasaInstanceViewModel::updateFromSeed(Request request, const std::optional<QList<DasaPeriodDto>>& periods,
                                           double seedLongitude, double daysPerYear) {
    // Both comparisons need the old seed and request, so they must be made before the members are
    // overwritten below.
    const bool firstSeed = !m_hasSeed;
    const bool sameSeed = !firstSeed && seedLongitude == m_seedLongitude && m_request && request &&
                          m_request->targetDateTime.ticks() == request->targetDateTime.ticks();
    m_hasSeed = true;
    m_seedLongitude = seedLongitude;
    m_request = std::move(request);
    m_result = nullptr;
    // Set without the setter's refresh: the supplied periods or the fetch below follow at once.
    if (firstSeed && daysPerYear > 0 && !sameNumber(daysPerYear, m_daysPerYear))
        setField(m_daysPerYear, daysPerYear, "DaysPerYear", &DasaInstanceViewModel::daysPerYearChanged);

    // Supplied periods are used only if they fit the figures in force. With 365.25 days set here
    // and periods made for 360, the difference of 5.25 leads to a fetch with 365.25 instead. The
    // first seed skips the day test, since a positive length was taken over just above.
    if (periods && (firstSeed || std::abs(m_daysPerYear - daysPerYear) < 0.001) &&
        std::abs(m_totalYears - 120.0) < 0.001) {
        // An earlier fetch still under way must not replace the periods supplied now.
        ++m_generation;
        m_mahaPeriods = *periods;
        // These periods answer no request sent from here, so no key may vouch for them.
        m_mahaAnswered.reset();
        if (m_request)
            resetNavigation(m_request->targetDateTime);
        return;
    }
    // The drill path is kept only when the same longitude and moment arrive again; another seed
    // starts at the top level.
    start(refreshDasaAsync(sameSeed));
}

// After this the fixed form can build no request, and the next updateFromSeed counts as the first
// one, so it takes over the supplied year length again.
void DasaInstanceViewModel::clearSeed() {
    m_hasSeed = false;
    m_seedLongitude = 0;
    m_mahaPeriods.clear();
    m_mahaAnswered.reset();
    m_stack.clear();
    setLevel(0);
    if (!m_rows.isEmpty())
        setRows({});
}

// ---- fetching ----

void DasaInstanceViewModel::updateFromResult(Result result, Request request) {
    m_result = std::move(result);
    m_request = std::move(request);
    // An unchanged question keeps the rows and the drill path as they are. The first test is
    // needed because two empty optionals compare equal, which would skip the fetch when nothing
    // has been answered yet.
    if (m_mahaAnswered && m_mahaAnswered == mahaKeyIfReady())
        return;
    start(refreshDasaAsync(false));
}

// Works out, without waiting, the question a refresh would ask now. An empty result means it
// cannot be told yet, and updateFromResult then fetches.
std::optional<DasaAnswerKey> DasaInstanceViewModel::mahaKeyIfReady() const {
    if (m_isFixed || !m_result || !m_request)
        return std::nullopt;
    const std::shared_ptr<const ChartDto> chart = VargaTablesStore::chartOf(m_result);
    const std::optional<NatalChartDivisionOption> division =
        m_host ? m_host->chartDivision(linkedId()) : std::nullopt;
    // The division's positions must already be loaded, because buildMahaRequest reads them and
    // this method cannot wait for them.
    if (!chart || !VargaStore::ready(chart, division))
        return std::nullopt;
    const std::optional<DasaRequest> dasa = buildMahaRequest(chart, division);
    if (!dasa)
        return std::nullopt;
    return DasaAnswerKey(*m_request, division, *dasa);
}

void DasaInstanceViewModel::start(QCoro::Task<void> task) {
    // Only the newest task is held; an older one that is still running is recognised by its
    // generation.
    m_currentTask = std::move(task);
}

void DasaInstanceViewModel::reportFailure(std::exception_ptr failure) {
    // A cancelled operation is not a failure for the user, so the status bar stays as it is.
    if (!FailureText::isCancellation(failure))
        status(LocalizationService::format(QStringLiteral("NvString.Status.DasaFailed"),
                                           FailureText::of(failure)));
}

// Returns nothing when a needed part is missing: the request, the seed in the fixed form, or else
// the chart or a body to count from. For a chosen division the positions must be loaded
// beforehand.
std::optional<DasaRequest> DasaInstanceViewModel::buildMahaRequest(
    const std::shared_ptr<const ChartDto>& chart, const std::optional<NatalChartDivisionOption>& division) const {
    if (!m_request)
        return std::nullopt;
    DasaRequest dasa;
    dasa.birth = m_request->targetDateTime;
    // The fixed form is settled first and needs no chart: mode, seed and both year figures come
    // from its own members.
    if (m_isFixed) {
        if (!m_hasSeed)
            return std::nullopt;
        dasa.mode = DasaMode::Vimsottari;
        dasa.seedLongitude = m_seedLongitude;
        dasa.yearDays = m_daysPerYear;
        dasa.totalYears = m_totalYears;
        return dasa;
    }
    if (!chart)
        return std::nullopt;
    // Read from the store on each call, so a length saved by setDasaYearLength takes effect with
    // the next request.
    dasa.yearDays = HoroscopeSettingsStore().load().calculation.dasaYearLength;
    dasa.mode = m_mode;
    // This mode sends the chart itself, in the chosen division if there is one, and leaves the
    // seed longitude at 0.
    if (m_mode == DasaMode::Naarayana) {
        dasa.seedLongitude = 0;
        dasa.chart = (division ? ChartMapper::mapToDivisionalChart(chart, *division) : chart)->withoutVargas();
        return dasa;
    }
    const QList<PlanetPositionDto> planets = chart->planets.value_or(QList<PlanetPositionDto>());
    const auto named = [&](const QString& name) {
        return std::find_if(planets.cbegin(), planets.cend(),
                            [&](const PlanetPositionDto& p) { return p.name == name; });
    };
    double longitude = 0;
    // The chosen seed is looked for among the planets first. "Lg" is not expected to be one and
    // falls back to the ascendant; any other unknown name falls back to "Mo". If that is missing
    // too, there is no request.
    if (const auto body = named(m_seed); body != planets.cend())
        longitude = body->longitude;
    else if (m_seed == QLatin1StringView("Lg"))
        longitude = chart->ascendantLongitude;
    else if (const auto moon = named(QStringLiteral("Mo")); moon != planets.cend())
        longitude = moon->longitude;
    else
        return std::nullopt;
    // The longitude is chosen in the base chart and only then carried into the division.
    dasa.seedLongitude = ChartMapper::mapDivisionalLongitude(chart, division, longitude);
    return dasa;
}

// Answers are matched to the operation that asked by generation: a slower answer to an older request
// never replaces a newer one, and nothing needs cancelling. (Coroutines here return no optional and
// await no temporaries: g++ 12 destroys such values twice.)
QCoro::Task<void> DasaInstanceViewModel::refreshDasaAsync(bool keepPath) {
    // Raised even when there is no request, so that an answer still on its way is dropped in that
    // case too.
    const int generation = ++m_generation;
    // Cleared until a new answer is in. After a failed fetch the key stays empty, so bringing the
    // same chart again asks again.
    m_mahaAnswered.reset();
    if (!m_request)
        co_return;
    // A copy, since m_request may be replaced during the waits; the key and the moment must belong
    // to the question that was sent.
    const Request request = m_request;
    QList<int> path;
    // The indices are read now because resetNavigation empties the stack. Two frames with indices
    // 3 and 5 give the path 3, 5.
    if (keepPath) {
        for (const DasaNavigationFrame& frame : m_stack)
            path << frame.period.dasaIndex;
    }
    // Becomes null if the model is deleted during a wait, so it is tested before members are used
    // again.
    const QPointer<DasaInstanceViewModel> self(this);
    QList<DasaPeriodDto> periods;
    std::optional<DasaAnswerKey> answered;
    try {
        std::shared_ptr<const ChartDto> chart;
        std::optional<NatalChartDivisionOption> division;
        if (!m_isFixed && m_result) {
            chart = VargaTablesStore::chartOf(m_result);
            if (m_host)
                division = m_host->chartDivision(linkedId());
            if (chart) {
                // The division's positions must be in before its longitudes can be read.
                QCoro::Task<void> loading = VargaStore::ensureAsync(chart, division);
                co_await loading;
            }
        }
        if (!self)
            co_return;
        // Built only after the wait above, when the division's longitudes can be read. If no
        // request can be formed, the periods stay empty and the rows are cleared below.
        const std::optional<DasaRequest> dasa = buildMahaRequest(chart, division);
        if (dasa) {
            const DasaRequest sent = *dasa;
            // The fixed form gets no key, since updateFromResult compares keys only for a chart's
            // model.
            if (!m_isFixed)
                answered.emplace(*request, division, sent);
            QCoro::Task<QList<DasaPeriodDto>> fetch = CalcServices::current()->calculateDasaAsync(sent, {});
            periods = co_await fetch;
        }
    } catch (...) {
        reportFailure(std::current_exception());
        // On a failure the periods and rows shown before stay in place.
        co_return;
    }
    // Covers both a model that is gone and an answer overtaken by a newer fetch.
    if (!self || generation != m_generation)
        co_return;
    m_mahaPeriods = periods;
    m_mahaAnswered = answered;
    // Puts the new top-level periods into m_rows, where the walk along the path looks up its first
    // index.
    resetNavigation(request->targetDateTime);

    // Follows the old path by index, since the dates may have moved. Each step needs the children
    // loaded by the one before. An index no longer present ends the walk, leaving the level
    // reached so far on display.
    for (const int index : path) {
        const auto found = std::find_if(m_rows.cbegin(), m_rows.cend(),
                                        [index](const DasaPeriodDto& p) { return p.dasaIndex == index; });
        if (found == m_rows.cend())
            co_return;
        // Pushes the freshly fetched period, not the old frame, so the header and the next request
        // use the new dates.
        m_stack.append({*found});
        showFrameHeader();
        QList<DasaPeriodDto> children;
        try {
            const DasaChildrenRequest ask{m_mode, m_stack.constLast().period};
            QCoro::Task<QList<DasaPeriodDto>> fetch = CalcServices::current()->calculateDasaChildrenAsync(ask, {});
            children = co_await fetch;
        } catch (...) {
            reportFailure(std::current_exception());
            co_return;
        }
        // A newer fetch may have changed the stack during the wait, so this walk must not go on.
        if (!self || generation != m_generation)
            co_return;
        setRows(children);
    }
}

// The stack must hold at least one frame. The level and texts change at once, while the former
// rows stay until the children arrive.
QCoro::Task<void> DasaInstanceViewModel::showFrameRowsAsync() {
    const int generation = ++m_generation;
    showFrameHeader();
    const QPointer<DasaInstanceViewModel> self(this);
    QList<DasaPeriodDto> children;
    try {
        const DasaChildrenRequest ask{m_mode, m_stack.constLast().period};
        QCoro::Task<QList<DasaPeriodDto>> fetch = CalcServices::current()->calculateDasaChildrenAsync(ask, {});
        children = co_await fetch;
    } catch (...) {
        reportFailure(std::current_exception());
        co_return;
    }
    if (self && generation == m_generation)
        setRows(children);
}

// ---- navigation ----

void DasaInstanceViewModel::drillIntoDasa(const std::optional<DasaPeriodDto>& period) {
    // m_level is up to date here because the header is set before the first wait, so quick
    // repeated drills cannot pass the limit.
    if (!period || m_level >= deepestLevel)
        return;
    // The frame goes on the stack first, because the fetch asks for the children of the last
    // frame.
    m_stack.append({*period});
    start(showFrameRowsAsync());
}

void DasaInstanceViewModel::backDasa() {
    if (m_stack.isEmpty() || !m_request)
        return;
    m_stack.removeLast();
    // The top level comes straight from m_mahaPeriods. The rows of other levels are not kept:
    // going back from level 3 leaves two frames and fetches the children of the second again.
    if (m_stack.isEmpty())
        resetNavigation(m_request->targetDateTime);
    else
        start(showFrameRowsAsync());
}

void DasaInstanceViewModel::resetDasa() {
    if (!m_stack.isEmpty() && m_request)
        resetNavigation(m_request->targetDateTime);
}

void DasaInstanceViewModel::resetNavigation(const DateTime& moment) {
    m_stack.clear();
    setLevel(0);
    // The rows go in before the texts, because the summary is worked out from m_rows.
    setRows(m_mahaPeriods);
    setTexts(DasaTexts::path(dasaModeName(), {}), DasaTexts::summary(m_rows, moment, dasaModeName()));
}

void DasaInstanceViewModel::showFrameHeader() {
    // Needs a non-empty stack, as the span is that of its last period. The level is simply the
    // number of frames.
    setLevel(int(m_stack.size()));
    setTexts(DasaTexts::path(dasaModeName(), drilledPeriods()), DasaTexts::span(m_stack.constLast().period));
}

QList<DasaPeriodDto> DasaInstanceViewModel::drilledPeriods() const {
    QList<DasaPeriodDto> periods;
    for (const DasaNavigationFrame& frame : m_stack)
        periods << frame.period;
    return periods;
}

// The argument is a copy of its own, so passing m_rows itself, as the language handler does,
// works.
void DasaInstanceViewModel::setRows(QList<DasaPeriodDto> rows) {
    // A new list is announced even when equal: the rows are rebuilt against the moment.
    emit propertyChanging(QStringLiteral("DasaRows"));
    m_rows = std::move(rows);
    emit propertyChanged(QStringLiteral("DasaRows"));
    notifyChanged("DasaDisplayRows");
    emit dasaRowsChanged();
}

void DasaInstanceViewModel::setLevel(int level) {
    // Whether going back is possible depends on the level, so it is announced only when the level
    // changes.
    if (setField(m_level, level, "DasaLevel", &DasaInstanceViewModel::dasaLevelChanged))
        notifyChanged("CanNavigateBackDasa");
}

void DasaInstanceViewModel::setTexts(const QString& path, const QString& summary) {
    setField(m_path, path, "DasaPath", &DasaInstanceViewModel::dasaPathChanged);
    setField(m_summary, summary, "DasaSummary", &DasaInstanceViewModel::dasaSummaryChanged);
}

// ---- rows ----

void DasaInstanceViewModel::copyDasaGrid() {
    const QList<DasaGridRow> rows = dasaDisplayRows();
    if (rows.isEmpty())
        return;
    QString text = LocalizationService::getString(QStringLiteral("NvString.Main.Dasa.Header")) +
                   QLatin1Char('\t') + LocalizationService::getString(QStringLiteral("NvString.Main.Dasa.Start")) +
                   QLatin1Char('\n');
    // The closing row is copied too. Its name is empty, so the last line is a tab and the end
    // date. Dates are written without their time of day.
    for (const DasaGridRow& row : rows)
        text += row.name + QLatin1Char('\t') + row.date.date().toString(Qt::ISODate) + QLatin1Char('\n');
    Messenger::instance().send(CopyToClipboardMessage{text});
    status(LocalizationService::getString(QStringLiteral("NvString.Main.Status.GridCopied")));
}

void DasaInstanceViewModel::setDasaTimeAsTathKala(const std::optional<DasaGridRow>& row) {
    if (!row || !m_request)
        return;
    // The tab first: its view model may first be made by showing it, and must be there to hear the date.
    Messenger::instance().send(NavigateToTabMessage{AppTab::TathKala});
    // For the closing row this is the end of the last period, for the others the start of their
    // own.
    Messenger::instance().send(SetTathKalaDateMessage{row->date});
    status(LocalizationService::format(QStringLiteral("NvString.Main.Status.TathKalaSet"), row->date));
}

// The row is taken by value so that its name and date are still there after the wait.
QCoro::Task<void> DasaInstanceViewModel::showDasaEntryChartAsync(std::optional<DasaGridRow> row) {
    if (!row || !m_request)
        co_return;
    TathKalaCalculationRequest copy = *m_request;
    // Place and other inputs stay those of the chart; only the moment moves to the row's date.
    copy.targetDateTime = row->date;
    // Nothing of this model is read after the wait: the window opens even if the widget has gone.
    Result result;
    try {
        const auto settings = std::make_shared<const HoroscopeSettings>(HoroscopeSettingsStore().load());
        QCoro::Task<Result> calculation = CalcServices::current()->calculateChartAsync(copy, settings, {});
        result = co_await calculation;
    } catch (...) {
        reportFailure(std::current_exception());
        co_return;
    }
    // A result may come without a chart, and the chart is dereferenced below.
    if (!result || !result->tathKalaChart) {
        status(LocalizationService::getString(QStringLiteral("NvString.Status.DasaNoChart")));
        co_return;
    }
    // The entry chart is the latest chart only: the natal slot, which File > Save, printing and the main
    // tab read, keeps the person's chart.
    TathKalaCalculationRequest stored = copy;
    stored.isNatal = false;
    CalculationBoundary::setCurrentChart(std::make_shared<const TathKalaCalculationRequest>(stored), nullptr,
                                         result);
    const QString title =
        LocalizationService::format(QStringLiteral("NvString.Main.Dasa.EntryChartTitle"), row->name, row->date);
    // The window service takes ownership of the view model, so nothing here keeps a pointer to it.
    WindowService::current().open(std::make_unique<DasaEntryChartViewModel>(
        title, *result->tathKalaChart, result->extraDetails, result->panchanga));
    status(LocalizationService::getString(QStringLiteral("NvString.Main.Status.Ready")));
}

} // namespace nv::ui
