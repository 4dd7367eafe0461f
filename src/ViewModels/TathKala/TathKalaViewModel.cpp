/*
 * Holds an editable moment and a session location, and turns them into two charts, an info rail
 * and the data of linked dashboard widgets. Edits, steps and messages write the fields and then go
 * through validateCalculationInput, which starts a cancellable calculation. A valid reply reaches
 * applyResult, which redraws the charts, stores the result and feeds the widgets. Changing the
 * division only redraws from that stored result. The annual chart computes a moment asynchronously
 * and then joins the same path.
 */
#include "ViewModels/TathKala/TathKalaViewModel.h"

#include "Core/Async/FailureText.h"
#include "Core/Calendar/Calendar.h"
#include "Core/Text/DateFormat.h"
#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Dashboard/DashboardLayoutFiles.h"
#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Models/Messages/HoroscopeSettingsChangedMessage.h"
#include "Models/Messages/NavigateToTabMessage.h"
#include "Models/Messages/RequestNumberInputMessage.h"
#include "Models/Messages/SetTathKalaDateMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Models/Messages/VargaLoadedMessage.h"
#include "Models/Settings/HoroscopeSettings.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/ChartMapper.h"
#include "Services/Calculation/Boundary/VargaStore.h"
#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsRuntime.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/AspectInstanceViewModel.h"
#include "ViewModels/Horoscope/ChartDisplayRules.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "ViewModels/Horoscope/HouseHighlights.h"
#include "ViewModels/Horoscope/LinkedWidgetModels.h"
#include "ViewModels/Horoscope/PlanetGridInstanceViewModel.h"
#include "ViewModels/Horoscope/SubGridInstanceViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/TathKala/TathKalaChartSource.h"

#include <QDate>
#include <QPointer>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace nv::ui {

namespace {

QString text(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

// A task that is already finished, so the stored task members hold something valid before their
// first real run.
QCoro::Task<void> completed() {
    co_return;
}

// Compares without the label, which is translated text, so that a choice can be found again after
// a language switch.
bool sameDivision(const NatalChartDivisionOption& a, const NatalChartDivisionOption& b) {
    return a.division == b.division && a.variant == b.variant && a.kind == b.kind;
}

// The returned pointer shares ownership of the whole result while pointing at the chart inside it,
// so the chart stays alive without a copy. The result must be non-null and contain a transit
// chart.
std::shared_ptr<const ChartDto> transitChartOf(const TathKalaViewModel::Result& result) {
    return std::shared_ptr<const ChartDto>(result, &*result->transitChart);
}

/// Fills the chart cache for the next step; its answer and its failure are of no interest.
QCoro::Task<void> prefetchAsync(std::shared_ptr<ICalcService> service, TathKalaCalculationRequest request,
                                ICalcService::Settings settings, CancellationToken token) {
    // Every failure is swallowed, cancellation included. The arguments are taken by value because
    // the coroutine outlives the call that started it.
    try {
        co_await service->calculateChartAsync(std::move(request), std::move(settings), std::move(token));
    } catch (...) {
    }
}

/// The chart id of the dashboard's chart of the moment; any other id draws the gochara chart.
const QString momentChartId = QStringLiteral("ascendant");

/// One year of the annual chart's age proposal, in days.
constexpr double siderealYearDays = 365.256363;

// Fills only the common fields; chart ids, labels and links are set by the caller where a widget
// needs them.
WidgetPlacement placement(DashboardWidgetType type, int row, int col, int rowSpan, int colSpan, int stackOrder,
                          double stackHeightStar, bool isProtected) {
    WidgetPlacement p;
    p.type = type;
    p.row = row;
    p.col = col;
    p.rowSpan = rowSpan;
    p.colSpan = colSpan;
    p.stackOrder = stackOrder;
    p.stackHeightStar = stackHeightStar;
    p.isProtected = isProtected;
    return p;
}

// The names writeMomentFields announces after a joint write. Month is listed although it has no
// field of its own, since it follows from the month index.
constexpr const char* momentFields[] = {"Day",
                                        "Year",
                                        "SelectedMonthIndex",
                                        "Month",
                                        "SelectedHourIndex",
                                        "SelectedMinuteIndex",
                                        "SelectedSecondIndex"};

} // namespace

// An empty clock is replaced by the system time. The initially selected division is the first
// option, so buildDivisionOptions must return at least one.
TathKalaViewModel::TathKalaViewModel(Clock clock, QObject* parent)
    : DashboardViewModelBase(parent)
    , m_clock(clock ? std::move(clock) : Clock(&DateTime::now))
    , m_lastCalculation(completed())
    , m_lastPrefetch(completed())
    , m_natalDivisionOptions(MainHoroscopeViewModel::buildDivisionOptions())
    , m_selectedNatalDivision(m_natalDivisionOptions.constFirst())
    , m_chartForeground(UiThemeManager::defaultChartInkBrush())
    , m_chartLineBrush(UiThemeManager::defaultChartInkBrush())
    , m_lastVarshapala(completed()) {
    m_momentChartSource = new TathKalaChartSource(this, true);
    m_gocharaChartSource = new TathKalaChartSource(this, false);
    const HoroscopeSettings stored = HoroscopeSettingsStore().load();
    // The stored location applies until setSessionLocation gives this tab its own.
    m_sessionLocation = stored.locationTime;

    auto& messenger = Messenger::instance();
    // Each handler runs inside guarded, so an exception is reported here and does not travel into
    // the messenger.
    messenger.subscribe<SetTathKalaDateMessage>(this, [this](const SetTathKalaDateMessage& m) {
        guarded([&] {
            loadMoment(m.targetDateTime);
            setStatus(LocalizationService::format(QStringLiteral("NvString.Main.Status.TathKalaSet"),
                                                  m.targetDateTime));
        });
    });
    messenger.subscribe<ChartCalculatedMessage>(
        this, [this](const ChartCalculatedMessage&) { guarded([this] { validateCalculationInput(); }); });
    messenger.subscribe<HoroscopeSettingsChangedMessage>(
        this, [this](const HoroscopeSettingsChangedMessage& m) { guarded([&] { onSettingsChanged(m); }); });
    messenger.subscribe<VargaLoadedMessage>(
        this, [this](const VargaLoadedMessage& m) { guarded([&] { onVargaLoaded(m.chart); }); });
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            [this] { guarded([this] { refreshLocalization(); }); });

