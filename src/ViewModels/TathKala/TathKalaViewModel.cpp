#include "ViewModels/TathKala/TathKalaViewModel.h"

#include "Core/Async/FailureText.h"
#include "Core/Text/DateFormat.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Models/Messages/HoroscopeSettingsChangedMessage.h"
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
#include "ViewModels/Horoscope/ChartDisplayRules.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Kit/Command.h"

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

QCoro::Task<void> completed() {
    co_return;
}

bool sameDivision(const NatalChartDivisionOption& a, const NatalChartDivisionOption& b) {
    return a.division == b.division && a.variant == b.variant && a.kind == b.kind;
}

NatalChartStyle styleOf(int value) {
    return value >= 0 && value <= 3 ? static_cast<NatalChartStyle>(value) : NatalChartStyle::SunIrregular;
}

std::shared_ptr<const ChartDto> transitChartOf(const TathKalaViewModel::Result& result) {
    return std::shared_ptr<const ChartDto>(result, &*result->transitChart);
}

/// Fills the chart cache for the next step; its answer and its failure are of no interest.
QCoro::Task<void> prefetchAsync(std::shared_ptr<ICalcService> service, TathKalaCalculationRequest request,
                                ICalcService::Settings settings, CancellationToken token) {
    try {
        co_await service->calculateChartAsync(std::move(request), std::move(settings), std::move(token));
    } catch (...) {
    }
}

constexpr const char* momentFields[] = {"Day",
                                        "Year",
                                        "SelectedMonthIndex",
                                        "Month",
                                        "SelectedHourIndex",
                                        "SelectedMinuteIndex",
                                        "SelectedSecondIndex"};

} // namespace

TathKalaViewModel::TathKalaViewModel(Clock clock, QObject* parent)
    : ViewModelBase(parent)
    , m_clock(clock ? std::move(clock) : Clock(&DateTime::now))
    , m_lastCalculation(completed())
    , m_lastPrefetch(completed())
    , m_natalDivisionOptions(MainHoroscopeViewModel::buildDivisionOptions())
    , m_selectedNatalDivision(m_natalDivisionOptions.constFirst())
    , m_chartForeground(UiThemeManager::defaultChartInkBrush())
    , m_chartLineBrush(UiThemeManager::defaultChartInkBrush()) {
    const HoroscopeSettings stored = HoroscopeSettingsStore().load();
    m_sessionLocation = stored.locationTime;

    auto& messenger = Messenger::instance();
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

    applyDisplaySettings(stored.displayCharts);
    connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, this,
            [this] { guarded([this] { applyDisplaySettings(m_displaySettings); }); });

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
            const int i = index.toInt();
            if (i >= 0 && i < m_natalDivisionOptions.size())
                selectNatalDivision(m_natalDivisionOptions.at(i));
        },
        {}, this);
    m_selectChartStyle = new Command(
        [this](const QVariant& style) { setSelectedChartStyle(styleOf(style.toInt())); }, {}, this);
    m_hoverChanged = new Command(
        [](const QVariant& hover) { Messenger::instance().send(UpdateStatusBarMessage{hover.toString()}); },
        {}, this);
    // The annual chart and the hand-over to the main tab come with the tab's dashboard.
    const auto never = [](const QVariant&) { return false; };
    m_annualChart = new Command([](const QVariant&) {}, never, this);
    m_withVargaChart = new Command([](const QVariant&) {}, never, this);

    guarded([this] { setCurrentDate(); });
}

TathKalaViewModel::~TathKalaViewModel() {
    if (m_calculation)
        m_calculation->cancel();
}

void TathKalaViewModel::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        Command::reportError(FailureText::of(std::current_exception()));
    }
}

// ---- the moment ----

bool TathKalaViewModel::setMomentField(int& field, int value, const char* name) {
    if (!setField(field, value, name, &TathKalaViewModel::dateTimeChanged))
        return false;
    validateCalculationInput();
    return true;
}

void TathKalaViewModel::setDay(int value) {
    setMomentField(m_day, value, "Day");
}

void TathKalaViewModel::setMonth(int value) {
    setSelectedMonthIndex(std::clamp(value, 1, 12) - 1);
}

void TathKalaViewModel::setSelectedMonthIndex(int value) {
    if (!setField(m_selectedMonthIndex, value, "SelectedMonthIndex", &TathKalaViewModel::dateTimeChanged))
        return;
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
    if (setField(m_showBhavaChart, value, "ShowBhavaChart", &TathKalaViewModel::showBhavaChartChanged))
        validateCalculationInput();
}

void TathKalaViewModel::setStatus(const QString& text) {
    setField(m_status, text, "Status", &TathKalaViewModel::statusChanged);
}

bool TathKalaViewModel::tryValidateDateTime(DateTime& moment, QString& errorText) const {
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
    const bool showsPrecise =
        m_preciseMoment && m_preciseMoment->ticks() - m_preciseMoment->fractionTicks() == built->ticks();
    moment = showsPrecise ? *m_preciseMoment : *built;
    errorText.clear();
    return true;
}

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