    // The settings are applied, and thereby remembered, before the theme connection is made,
    // because a theme change applies the remembered ones again.
    applyDisplaySettings(stored.displayCharts);
    connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, this,
            [this] { guarded([this] { applyDisplaySettings(m_displaySettings); }); });

    // Makes the action for one step size; the ticks are copied into it, so four commands share
    // this code with different signs and sizes.
    const auto step = [this](std::int64_t ticks) {
        return [this, ticks](const QVariant&) { stepDateTime(ticks); };
    };
    m_currentDate = new Command([this](const QVariant&) { setCurrentDate(); }, {}, this);
    m_stepPrevDay = new Command(step(-OneDay), {}, this);
    m_stepNextDay = new Command(step(OneDay), {}, this);
    m_stepPrevHour = new Command(step(-OneHour), {}, this);
    m_stepNextHour = new Command(step(OneHour), {}, this);
    m_selectNatalDivision = new Command(
        [this](const QVariant& index) {
            // The parameter is an index into the option list. One outside the list is ignored,
            // while a value that is no number converts to 0 and selects the first option.
            const int i = index.toInt();
            if (i >= 0 && i < m_natalDivisionOptions.size())
                selectNatalDivision(m_natalDivisionOptions.at(i));
        },
        {}, this);
    m_selectChartStyle = new Command(
        [this](const QVariant& style) { setSelectedChartStyle(natalChartStyleOf(style.toInt())); }, {}, this);
    m_hoverChanged = new Command(
        [](const QVariant& hover) { Messenger::instance().send(UpdateStatusBarMessage{hover.toString()}); },
        {}, this);
    m_annualChart = new Command([this](const QVariant&) { onAnnualChart(); }, {}, this);
    m_withVargaChart = new Command([this](const QVariant&) { markVargaChartPending(); }, {}, this);
    m_houseClicked = new Command([this](const QVariant& house) { setLastClickedHouseNumber(house.toInt()); },
                                 {}, this);

    // Comes last because it starts the first calculation, which needs the location and display
    // settings read above.
    guarded([this] { setCurrentDate(); });
}

// The guarded pointer in the coroutine is cleared only later, in the QObject destructor. Until
// then the cancellation flag is what keeps a resumed calculation from touching members.
TathKalaViewModel::~TathKalaViewModel() {
    if (m_calculation)
        m_calculation->cancel();
}

// Turns an exception into a reported error text. It wraps the message handlers, the signal
// connections and the first load.
void TathKalaViewModel::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        Command::reportError(FailureText::of(std::current_exception()));
    }
}

// ---- the moment ----

bool TathKalaViewModel::setMomentField(int& field, int value, const char* name) {
    // An unchanged value ends here, so it starts no calculation. This matters for controls that
    // write back the value they have just received.
    if (!setField(field, value, name, &TathKalaViewModel::dateTimeChanged))
        return false;
    validateCalculationInput();
    return true;
}

void TathKalaViewModel::setDay(int value) {
    setMomentField(m_day, value, "Day");
}

void TathKalaViewModel::setMonth(int value) {
    // Takes a month from 1 to 12 and clamps the rest before converting to the zero-based index: 0
    // becomes January (index 0) and 14 becomes December (index 11).
    setSelectedMonthIndex(std::clamp(value, 1, 12) - 1);
}

void TathKalaViewModel::setSelectedMonthIndex(int value) {
    if (!setField(m_selectedMonthIndex, value, "SelectedMonthIndex", &TathKalaViewModel::dateTimeChanged))
        return;
    // Month is derived from the index and has to be announced separately, which is why
    // setMomentField is not used here.
    notifyChanged("Month");
    validateCalculationInput();
}

void TathKalaViewModel::setYear(int value) {
    setMomentField(m_year, value, "Year");
}

void TathKalaViewModel::setSelectedHourIndex(int value) {
    setMomentField(m_selectedHourIndex, value, "SelectedHourIndex");
}

void TathKalaViewModel::setSelectedMinuteIndex(int value) {
    setMomentField(m_selectedMinuteIndex, value, "SelectedMinuteIndex");
}

void TathKalaViewModel::setSelectedSecondIndex(int value) {
    setMomentField(m_selectedSecondIndex, value, "SelectedSecondIndex");
}

void TathKalaViewModel::setShowBhavaChart(bool value) {
    // Switching asks for a new calculation; applyResult then draws both charts in the chosen form.
    if (setField(m_showBhavaChart, value, "ShowBhavaChart", &TathKalaViewModel::showBhavaChartChanged))
        validateCalculationInput();
}

void TathKalaViewModel::setStatus(const QString& text) {
    setField(m_status, text, "Status", &TathKalaViewModel::statusChanged);
}

// On success the moment is written and the error cleared; on failure only the error is written, so
// callers must not use the moment then.
bool TathKalaViewModel::tryValidateDateTime(DateTime& moment, QString& errorText) const {
    // The wide range is tested first, so that the two errors stay apart: year -4000 or 3002 is
    // invalid, while 0 or -5 is a year before the common era, which is not supported.
    if (m_year < -3000 || m_year > 3001) {
        errorText = text("NvString.TathKala.Error.InvalidYear");
        return false;
    }
    if (m_year <= 0) {
        errorText = text("NvString.TathKala.Error.BceNotSupported");
        return false;
    }
    const std::optional<DateTime> built =
        DateTime::fromParts(m_year, m_selectedMonthIndex + 1, m_day, m_selectedHourIndex,
                            m_selectedMinuteIndex, m_selectedSecondIndex);
    if (!built) {
        errorText = text("NvString.TathKala.Error.InvalidDate");
        return false;
    }
    // The fields show whole seconds, but a remembered moment may hold a fraction. If cutting that
    // fraction gives exactly the fields, the full moment is used: fields at 10:15:20 recover a
    // remembered 10:15:20.25, while 10:15:21 is taken as typed.
    const bool showsPrecise =
        m_preciseMoment && m_preciseMoment->ticks() - m_preciseMoment->fractionTicks() == built->ticks();
    moment = showsPrecise ? *m_preciseMoment : *built;
    errorText.clear();
    return true;
}

// Place, time zone and sunrise flags come from the session location, not from the stored settings.
// The natal chart is included only if a natal result exists.
TathKalaCalculationRequest TathKalaViewModel::buildRequest(const DateTime& moment) const {
    TathKalaCalculationRequest request;
    request.targetDateTime = moment;
    request.temporaryLatitude = m_sessionLocation.tathKalaLatitude();
    request.temporaryLongitude = m_sessionLocation.tathKalaLongitude();
    request.timeZoneDifference = HoroscopeSettingsRuntime::getTimeZoneDifference(m_sessionLocation);
    request.sunriseFlags =
        HoroscopeSettingsRuntime::getSunriseFlags(m_sessionLocation.sunriseDefinitionIndex);
    request.isNatal = false;
    if (const Result natal = CalculationBoundary::natalResult())
        request.natalChart = natal->tathKalaChart;
    return request;
}

// The common way into a calculation. Fields that form no valid moment put their error in the
// status and start no request, so the charts on screen remain.
void TathKalaViewModel::validateCalculationInput() {
    DateTime moment;
    QString error;
    if (!tryValidateDateTime(moment, error)) {
        setStatus(error);
        return;
    }
    m_lastCalculation = calculateAndApplyAsync(buildRequest(moment), moment);
}

// Starting a calculation cancels the one before it, so at most one is meant to be applied. The
// parameters are taken by value because they must survive the wait.
QCoro::Task<void> TathKalaViewModel::calculateAndApplyAsync(TathKalaCalculationRequest request,
                                                            DateTime moment) {
    if (m_calculation)
        m_calculation->cancel();
    // The coroutine holds its own source. By the time it resumes, m_calculation may belong to a
    // newer run, so its own source is the one to ask whether it was superseded.
    const auto source = std::make_shared<CancellationSource>();
    m_calculation = source;
    const CancellationToken token = source->token();
    const QPointer<TathKalaViewModel> self(this);

    std::shared_ptr<ICalcService> service;
    ICalcService::Settings settings;
    Result result;
    std::exception_ptr failure;
    // Loading the settings and getting the service lie inside the block too, so their failures
    // reach the status like those of the request.
    try {
        settings = std::make_shared<const HoroscopeSettings>(HoroscopeSettingsStore().load());
        service = CalcServices::current();
        result = co_await service->calculateChartAsync(request, settings, token);
        // Both charts are what the tab shows; an answer without them is no chart at all.
        if (!result || !result->tathKalaChart || !result->transitChart)
            throw std::runtime_error(
                ICalcService::noResultMessage(QStringLiteral("/api/v1/chart")).toStdString());
    } catch (...) {
        failure = std::current_exception();
    }
    // The pointer is tested before any member is used. A reply that arrives despite cancellation
    // is dropped here, so an older chart cannot cover a newer one.
    if (!self || source->isCancellationRequested())
        co_return;
    if (failure) {
        // A stopped calculation was superseded or ended on purpose; only a real failure is news.
        if (!FailureText::isCancellation(failure))
            setStatus(LocalizationService::format(QStringLiteral("NvString.Main.Status.CalculationFailed"),
                                                  FailureText::of(failure)));
        co_return;
    }

    // The boundary and the widgets share this unchanging copy of the request.
    const auto applied = std::make_shared<const TathKalaCalculationRequest>(request);
    try {
        // Must precede applyResult, whose info rail reads the current chart back from the
        // boundary.
        CalculationBoundary::setCurrentChart(applied, nullptr, result);
        applyResult(applied, result, moment);
    } catch (...) {
        setStatus(LocalizationService::format(QStringLiteral("NvString.Main.Status.CalculationFailed"),
                                              FailureText::of(std::current_exception())));
        co_return;
    }

    // Guesses that the user will step on in the same direction: after a step of minus one day, the
    // day before is fetched in advance. It uses this run's token, so the next calculation cancels
    // it if it is still waiting.
    TathKalaCalculationRequest next = request;
    next.targetDateTime =
        DateTime(request.targetDateTime.ticks() + m_lastStep, request.targetDateTime.kind());
    // Near either end of the calendar the next step would leave the valid tick range, and nothing
    // is fetched.
    if (next.targetDateTime.ticks() >= 0 && next.targetDateTime.ticks() <= DateTime::MaxTicks)
        m_lastPrefetch = prefetchAsync(service, std::move(next), settings, token);
}

// The fields are written together and the moment is asked for once: field by field, every field that
// changed sent the server a chart it then cancelled, ahead of the one the tab shows.
void TathKalaViewModel::loadMoment(const DateTime& moment) {
    writeMomentFields(moment);
    validateCalculationInput();
}

void TathKalaViewModel::setCurrentDate() {
    // The clock's moment goes into the fields first; the status is set afterwards and so replaces
    // what the validation may have written.
    loadMoment(m_clock());
    setStatus(text("NvString.TathKala.Status.CurrentDateTimeLoaded"));
}