void TathKalaViewModel::validateCalculationInput() {
    DateTime moment;
    QString error;
    if (!tryValidateDateTime(moment, error)) {
        setStatus(error);
        return;
    }
    m_lastCalculation = calculateAndApplyAsync(buildRequest(moment), moment);
}

QCoro::Task<void> TathKalaViewModel::calculateAndApplyAsync(TathKalaCalculationRequest request,
                                                            DateTime moment) {
    if (m_calculation)
        m_calculation->cancel();
    const auto source = std::make_shared<CancellationSource>();
    m_calculation = source;
    const CancellationToken token = source->token();
    const QPointer<TathKalaViewModel> self(this);

    std::shared_ptr<ICalcService> service;
    ICalcService::Settings settings;
    Result result;
    std::exception_ptr failure;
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
    if (!self || source->isCancellationRequested())
        co_return;
    if (failure) {
        // A stopped calculation was superseded or ended on purpose; only a real failure is news.
        if (!FailureText::isCancellation(failure))
            setStatus(LocalizationService::format(QStringLiteral("NvString.Main.Status.CalculationFailed"),
                                                  FailureText::of(failure)));
        co_return;
    }

    const auto applied = std::make_shared<const TathKalaCalculationRequest>(request);
    try {
        CalculationBoundary::setCurrentChart(applied, nullptr, result);
        applyResult(applied, result, moment);
    } catch (...) {
        setStatus(LocalizationService::format(QStringLiteral("NvString.Main.Status.CalculationFailed"),
                                              FailureText::of(std::current_exception())));
        co_return;
    }

    TathKalaCalculationRequest next = request;
    next.targetDateTime =
        DateTime(request.targetDateTime.ticks() + m_lastStep, request.targetDateTime.kind());
    if (next.targetDateTime.ticks() >= 0 && next.targetDateTime.ticks() <= DateTime::MaxTicks)
        m_lastPrefetch = prefetchAsync(service, std::move(next), settings, token);
}

void TathKalaViewModel::loadMoment(const DateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    setYear(date.year());
    setSelectedMonthIndex(date.month() - 1);
    setDay(date.day());
    setSelectedHourIndex(time.hour());
    setSelectedMinuteIndex(time.minute());
    setSelectedSecondIndex(time.second());
    validateCalculationInput();
}

void TathKalaViewModel::setCurrentDate() {
    loadMoment(m_clock());
    setStatus(text("NvString.TathKala.Status.CurrentDateTimeLoaded"));
}

void TathKalaViewModel::stepDateTime(std::int64_t ticks) {
    DateTime base;
    QString error;
    if (!tryValidateDateTime(base, error))
        base = m_clock();
    const std::int64_t target = base.ticks() + ticks;
    if (target < 0 || target > DateTime::MaxTicks)
        throw std::out_of_range("The step leaves the calendar (years 1 to 9999).");
    const DateTime moment(target, base.kind());
    m_lastStep = ticks;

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
    validateCalculationInput();
}

void TathKalaViewModel::setSessionLocation(const LocationTimeSettings& location) {
    m_sessionLocation = location;
    m_hasSessionLocation = true;
    validateCalculationInput();
    const QString place = location.placeName.value_or(QString()).trimmed().isEmpty()
                              ? MainHoroscopeViewModel::formatCoordinatePair(location.tathKalaLatitude(),
                                                                             location.tathKalaLongitude())
                              : *location.placeName;
    setStatus(LocalizationService::format(QStringLiteral("NvString.TathKala.Status.LocationUpdated"), place));
}

void TathKalaViewModel::onSettingsChanged(const HoroscopeSettingsChangedMessage& message) {
    if (!message.settings)
        return;
    applyDisplaySettings(message.settings->displayCharts);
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
    if (!VargaStore::ready(chart, m_selectedNatalDivision))
        return false;
    const double longitude =
        ChartMapper::mapDivisionalLongitude(chart, m_selectedNatalDivision, chart->ascendantLongitude);
    m_temporaryAscendantName =
        ChartMapper::getDefaultSignName(int(std::floor(ChartMapper::normalize360(longitude) / 30.0)) + 1);
    m_temporaryAscendantSputa = CalculationBoundary::formatDegree(longitude);
    return true;
}