void TathKalaViewModel::stepDateTime(std::int64_t ticks) {
    DateTime base;
    QString error;
    // Fields that form no valid moment are replaced by the clock's time, so stepping also leads
    // out of an invalid entry.
    if (!tryValidateDateTime(base, error))
        base = m_clock();
    // The step is plain tick arithmetic, so day, month and year carry over by themselves: 31
    // December 23:30 plus an hour is 1 January 00:30. A step out of the calendar throws before any
    // field has changed.
    const std::int64_t target = base.ticks() + ticks;
    if (target < 0 || target > DateTime::MaxTicks)
        throw std::out_of_range("The step leaves the calendar (years 1 to 9999).");
    const DateTime moment(target, base.kind());
    // Set before the calculation starts, because the calculation reads it to choose what to fetch
    // next.
    m_lastStep = ticks;

    writeMomentFields(moment);
    validateCalculationInput();
}

// Writes the members directly, bypassing the setters, so that no calculation starts here; the
// caller asks for one afterwards. The names are announced only once all fields agree, so a
// listener cannot see a half-written date.
void TathKalaViewModel::writeMomentFields(const DateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    m_day = date.day();
    m_year = date.year();
    m_selectedMonthIndex = date.month() - 1;
    m_selectedHourIndex = time.hour();
    m_selectedMinuteIndex = time.minute();
    m_selectedSecondIndex = time.second();
    for (const char* name : momentFields)
        notifyChanged(name);
    emit dateTimeChanged();
}

void TathKalaViewModel::setSessionLocation(const LocationTimeSettings& location) {
    m_sessionLocation = location;
    // From now on changed settings no longer overwrite the location of this tab.
    m_hasSessionLocation = true;
    validateCalculationInput();
    // A place name that is absent or only spaces is replaced by the coordinates in the status
    // text.
    const QString place = location.placeName.value_or(QString()).trimmed().isEmpty()
                              ? MainHoroscopeViewModel::formatCoordinatePair(location.tathKalaLatitude(),
                                                                             location.tathKalaLongitude())
                              : *location.placeName;
    setStatus(LocalizationService::format(QStringLiteral("NvString.TathKala.Status.LocationUpdated"), place));
}

void TathKalaViewModel::onSettingsChanged(const HoroscopeSettingsChangedMessage& message) {
    // A message without settings is ignored altogether, status included.
    if (!message.settings)
        return;
    applyDisplaySettings(message.settings->displayCharts);
    // The location follows the settings only while the tab has none of its own; the display
    // settings are applied in either case.
    if (!m_hasSessionLocation)
        m_sessionLocation = message.settings->locationTime;
    DateTime moment;
    QString error;
    if (tryValidateDateTime(moment, error))
        validateCalculationInput();
    setStatus(text("NvString.TathKala.Status.SettingsApplied"));
}

// ---- the charts ----

std::shared_ptr<const ChartDto> TathKalaViewModel::shownChart() const {
    return VargaTablesStore::chartOf(m_lastResult);
}

bool TathKalaViewModel::updateTemporaryAscendant(const std::shared_ptr<const ChartDto>& chart) {
    // Without the division's data the old name and degree stay, and false tells the caller that
    // nothing was written.
    if (!VargaStore::ready(chart, m_selectedNatalDivision))
        return false;
    const double longitude =
        ChartMapper::mapDivisionalLongitude(chart, m_selectedNatalDivision, chart->ascendantLongitude);
    // Signs span 30 degrees and are numbered from 1: a longitude of 65 gives floor(2.17) + 1 = 3.
    // Normalising first keeps the number between 1 and 12.
    m_temporaryAscendantName =
        ChartMapper::getDefaultSignName(int(std::floor(ChartMapper::normalize360(longitude) / 30.0)) + 1);
    m_temporaryAscendantSputa = CalculationBoundary::formatDegree(longitude);
    return true;
}

// Expects a result holding both charts; calculateAndApplyAsync rejects any other before it calls
// this.
void TathKalaViewModel::applyResult(const Request& request, const Result& result, const DateTime& moment) {
    Q_UNUSED(moment);
    const std::shared_ptr<const ChartDto> chart = VargaTablesStore::chartOf(result);
    const std::shared_ptr<const ChartDto> transit = transitChartOf(result);
    const DisplayChartSettings display = HoroscopeSettingsStore().load().displayCharts;
    // An answer without cusps is treated as an empty list.
    const QList<HouseCuspDto> cusps = result->houseCusps.value_or(QList<HouseCuspDto>());

    const char* titleKey = "NvString.TathKala.Title";
    if (m_showBhavaChart) {
        // In this mode the chart of the moment is built from the house cusps, so the selected
        // division plays no part in its boxes. Both charts use the cusps of this same result.
        m_temporaryChartHouses = ChartMapper::mapToBhavaHouses(*chart, cusps, &display);
        m_transitChartHouses = ChartMapper::mapToBhavaHouses(*transit, cusps, &display);
        titleKey = "NvString.Main.Reference.Bhava";
    } else {
        // A division still loading keeps the old boxes; its VargaLoadedMessage redraws them.
        if (VargaStore::ready(chart, m_selectedNatalDivision))
            m_temporaryChartHouses = ChartMapper::mapToHouses(chart, m_selectedNatalDivision, &display);
        // The gochara chart is drawn without a division, as the division menu applies only to the
        // chart of the moment.
        m_transitChartHouses = ChartMapper::mapToHouses(transit, std::nullopt, &display);
    }
    m_temporaryChartTypeName = text(titleKey);
    m_transitChartTypeName = text("NvString.Option.Divisional.Gochara");
    updateTemporaryAscendant(chart);
    m_transitAscendantName = ChartMapper::getDefaultSignName(transit->ascendantSign);
    m_transitAscendantSputa = CalculationBoundary::formatDegree(transit->ascendantLongitude);

    const Result natal = CalculationBoundary::natalResult();
    // The first sign of the gochara chart is the natal ascendant's sign, or sign 1 while no natal
    // chart exists.
    setField(m_gocharaFirstRashiSign, natal && natal->tathKalaChart ? natal->tathKalaChart->ascendantSign : 1,
             "GocharaFirstRashiSign");

    // Announced after all eight values are in place, so a listener to one of them finds the others
    // up to date.
    for (const char* name : {"TemporaryChartHouses", "TransitChartHouses", "TemporaryChartTypeName",
                             "TransitChartTypeName", "TemporaryAscendantName", "TemporaryAscendantSputa",
                             "TransitAscendantName", "TransitAscendantSputa"})
        notifyChanged(name);
    emit chartsChanged();

    // Stored before the feeding below, which reads these members. Widgets created later also take
    // their first data from them.
    m_lastRequest = request;
    m_lastResult = result;
    feedWidgetModels();
    rebuildInfoRail(*result, *request);
    setStatus(text("NvString.TathKala.Status.CalculationComplete"));
}

// Redraws the chart of the moment from the stored result without asking for a new calculation.
// Used when the division changes or its data arrives.
void TathKalaViewModel::recomputeNatalChartHouses() {
    const std::shared_ptr<const ChartDto> chart = shownChart();
    if (!chart)
        return;
    // Readiness is asked for in house mode too, because the ascendant name and degree follow the
    // division even when the boxes do not.
    const bool ready = VargaStore::ready(chart, m_selectedNatalDivision);
    if (!m_showBhavaChart && !ready)
        return;
    const DisplayChartSettings display = HoroscopeSettingsStore().load().displayCharts;
    m_temporaryChartHouses =
        m_showBhavaChart ? ChartMapper::mapToBhavaHouses(
                               *chart, m_lastResult->houseCusps.value_or(QList<HouseCuspDto>()), &display)
                         : ChartMapper::mapToHouses(chart, m_selectedNatalDivision, &display);
    if (ready)
        updateTemporaryAscendant(chart);
    m_temporaryChartTypeName = text("NvString.TathKala.Title");
    for (const char* name : {"TemporaryChartHouses", "TemporaryAscendantName", "TemporaryAscendantSputa",
                             "TemporaryChartTypeName"})
        notifyChanged(name);
    emit chartsChanged();
}

void TathKalaViewModel::onVargaLoaded(const std::shared_ptr<const ChartDto>& chart) {
    // Only the very chart shown: an equal chart of another answer is not the one waited for.
    if (m_lastResult && m_lastResult->tathKalaChart && chart.get() == &*m_lastResult->tathKalaChart)
        recomputeNatalChartHouses();
}

void TathKalaViewModel::selectNatalDivision(const NatalChartDivisionOption& option) {
    if (!setField(m_selectedNatalDivision, option, "SelectedNatalDivision",
                  &TathKalaViewModel::selectedNatalDivisionChanged))
        return;
    // If the new division is still loading, this leaves the old boxes; onVargaLoaded redraws them
    // once the data is there.
    recomputeNatalChartHouses();
}

void TathKalaViewModel::setSelectedChartStyle(NatalChartStyle style) {
    setField(m_selectedChartStyle, style, "SelectedChartStyle",
             &TathKalaViewModel::selectedChartStyleChanged);
}

void TathKalaViewModel::applyDisplaySettings(const DisplayChartSettings& display) {
    // Kept so that a theme change can work out the inks again from the same settings.
    m_displaySettings = display;
    setSelectedChartStyle(natalChartStyleOf(display.defaultChartStyle));
    // Starts from the brushes in use and passes the copies by reference, so the members change
    // only through setField, which detects a real difference.
    QBrush foreground = m_chartForeground;
    QBrush line = m_chartLineBrush;
    ChartDisplayRules::resolveChartInk(display, foreground, line);
    bool changed = setField(m_chartForeground, foreground, "ChartForeground");
    // The setField call stands left of the ||, so it runs even when the first brush has already
    // changed. The other way round, the line brush would be skipped.
    changed = setField(m_chartLineBrush, line, "ChartLineBrush") || changed;
    if (changed)
        emit chartBrushesChanged();
}

void TathKalaViewModel::refreshLocalization() {
    // Copied before the options are rebuilt, so the old choice can be looked up in the new list.
    const NatalChartDivisionOption remembered = m_selectedNatalDivision;
    emit propertyChanging(QStringLiteral("NatalDivisionOptions"));
    m_natalDivisionOptions = MainHoroscopeViewModel::buildDivisionOptions();
    notifyChanged("NatalDivisionOptions");
    emit natalDivisionOptionsChanged();

    const auto match =
        std::find_if(m_natalDivisionOptions.cbegin(), m_natalDivisionOptions.cend(),
                     [&](const NatalChartDivisionOption& o) { return sameDivision(o, remembered); });
    // Takes the option with the new label, or the first one if the division is gone. It is
    // announced without comparing, since the label may differ though the division is the same.
    m_selectedNatalDivision =
        match != m_natalDivisionOptions.cend() ? *match : m_natalDivisionOptions.constFirst();
    notifyChanged("SelectedNatalDivision");
    emit selectedNatalDivisionChanged();

    DateTime moment;
    QString error;
    // A new calculation brings all texts in the new language through applyResult. With an invalid
    // moment none can start, so only the chart titles are translated here.
    if (tryValidateDateTime(moment, error)) {
        validateCalculationInput();
        return;
    }
    m_temporaryChartTypeName = text("NvString.TathKala.Title");
    m_transitChartTypeName = text("NvString.Option.Divisional.Gochara");
    notifyChanged("TemporaryChartTypeName");
    notifyChanged("TransitChartTypeName");
    emit chartsChanged();
}

// ---- info rail ----

QString TathKalaViewModel::infoRailInitial() const {
    return ChartDisplayRules::initialOf(m_infoRailName);
}