void TathKalaViewModel::applyResult(const Request& request, const Result& result, const DateTime& moment) {
    Q_UNUSED(moment);
    const std::shared_ptr<const ChartDto> chart = VargaTablesStore::chartOf(result);
    const std::shared_ptr<const ChartDto> transit = transitChartOf(result);
    const DisplayChartSettings display = HoroscopeSettingsStore().load().displayCharts;
    const QList<HouseCuspDto> cusps = result->houseCusps.value_or(QList<HouseCuspDto>());

    const char* titleKey = "NvString.TathKala.Title";
    if (m_showBhavaChart) {
        m_temporaryChartHouses = ChartMapper::mapToBhavaHouses(*chart, cusps, &display);
        m_transitChartHouses = ChartMapper::mapToBhavaHouses(*transit, cusps, &display);
        titleKey = "NvString.Main.Reference.Bhava";
    } else {
        // A division still loading keeps the old boxes; its VargaLoadedMessage redraws them.
        if (VargaStore::ready(chart, m_selectedNatalDivision))
            m_temporaryChartHouses = ChartMapper::mapToHouses(chart, m_selectedNatalDivision, &display);
        m_transitChartHouses = ChartMapper::mapToHouses(transit, std::nullopt, &display);
    }
    m_temporaryChartTypeName = text(titleKey);
    m_transitChartTypeName = text("NvString.Option.Divisional.Gochara");
    updateTemporaryAscendant(chart);
    m_transitAscendantName = ChartMapper::getDefaultSignName(transit->ascendantSign);
    m_transitAscendantSputa = CalculationBoundary::formatDegree(transit->ascendantLongitude);

    const Result natal = CalculationBoundary::natalResult();
    setField(m_gocharaFirstRashiSign, natal && natal->tathKalaChart ? natal->tathKalaChart->ascendantSign : 1,
             "GocharaFirstRashiSign");

    for (const char* name : {"TemporaryChartHouses", "TransitChartHouses", "TemporaryChartTypeName",
                             "TransitChartTypeName", "TemporaryAscendantName", "TemporaryAscendantSputa",
                             "TransitAscendantName", "TransitAscendantSputa"})
        notifyChanged(name);
    emit chartsChanged();

    m_lastRequest = request;
    m_lastResult = result;
    rebuildInfoRail(*result, *request);
    setStatus(text("NvString.TathKala.Status.CalculationComplete"));
}

void TathKalaViewModel::recomputeNatalChartHouses() {
    const std::shared_ptr<const ChartDto> chart = shownChart();
    if (!chart)
        return;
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
    recomputeNatalChartHouses();
}

void TathKalaViewModel::setSelectedChartStyle(NatalChartStyle style) {
    setField(m_selectedChartStyle, style, "SelectedChartStyle",
             &TathKalaViewModel::selectedChartStyleChanged);
}

void TathKalaViewModel::applyDisplaySettings(const DisplayChartSettings& display) {
    m_displaySettings = display;
    setSelectedChartStyle(styleOf(display.defaultChartStyle));
    QBrush foreground = m_chartForeground;
    QBrush line = m_chartLineBrush;
    ChartDisplayRules::resolveChartInk(display, foreground, line);
    bool changed = setField(m_chartForeground, foreground, "ChartForeground");
    changed = setField(m_chartLineBrush, line, "ChartLineBrush") || changed;
    if (changed)
        emit chartBrushesChanged();
}

void TathKalaViewModel::refreshLocalization() {
    const NatalChartDivisionOption remembered = m_selectedNatalDivision;
    emit propertyChanging(QStringLiteral("NatalDivisionOptions"));
    m_natalDivisionOptions = MainHoroscopeViewModel::buildDivisionOptions();
    notifyChanged("NatalDivisionOptions");
    emit natalDivisionOptionsChanged();

    const auto match =
        std::find_if(m_natalDivisionOptions.cbegin(), m_natalDivisionOptions.cend(),
                     [&](const NatalChartDivisionOption& o) { return sameDivision(o, remembered); });
    m_selectedNatalDivision =
        match != m_natalDivisionOptions.cend() ? *match : m_natalDivisionOptions.constFirst();
    notifyChanged("SelectedNatalDivision");
    emit selectedNatalDivisionChanged();

    DateTime moment;
    QString error;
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
    m_infoRailName =
        metadata && metadata->userName ? *metadata->userName : text("NvString.Main.Value.CurrentChart");
    const DateTime& moment = request.targetDateTime;
    m_infoRailDate = LocalizedDateFormatter::formatDate(moment);
    m_infoRailTime = DateFormat::format(moment.date(), moment.time(), 0, u"HH:mm:ss",
                                        LocalizationService::currentLocale());
    const QString pair =
        MainHoroscopeViewModel::formatCoordinatePair(request.temporaryLatitude, request.temporaryLongitude);
    const QString placeName = m_sessionLocation.placeName.value_or(QString());
    m_infoRailPlace =
        placeName.trimmed().isEmpty() ? pair : placeName + QStringLiteral(" (") + pair + QLatin1Char(')');

    emit propertyChanging(QStringLiteral("InfoRailSections"));
    m_infoRailSections = result.insights && result.insights->infoPanel ? *result.insights->infoPanel
                                                                       : QList<MainInfoSection>();
    notifyChanged("InfoRailSections");
    for (const char* name :
         {"InfoRailName", "InfoRailInitial", "InfoRailDate", "InfoRailTime", "InfoRailPlace"})
        notifyChanged(name);
    emit infoRailChanged();
}

} // namespace nv::ui