void TathKalaViewModel::rebuildInfoRail(const TathKalaCalculationResult& result,
                                        const TathKalaCalculationRequest& request) {
    const auto metadata = CalculationBoundary::currentChart().metadata;
    // A chart without a user name gets a translated general title.
    m_infoRailName =
        metadata && metadata->userName ? *metadata->userName : text("NvString.Main.Value.CurrentChart");
    // Moment and coordinates come from the request that was calculated, because the fields may
    // have been edited while it ran.
    const DateTime& moment = request.targetDateTime;
    m_infoRailDate = LocalizedDateFormatter::formatDate(moment);
    m_infoRailTime = DateFormat::format(moment.date(), moment.time(), 0, u"HH:mm:ss",
                                        LocalizationService::currentLocale());
    const QString pair =
        MainHoroscopeViewModel::formatCoordinatePair(request.temporaryLatitude, request.temporaryLongitude);
    const QString placeName = m_sessionLocation.placeName.value_or(QString());
    // A named place is followed by its coordinates in parentheses; a blank name leaves the
    // coordinates alone.
    m_infoRailPlace =
        placeName.trimmed().isEmpty() ? pair : placeName + QStringLiteral(" (") + pair + QLatin1Char(')');

    emit propertyChanging(QStringLiteral("InfoRailSections"));
    // An answer without insights or panel empties the sections, so none of the previous moment
    // remain.
    m_infoRailSections = result.insights && result.insights->infoPanel ? *result.insights->infoPanel
                                                                       : QList<MainInfoSection>();
    notifyChanged("InfoRailSections");
    for (const char* name :
         {"InfoRailName", "InfoRailInitial", "InfoRailDate", "InfoRailTime", "InfoRailPlace"})
        notifyChanged(name);
    emit infoRailChanged();
}

// ---- dashboard ----

QString TathKalaViewModel::layoutFileName() const {
    return DashboardLayoutFiles::tathKala();
}

// The grid has four columns and two rows. Date controls and left rail share column 0 over both
// rows, the two charts stand in row 0, and the planet grid spans columns 1 to 3 below them. Dasa,
// sub grid and aspects are stacked in the last cell of row 0 in that order. The first four widgets
// are protected, the others are not.
DashboardLayoutSettings TathKalaViewModel::defaultLayout() const {
    using Type = DashboardWidgetType;
    DashboardLayoutSettings layout;
    layout.fontScale = 1.0;
    layout.columnWidthStars = {0.45, 1.2, 1.2, 0.9};
    layout.rowHeightStars = {1.5, 1.0};
    layout.widgetSettings = {};
    WidgetPlacement moment = placement(Type::Chart, 0, 1, 1, 1, 0, 1.0, true);
    // Must be this exact id, since createWidgetControl compares with it to tell the two charts
    // apart.
    moment.chartId = momentChartId;
    moment.chartLabel = QStringLiteral("Rashi Chart");
    WidgetPlacement gochara = placement(Type::Chart, 0, 2, 1, 1, 0, 1.0, true);
    gochara.chartId = QStringLiteral("gochara");
    gochara.chartLabel = QStringLiteral("Gochara Chart");
    WidgetPlacement planets = placement(Type::PlanetGrid, 1, 1, 1, 3, 0, 1.0, false);
    // Ties the planet grid to the gochara chart by the id given above; both texts have to stay
    // equal.
    planets.linkedChartId = QStringLiteral("gochara");
    layout.widgets = {placement(Type::TathKalaDateTime, 0, 0, 2, 1, 0, 1.0, true),
                      placement(Type::LeftRail, 0, 0, 2, 1, 1, 1.5, true),
                      moment,
                      gochara,
                      placement(Type::Dasa, 0, 3, 1, 1, 0, 1.2, false),
                      placement(Type::SubGrid, 0, 3, 1, 1, 1, 0.8, false),
                      placement(Type::Aspect, 0, 3, 1, 1, 2, 1.0, false),
                      planets};
    return layout;
}

QList<DashboardWidgetType> TathKalaViewModel::supportedWidgetTypes() const {
    using Type = DashboardWidgetType;
    // Each kind listed here needs its own case in createWidgetControl, or it would show only its
    // name.
    return {Type::Chart, Type::PlanetGrid, Type::Dasa, Type::SubGrid, Type::Aspect, Type::TathKalaDateTime,
            Type::LeftRail};
}

DashboardWidgetRequest TathKalaViewModel::createWidgetControl(const WidgetPlacement& placement,
                                                              const WidgetSettingsMap& settings) {
    DashboardWidgetRequest request;
    request.type = placement.type;
    // Settings are stored under a key made from the placement's id, so two widgets of the same
    // kind keep separate ones.
    const std::shared_ptr<WidgetSettings> stored = settings.value(DashboardLayoutSettings::settingsKey(placement.id));
    switch (placement.type) {
    case DashboardWidgetType::LeftRail:
    case DashboardWidgetType::TathKalaDateTime:
        // These two widgets have no model of their own and work on this view model directly.
        request.model = this;
        break;
    case DashboardWidgetType::Chart:
        request.model = chartSource(placement.chartId == momentChartId);
        break;
    case DashboardWidgetType::Dasa:
        request.model = ensureDasaInstance(placement.id, placement.linkedChartId, stored);
        break;
    case DashboardWidgetType::Aspect:
        request.model = ensureAspectInstance(placement.id, placement.linkedChartId, stored);
        break;
    case DashboardWidgetType::SubGrid:
        request.model = ensureSubGridInstance(placement.id, placement.linkedChartId, stored);
        break;
    case DashboardWidgetType::PlanetGrid:
        // Planet grids take no stored settings, which is also why captureWidgetSettings leaves
        // them out.
        request.model = ensurePlanetGridInstance(placement.id, placement.linkedChartId);
        break;
    default:
        // A kind this tab has no widget for shows its name; saved layouts keep it.
        request.fallbackText = dashboardWidgetTypeName(placement.type);
        break;
    }
    return request;
}

TathKalaChartSource* TathKalaViewModel::chartSource(bool momentChart) const {
    return momentChart ? m_momentChartSource : m_gocharaChartSource;
}

// Fixed at the undivided chart, whatever division is selected in the menu.
NatalChartDivisionOption TathKalaViewModel::ownerDivision() const {
    return NatalChartDivisionOption(text("NvString.Option.Divisional.Rashi"), 1, 1, NatalChartDivisionKind::Legacy);
}

DasaInstanceViewModel* TathKalaViewModel::ensureDasaInstance(const QUuid& widgetId,
                                                             const std::optional<QString>& linkedChartId,
                                                             const std::shared_ptr<WidgetSettings>& settings) {
    bool isNew = false;
    // Models are kept by widget id, and the factory sets up a fresh one: it belongs to this view
    // model and receives its stored settings before it sees any result.
    DasaInstanceViewModel* model = LinkedWidgetModels::ensure(
        m_dasaInstances, DashboardLayoutSettings::settingsKey(widgetId), linkedChartId, isNew, [&] {
            auto* made = new DasaInstanceViewModel(this, linkedChartId, this);
            if (settings)
                made->applySettings(*settings);
            return made;
        });
    // A new model catches up with the chart already shown; the existing ones were given it by
    // feedWidgetModels. Before the first result there is nothing to hand over.
    if (isNew && m_lastResult && m_lastRequest)
        model->updateFromResult(m_lastResult, m_lastRequest);
    return model;
}

AspectInstanceViewModel* TathKalaViewModel::ensureAspectInstance(const QUuid& widgetId,
                                                                 const std::optional<QString>& linkedChartId,
                                                                 const std::shared_ptr<WidgetSettings>& settings) {
    return LinkedWidgetModels::ensureShowing(m_aspectInstances, this, widgetId, linkedChartId, settings,
                                             m_lastResult);
}

SubGridInstanceViewModel* TathKalaViewModel::ensureSubGridInstance(const QUuid& widgetId,
                                                                   const std::optional<QString>& linkedChartId,
                                                                   const std::shared_ptr<WidgetSettings>& settings) {
    return LinkedWidgetModels::ensureShowing(m_subGridInstances, this, widgetId, linkedChartId, settings,
                                             m_lastResult);
}

PlanetGridInstanceViewModel* TathKalaViewModel::ensurePlanetGridInstance(const QUuid& widgetId,
                                                                         const std::optional<QString>& linkedChartId) {
    return LinkedWidgetModels::ensureShowing(m_planetGridInstances, this, widgetId, linkedChartId, nullptr,
                                             m_lastResult);
}

void TathKalaViewModel::captureWidgetSettings(const QList<WidgetPlacement>&, WidgetSettingsMap& target) {
    LinkedWidgetModels::captureEach(target, m_dasaInstances, m_aspectInstances, m_subGridInstances);
}

void TathKalaViewModel::feedWidgetModels() {
    // Dasa models need the request as well as the result, so they are fed separately from the
    // other three kinds.
    for (const auto& [key, model] : m_dasaInstances)
        model->updateFromResult(m_lastResult, m_lastRequest);
    LinkedWidgetModels::showInEach(m_lastResult, m_aspectInstances, m_subGridInstances,
                                   m_planetGridInstances);
}

// ---- highlights ----

void TathKalaViewModel::setLastClickedHouseNumber(int house) {
    setField(m_lastClickedHouseNumber, house, "LastClickedHouseNumber",
             &TathKalaViewModel::lastClickedHouseNumberChanged);
}

void TathKalaViewModel::setHighlight(const std::optional<QList<int>>& houses) {
    if (setField(m_highlighted, houses, "HighlightedHouseNumbers"))
        emit highlightChanged();
}

void TathKalaViewModel::toggleHighlightAragala() {
    setHighlight(HouseHighlights::toggled(m_highlighted, HouseHighlights::aragala(m_lastClickedHouseNumber), false));
}

void TathKalaViewModel::toggleHighlightVirodharagala() {
    setHighlight(HouseHighlights::toggled(
        m_highlighted, HouseHighlights::virodhaAragala(m_lastClickedHouseNumber), false));
}

void TathKalaViewModel::showRashiAspects() {
    // The aspects depend on the houses as drawn at present. If they cannot be determined, the
    // current highlight is left alone.
    if (const auto houses = HouseHighlights::rashiAspects(m_lastClickedHouseNumber, m_temporaryChartHouses))
        setHighlight(HouseHighlights::toggled(m_highlighted, *houses, true));
}

Command* TathKalaViewModel::toggleHighlightAragalaCommand() {
    // Like the other two highlight commands, this one is made on first use and then reused.
    if (!m_toggleAragala)
        m_toggleAragala = new Command([this](const QVariant&) { toggleHighlightAragala(); }, {}, this);
    return m_toggleAragala;
}

Command* TathKalaViewModel::toggleHighlightVirodharagalaCommand() {
    if (!m_toggleVirodharagala)
        m_toggleVirodharagala =
            new Command([this](const QVariant&) { toggleHighlightVirodharagala(); }, {}, this);
    return m_toggleVirodharagala;
}

Command* TathKalaViewModel::showRashiAspectsCommand() {
    if (!m_showRashiAspects)
        m_showRashiAspects = new Command([this](const QVariant&) { showRashiAspects(); }, {}, this);
    return m_showRashiAspects;
}

// ---- annual chart and the moment as a birth chart ----

void TathKalaViewModel::onAnnualChart() {
    const Request natal = CalculationBoundary::natalRequest();
    // A sun longitude of exactly 0 counts as not available, and the age is then not asked for.
    if (!natal || CalculationBoundary::natalSunLongitude() == 0) {
        setStatus(text("NvString.Main.Value.NatalSunUnavailable"));
        return;
    }
    int proposal = 1;
    DateTime moment;
    QString error;
    if (tryValidateDateTime(moment, error)) {
        // The proposal is the number of full years since birth, kept between 1 and 120: 10000 days
        // / 365.256363 = 27.4 proposes 27. A moment before the birth gives a negative number and
        // proposes 1, as does an invalid one.
        const double days = double(moment.ticks() - natal->targetDateTime.ticks()) / DateTime::TicksPerDay;
        proposal = int(std::clamp(std::floor(days / siderealYearDays), 1.0, 120.0));
    }
    // The answer may arrive after this view model is gone, so the callback holds a guarded
    // pointer.
    const QPointer<TathKalaViewModel> self(this);
    Messenger::instance().send(RequestNumberInputMessage{
        QStringLiteral("NvString.TathKala.AnnualChart"), QStringLiteral("NvString.TathKala.Varshapala.AgePrompt"), 1,
        120, proposal, [self](int age) {
            if (self)
                self->applyVarshapala(age);
        }});
}

void TathKalaViewModel::applyVarshapala(int age) {
    m_lastVarshapala = applyVarshapalaAsync(age);
}

QCoro::Task<void> TathKalaViewModel::applyVarshapalaAsync(int age) {
    // The natal chart is read again, since it may have changed or gone while the age was being
    // asked for.
    const Request natal = CalculationBoundary::natalRequest();
    if (!natal)
        co_return;
    // Clamped here as well, so the range does not depend on the prompt's own limits.
    age = std::clamp(age, 1, 120);
    const QPointer<TathKalaViewModel> self(this);
    std::optional<DateTime> moment;
    std::exception_ptr failure;
    try {
        const auto settings = std::make_shared<const HoroscopeSettings>(HoroscopeSettingsStore().load());
        // Read before the wait: afterwards this object may no longer exist, and the location may
        // have changed.
        const double zone = HoroscopeSettingsRuntime::getTimeZoneDifference(m_sessionLocation);
        const DateTime& birth = natal->targetDateTime;
        const QDate birthDate = birth.date();
        // Clock hours of the birth less its time zone give universal time. The result may be
        // negative: 02:00 at zone 5.5 is -3.5, which means 20:30 on the day before, and the Julian
        // date takes it as an offset from the birth date.
        const double birthHours =
            double(birth.ticks() % DateTime::TicksPerDay) / (3600.0 * DateTime::TicksPerSecond) -
            natal->timeZoneDifference;
        const double birthJd =
            CalculationBoundary::getJulianDate(birthDate.year(), birthDate.month(), birthDate.day(), birthHours);
        const double returnJd = co_await CalcServices::current()->calculateSolarReturnJdAsync(
            CalculationBoundary::natalSunLongitude(), birthJd, age, settings, {});
        // The return comes in universal time and is moved to the zone of the session location, not
        // of the birth place. Zone 5.5 adds 5.5 / 24 = 0.229 days.
        const Calendar::Date local = Calendar::revJul(returnJd + zone / 24.0);
        const std::optional<DateTime> day = DateTime::fromParts(local.year, local.month, local.day);
        // Converts decimal hours to whole ticks, so fractions of a second survive: 6.5 hours are
        // 23400 seconds' worth of ticks.
        const double ticks = std::round(local.hour * 3600.0 * DateTime::TicksPerSecond);
        // The order matters: the day is tested before it is dereferenced, and the ticks must be
        // finite before they are converted to an integer.
        if (!day || !std::isfinite(ticks) || day->ticks() + std::int64_t(ticks) > DateTime::MaxTicks)
            throw std::out_of_range("The solar return falls outside the calendar (years 1 to 9999).");
        moment = DateTime(day->ticks() + std::int64_t(ticks), DateTime::Kind::Unspecified);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        // The chart on screen is still the old moment's: it must not pass for the annual chart.
        setStatus(LocalizationService::format(QStringLiteral("NvString.Main.Status.CalculationFailed"),
                                              FailureText::of(failure)));
        co_return;
    }
    // The fields can hold only whole seconds. The remembered moment lets tryValidateDateTime
    // restore the fraction when the calculation is started below.
    rememberPreciseMoment(*moment);
    writeMomentFields(*moment);
    setStatus(LocalizationService::format(QStringLiteral("NvString.Main.Status.AnnualChartCalculated"), age,
                                          LocalizedDateFormatter::formatDateTime(*moment)));
    // One calculation for the whole moment, started after the fields are written because it reads
    // them.
    validateCalculationInput();
}

void TathKalaViewModel::markVargaChartPending() {
    DateTime moment;
    QString error;
    // Fields that form no valid moment give way to the clock's time, so a chart is requested in
    // any case.
    if (!tryValidateDateTime(moment, error))
        moment = m_clock();
    TathKalaCalculationRequest request = buildRequest(moment);
    // The request becomes a birth chart in its own right, so the natal chart that buildRequest
    // attached is removed.
    request.isNatal = true;
    request.natalChart.reset();
    HoroscopeFileMetadata metadata;
    metadata.userName = text("NvString.Main.Tab.TathKala");
    metadata.isMale = true;
    // These texts are set but empty; the name above is the tab's title, as no person is known
    // here.
    metadata.country = metadata.prov = metadata.placeE = metadata.placeS = metadata.info = QString();
    auto& messenger = Messenger::instance();
    // The calculation is requested before the switch to the main tab, and the status is set last.
    messenger.send(CalculateHoroscopeMessage{std::make_shared<const TathKalaCalculationRequest>(request),
                                             std::make_shared<const HoroscopeFileMetadata>(metadata)});
    messenger.send(NavigateToTabMessage{AppTab::Main});
    setStatus(text("NvString.TathKala.Status.VargaChartCalculated"));
}

} // namespace nv::ui
