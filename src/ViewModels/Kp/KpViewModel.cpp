/*
 * Keeps the birth, horary and gochara charts of the KP tab and feeds a dashboard for each. The
 * birth section is filled from the published natal result, while the other two hold their own
 * moment and are cast asynchronously; their answers come back through applyHorary and
 * applyGochara. Toolbar actions arrive through callbacks set in the constructor, which change the
 * moment and its pin before casting, because a cast of an unpinned section reads the clock again.
 * Callbacks, messages and answers run inside guarded, so an exception ends as a status bar text.
 */
#include "ViewModels/Kp/KpViewModel.h"

#include "Core/Async/FailureText.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Models/Messages/RequestNewHoroscopeMessage.h"
#include "Models/Messages/RequestPrintSelectionMessage.h"
#include "Models/Messages/RequestSaveFileMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/ChartMapper.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsRuntime.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kit/LatestRun.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpStepUnitOption.h"

#include <QDate>
#include <QPointer>

#include <algorithm>
#include <array>

namespace nv::ui {

namespace {

// The unit is the key that applyStep parses; the labelKey names the translated text shown for it.
struct StepUnit {
    const char* unit;
    const char* labelKey;
};

// The order is the meaning of a dashboard's stepUnitIndex: m_stepUnits is built in the same order
// and labelled by index. A unit added here also needs a branch in applyStep, which otherwise
// returns the moment unchanged.
constexpr std::array<StepUnit, 8> stepUnitTable{{
    {"sec", "NvString.Kp.Step.Second"},
    {"min", "NvString.Kp.Step.Minute"},
    {"hour", "NvString.Kp.Step.Hour"},
    {"day", "NvString.Kp.Step.Day"},
    {"10day", "NvString.Kp.Step.TenDays"},
    {"month", "NvString.Kp.Step.Month"},
    {"year", "NvString.Kp.Step.Year"},
    {"10year", "NvString.Kp.Step.TenYears"},
}};

// Positions in stepUnitTable, used as the starting step sizes of the horary and gochara sections;
// they must move with the table's rows.
constexpr int hourUnit = 2;
constexpr int dayUnit = 3;

QString kpText(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

// The name is empty without a chart, which also clears the name of an earlier one.
QString ascendantNameOf(const std::optional<KpChartDto>& chart) {
    return chart ? ChartMapper::getDefaultSignName(chart->ascendantSign) : QString();
}

/// Replaces the four row collections of `section` with those of a KP answer.
void fillRows(KpSectionDashboardViewModel& section, const std::optional<QList<KpBhavaRowDto>>& bhava,
              const std::optional<QList<KpGrahaRowDto>>& graha,
              const std::optional<QList<KpRulingPlanetDto>>& ruling,
              const std::optional<QList<KpSignificatorRowDto>>& significators) {
    // A missing list becomes an empty one, so no rows of the previous answer stay visible.
    section.bhavaRows()->replace(bhava.value_or(QList<KpBhavaRowDto>()));
    section.grahaRows()->replace(graha.value_or(QList<KpGrahaRowDto>()));
    section.rulingPlanets()->replace(ruling.value_or(QList<KpRulingPlanetDto>()));
    section.significators()->replace(significators.value_or(QList<KpSignificatorRowDto>()));
}

} // namespace

// An empty clock falls back to DateTime::now and an empty settings source to a fresh load from the
// store on each call, so m_settings() can return different values from one call to the next.
KpViewModel::KpViewModel(Clock clock, SettingsSource settings, QObject* parent)
    : ViewModelBase(parent)
    , m_clock(clock ? std::move(clock) : Clock(&DateTime::now))
    , m_settings(settings ? std::move(settings)
                          : SettingsSource([] { return HoroscopeSettingsStore().load(); })) {
    // The numbers match the section indexes in activeDashboard, and the dashboards are owned by
    // this object as their parent.
    m_birth = new KpSectionDashboardViewModel(0, this);
    m_horary = new KpSectionDashboardViewModel(1, this);
    m_gochara = new KpSectionDashboardViewModel(2, this);
    for (const StepUnit& unit : stepUnitTable)
        m_stepUnits.append(new KpStepUnitOption(QString::fromLatin1(unit.unit), this));
    // Both moments must be set before applyLocalizedTexts below, which formats them and copies
    // them to the dashboards.
    m_horaryDateTime = m_clock();
    m_gocharaDateTime = m_clock();

    Messenger::instance().subscribe<ChartCalculatedMessage>(
        this, [this](const ChartCalculatedMessage& message) { guarded([&] { receive(message); }); });

    // Only the horary and gochara dashboards get callbacks; the birth moment comes from the natal
    // chart and cannot be stepped here.
    m_horary->stepCallback = [this](const QString& step) { guarded([&] { stepHorary(step); }); };
    m_horary->nowCallback = [this] { guarded([this] { horaryNow(); }); };
    m_horary->timeCallback = [this](const DateTime& t) { guarded([&] { editHoraryTime(t); }); };
    m_horary->locationCallback = [this] { guarded([this] { onCurrentLocationChanged(); }); };
    m_gochara->stepCallback = [this](const QString& step) { guarded([&] { stepGochara(step); }); };
    m_gochara->nowCallback = [this] { guarded([this] { gocharaNow(); }); };
    m_gochara->timeCallback = [this](const DateTime& t) { guarded([&] { editGocharaTime(t); }); };
    m_gochara->locationCallback = [this] { guarded([this] { onCurrentLocationChanged(); }); };

    m_horary->setStepUnitIndex(hourUnit);
    m_gochara->setStepUnitIndex(dayUnit);
    // The natal chart may have been calculated before this object subscribed, so its result is
    // fetched once here instead of waiting for the next message.
    guarded([this] {
        applyLocalizedTexts();
        if (CalculationBoundary::natalResult())
            updateFromResult(CalculationBoundary::natalResult());
    });
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            [this] { guarded([this] { refreshForLanguage(); }); });
}

KpViewModel::~KpViewModel() = default;

// Any index other than 1 and 2 gives the birth dashboard, so the result is never null once the
// constructor has run.
KpSectionDashboardViewModel* KpViewModel::activeDashboard() const {
    switch (m_selectedSectionIndex) {
    case 1:
        return m_horary;
    case 2:
        return m_gochara;
    default:
        return m_birth;
    }
}

// A pinned section keeps its moment when it is cast; an unpinned one takes the current time. Both
// pins share one change signal.
void KpViewModel::setHoraryTimePinned(bool pinned) {
    setField(m_isHoraryTimePinned, pinned, "IsHoraryTimePinned", &KpViewModel::pinsChanged);
}

void KpViewModel::setGocharaTimePinned(bool pinned) {
    setField(m_isGocharaTimePinned, pinned, "IsGocharaTimePinned", &KpViewModel::pinsChanged);
}

// The place given with the last question wins; without one, the place in the settings is read
// anew.
LocationTimeSettings KpViewModel::horaryLocation() const {
    return m_horaryPlace ? *m_horaryPlace : m_settings().locationTime;
}

// ---- commands ----

void KpViewModel::selectSection(int index) {
    // Out-of-range indexes go to the nearest section: -1 becomes 0 and 7 becomes 2.
    const int clamped = std::clamp(index, 0, 2);
    if (clamped == m_selectedSectionIndex)
        return;
    // All of these properties depend on the index, so each is announced before and after the
    // change.
    static const char* const names[] = {"SelectedSectionIndex", "ActiveDashboard",  "IsBirthSection",
                                        "IsHorarySection",      "IsGocharaSection", "IsTimeSection"};
    for (const char* name : names)
        emit propertyChanging(QString::fromLatin1(name));
    m_selectedSectionIndex = clamped;
    // Gochara is cast the first time it is opened. The answer comes later, so hasData() is still
    // false on return. The guard also lets the notifications below go out if the cast throws.
    if (clamped == 2 && !m_gochara->hasData())
        guarded([this] { castGochara(); });
    for (const char* name : names)
        emit propertyChanged(QString::fromLatin1(name));
    emit selectedSectionChanged();
}

// Builds the step text from the direction and the section's unit: "-" with index 4 gives "-10day".
// Any direction but "-" counts as forward.
void KpViewModel::stepActive(const QString& direction) {
    KpSectionDashboardViewModel* section = activeDashboard();
    if (section == m_birth || !section->stepCallback)
        return;
    // The index is set from outside the section, so it is clamped before it is used to look up a
    // unit.
    const int unit = std::clamp(section->stepUnitIndex(), 0, int(stepUnitTable.size()) - 1);
    const QString sign = direction == QLatin1String("-") ? QStringLiteral("-") : QStringLiteral("+");
    section->stepCallback(sign + m_stepUnits.at(unit)->unit());
}

void KpViewModel::changeStepUnit(const QString& direction) {
    KpSectionDashboardViewModel* section = activeDashboard();
    if (section == m_birth)
        return;
    const int delta = direction == QLatin1String("-") ? -1 : 1;
    // The choice stops at the ends of the table and does not wrap: index 7 plus 1 stays 7.
    section->setStepUnitIndex(std::clamp(section->stepUnitIndex() + delta, 0, int(stepUnitTable.size()) - 1));
}

void KpViewModel::newHoroscope() {
    Messenger::instance().send(RequestNewHoroscopeMessage{});
}

void KpViewModel::saveHoroscope() {
    Messenger::instance().send(RequestSaveFileMessage{});
}

void KpViewModel::print() {
    Messenger::instance().send(RequestPrintSelectionMessage{AppModule::Horoscope, AppTab::Kp});
}

// Creates the command on first use and keeps it in the caller's slot, which must start as null.
// Later calls return the same object and ignore the function passed in.
Command* KpViewModel::command(Command*& slot, std::function<void(const QVariant&)> execute) {
    if (!slot)
        slot = new Command(std::move(execute), {}, this);
    return slot;
}

Command* KpViewModel::selectSectionCommand() {
    // A parameter that is not a number converts to 0 and selects the birth section.
    return command(m_selectSection, [this](const QVariant& index) { selectSection(index.toInt()); });
}

Command* KpViewModel::stepActiveCommand() {
    return command(m_stepActive, [this](const QVariant& direction) { stepActive(direction.toString()); });
}

Command* KpViewModel::changeStepUnitCommand() {
    return command(m_changeStepUnit,
                   [this](const QVariant& direction) { changeStepUnit(direction.toString()); });
}

Command* KpViewModel::newHoroscopeCommand() {
    return command(m_newHoroscope, [this](const QVariant&) { newHoroscope(); });
}

Command* KpViewModel::saveHoroscopeCommand() {
    return command(m_saveHoroscope, [this](const QVariant&) { saveHoroscope(); });
}

Command* KpViewModel::printCommand() {
    return command(m_print, [this](const QVariant&) { print(); });
}

// ---- view, toolbar and dialogs ----

void KpViewModel::castHoraryQuestion(int number, const DateTime& questionTime,
                                     const std::optional<LocationTimeSettings>& place) {
    // Number, place, moment and pin must all be in place before castHorary, which reads them.
    // Without the pin it would replace the question's time with the clock's. Numbers outside 1 to
    // 249 are clamped, so 300 becomes 249.
    m_horary->setHoraryNumber(std::clamp(number, 1, 249));
    // An empty place drops that of an earlier question and returns to the settings.
    m_horaryPlace = place;
    setHoraryTime(questionTime);
    setHoraryTimePinned(true);
    updateLocationText();
    castHorary();
    selectSection(1);
}

void KpViewModel::updateLocationText() {
    // Loaded once so that both texts describe the same settings. Gochara uses this place even when
    // the question has its own.
    const LocationTimeSettings settingsPlace = m_settings().locationTime;
    m_gochara->setLocationText(KpSectionDashboardViewModel::formatLocation(
        settingsPlace.tathKalaLatitude(), settingsPlace.tathKalaLongitude()));
    const LocationTimeSettings& horaryPlace = m_horaryPlace ? *m_horaryPlace : settingsPlace;
    m_horary->setLocationText(KpSectionDashboardViewModel::formatLocation(horaryPlace.tathKalaLatitude(),
                                                                          horaryPlace.tathKalaLongitude()));
}

void KpViewModel::recastActiveSections() {
    // Sections without an answer are left alone, so a horary chart is not cast before a question
    // has been asked.
    if (m_horary->hasData())
        castHorary();
    recastGochara();
}

void KpViewModel::recastGochara() {
    if (m_gochara->hasData())
        castGochara();
}

// Announces the flags again without changing the index, so that bound controls read them anew.
void KpViewModel::refreshSectionFlags() {
    notifyChanged("IsBirthSection");
    notifyChanged("IsHorarySection");
    notifyChanged("IsGocharaSection");
    emit selectedSectionChanged();
}

void KpViewModel::refreshFromCurrent() {
    // Fills the birth section only while it is empty; a chart already shown is not replaced.
    if (!m_birth->hasData() && CalculationBoundary::natalResult())
        updateFromResult(CalculationBoundary::natalResult());
}

void KpViewModel::onCurrentLocationChanged() {
    updateLocationText();
    recastActiveSections();
}

// ---- messages and texts ----

void KpViewModel::receive(const ChartCalculatedMessage& message) {
    // A null result clears the birth section. The recast follows because the gochara calculation
    // also takes the natal request.
    updateFromResult(message.result);
    recastActiveSections();
}

void KpViewModel::refreshForLanguage() {
    applyLocalizedTexts();
    // The natal chart is calculated again, and its answer reaches the birth section later, through
    // updateFromResult.
    if (const auto natal = CalculationBoundary::natalRequest())
        m_lastBirth = refreshBirthAsync(natal);
    recastActiveSections();
}

void KpViewModel::applyLocalizedTexts() {
    m_birth->setTitle(kpText("NvString.Kp.Section.BirthChart"));
    m_horary->setTitle(kpText("NvString.Kp.Horary.Title"));
    m_gochara->setTitle(kpText("NvString.Kp.Gochara.Title"));
    for (qsizetype i = 0; i < m_stepUnits.size(); ++i)
        m_stepUnits.at(i)->setLabel(kpText(stepUnitTable.at(std::size_t(i)).labelKey));
    // The date texts are formatted again from the stored moments, since their wording depends on
    // the language.
    m_horary->setDateTimeText(LocalizedDateFormatter::formatDateTime(m_horaryDateTime));
    m_horary->setSectionDateTime(m_horaryDateTime);
    m_gochara->setDateTimeText(LocalizedDateFormatter::formatDateTime(m_gocharaDateTime));
    m_gochara->setSectionDateTime(m_gocharaDateTime);
    updateLocationText();
    m_birth->setEmptyHint(kpText("NvString.Kp.Birth.Empty"));
    applyHoraryHint();
}

void KpViewModel::applyHoraryHint() {
    // Chosen from the flag each time, so a language change keeps the right one of the two hints.
    m_horary->setEmptyHint(
        kpText(m_isHoraryUnavailable ? "NvString.Kp.Horary.Unavailable" : "NvString.Kp.Horary.Empty"));
}

// ---- section moments ----

void KpViewModel::setHoraryTime(const DateTime& t) {
    // The dashboard holds its own copy of the moment and its text, so both are written together
    // with the member.
    setField(m_horaryDateTime, t, "HoraryDateTime", &KpViewModel::horaryDateTimeChanged);
    m_horary->setDateTimeText(LocalizedDateFormatter::formatDateTime(t));
    m_horary->setSectionDateTime(t);
}

void KpViewModel::setGocharaTime(const DateTime& t) {
    setField(m_gocharaDateTime, t, "GocharaDateTime", &KpViewModel::gocharaDateTimeChanged);
    m_gochara->setDateTimeText(LocalizedDateFormatter::formatDateTime(t));
    m_gochara->setSectionDateTime(t);
}

void KpViewModel::stepHorary(const QString& step) {
    // An unpinned section steps from the current time, not from the moment it shows: at 10:00,
    // "+hour" gives 11:00 and pins it.
    const DateTime base = m_isHoraryTimePinned ? m_horaryDateTime : m_clock();
    setHoraryTime(applyStep(base, step));
    setHoraryTimePinned(true);
    // Before a question has been answered, a step moves only the moment.
    if (m_horary->hasData())
        castHorary();
}

void KpViewModel::editHoraryTime(const DateTime& t) {
    setHoraryTime(t);
    setHoraryTimePinned(true);
    if (m_horary->hasData())
        castHorary();
}

void KpViewModel::horaryNow() {
    // Unpinned first, so that later casts follow the clock. castHorary reads the clock again; the
    // time is also set here because without data no cast follows.
    setHoraryTimePinned(false);
    setHoraryTime(m_clock());
    if (m_horary->hasData())
        castHorary();
}

void KpViewModel::stepGochara(const QString& step) {
    const DateTime base = m_isGocharaTimePinned ? m_gocharaDateTime : m_clock();
    setGocharaTime(applyStep(base, step));
    setGocharaTimePinned(true);
    // Unlike horary, gochara needs no question, so a step casts it even when it has no data yet.
    castGochara();
}

void KpViewModel::editGocharaTime(const DateTime& t) {
    setGocharaTime(t);
    setGocharaTimePinned(true);
    castGochara();
}

void KpViewModel::gocharaNow() {
    setGocharaTimePinned(false);
    setGocharaTime(m_clock());
    castGochara();
}

// Moves t by a signed unit such as "-10day". An empty text, an unknown unit or a result out of
// range returns t unchanged.
DateTime KpViewModel::applyStep(const DateTime& t, const QString& step) {
    if (step.isEmpty())
        return t;
    // Only the first character decides the direction, and text without a sign steps forward. The
    // loop below skips all leading signs, so "-+day" is one day back.
    const int sign = step.front() == u'-' ? -1 : 1;
    qsizetype start = 0;
    while (start < step.size() && (step.at(start) == u'+' || step.at(start) == u'-'))
        ++start;
    const QString unit = step.mid(start);
    if (unit.isEmpty())
        return t;

    // A unit sets either seconds or months, never both: fixed lengths are added as time, months
    // and years go through the calendar.
    std::int64_t seconds = 0;
    int months = 0;
    if (unit == QLatin1String("sec"))
        seconds = 1;
    else if (unit == QLatin1String("min"))
        seconds = 60;
    else if (unit == QLatin1String("hour"))
        seconds = 3600;
    else if (unit == QLatin1String("day"))
        seconds = 86400;
    else if (unit == QLatin1String("10day"))
        seconds = 864000;
    else if (unit == QLatin1String("month"))
        months = 1;
    else if (unit == QLatin1String("year"))
        months = 12;
    else if (unit == QLatin1String("10year"))
        months = 120;
    else
        return t;

    std::int64_t days = 0;
    if (months != 0) {
        // Calendar steps move the date and keep the time of day; QDate keeps the day of month or takes
        // the last day of a shorter month (29 February of a common year becomes the 28th).
        const QDate from = t.date();
        // Steps that meet a shorter month cannot be undone: 31 January plus a month is 28 February
        // in a common year, and a month back from there is 28 January.
        const QDate to = months % 12 == 0 ? from.addYears(sign * months / 12) : from.addMonths(sign * months);
        if (!to.isValid() || to.year() < 1 || to.year() > 9999)
            return t;
        // Working with a difference in days leaves the time of day untouched down to the tick.
        days = from.daysTo(to);
    }
    // One of the two terms is zero: "-10day" subtracts 864000 seconds, while "+month" from 15
    // March adds 31 days.
    const std::int64_t ticks =
        t.ticks() + (sign * seconds) * DateTime::TicksPerSecond + days * DateTime::TicksPerDay;
    // The years 1 to 9999 are the whole range of a date-time: a step beyond them changes nothing.
    if (ticks < 0 || ticks > DateTime::MaxTicks)
        return t;
    return DateTime(ticks, t.kind());
}

// ---- casts ----

void KpViewModel::castHorary() {
    const int number = std::clamp(m_horary->horaryNumber(), 1, 249);
    // The clamped number is written back so that the dashboard shows the number actually cast.
    m_horary->setHoraryNumber(number);
    if (!m_isHoraryTimePinned)
        setHoraryTime(m_clock());
    // One shared snapshot serves the request, the calculation and the dasa seeding in applyHorary,
    // so a settings change during the cast cannot mix two states.
    auto settings = std::make_shared<const HoroscopeSettings>(m_settings());
    m_lastHorary = castHoraryAsync(number, horaryRequest(*settings), settings);
}

TathKalaCalculationRequest KpViewModel::horaryRequest(const HoroscopeSettings& settings) const {
    if (!m_horaryPlace)
        return HoroscopeSettingsRuntime::createDefaultRequest(settings, m_horaryDateTime);
    HoroscopeSettings copy = settings;
    copy.locationTime = *m_horaryPlace;
    // The question's place replaces the location settings as a whole, except the sunrise
    // definition, which stays as set by the user.
    copy.locationTime.sunriseDefinitionIndex = settings.locationTime.sunriseDefinitionIndex;
    return HoroscopeSettingsRuntime::createDefaultRequest(copy, m_horaryDateTime);
}

void KpViewModel::castGochara() {
    if (!m_isGocharaTimePinned)
        setGocharaTime(m_clock());
    auto settings = std::make_shared<const HoroscopeSettings>(m_settings());
    TathKalaCalculationRequest transit =
        HoroscopeSettingsRuntime::createDefaultRequest(*settings, m_gocharaDateTime);
    const auto natal = CalculationBoundary::natalRequest();
    // Without a natal chart the transit request stands in for it. The copy must be made before
    // transit is moved from below.
    TathKalaCalculationRequest natalRequest = natal ? *natal : transit;
    m_lastGochara = castGocharaAsync(std::move(transit), std::move(natalRequest), settings);
}

QCoro::Task<void> KpViewModel::castHoraryAsync(int number, TathKalaCalculationRequest request,
                                               std::shared_ptr<const HoroscopeSettings> settings) {
    // Request and settings are captured by value because the calculation outlives this call. The
    // answer may be empty, meaning no chart, which applyHorary handles.
    return m_horaryRun.start<std::optional<KpChartResult>>(
        this, &calculationFailedText,
        [number, request, settings](ICalcService& service, CancellationToken token) {
            return service.calculateKpHoraryAsync(number, request, settings, std::move(token));
        },
        [this, request, settings](const std::optional<KpChartResult>& answer) {
            guarded([&] { applyHorary(answer, request, *settings); });
        });
}

QCoro::Task<void> KpViewModel::castGocharaAsync(TathKalaCalculationRequest transit,
                                                TathKalaCalculationRequest natal,
                                                std::shared_ptr<const HoroscopeSettings> settings) {
    return m_gocharaRun.start<KpChartResult>(
        this, &calculationFailedText,
        [transit, natal, settings](ICalcService& service, CancellationToken token) {
            return service.calculateKpGocharaAsync(transit, natal, settings, std::move(token));
        },
        [this](const KpChartResult& answer) { guarded([&] { applyGochara(answer); }); });
}

// Birth answers are not cancelled: one that arrives after the natal chart changed is simply dropped.
QCoro::Task<void> KpViewModel::refreshBirthAsync(std::shared_ptr<const TathKalaCalculationRequest> request) {
    // This object may be destroyed while the calculation runs, so no member may be touched after
    // the await until this pointer has been checked.
    const QPointer<KpViewModel> self(this);
    std::shared_ptr<const TathKalaCalculationResult> answer;
    std::exception_ptr failure;
    try {
        auto settings = std::make_shared<const HoroscopeSettings>(m_settings());
        const std::shared_ptr<ICalcService> service = CalcServices::current();
        answer = co_await service->calculateChartAsync(*request, settings, {});
    } catch (...) {
        // Kept and reported only after the checks below, so a failure for an outdated request
        // stays silent like its answer.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    const auto natal = CalculationBoundary::natalRequest();
    // An equal request held in another object still counts as the same natal chart.
    if (!natal || (natal != request && *natal != *request))
        co_return;
    if (failure) {
        reportFailure(failure);
        co_return;
    }
    guarded([&] { updateFromResult(answer); });
}

void KpViewModel::applyHorary(const std::optional<KpChartResult>& result,
                              const TathKalaCalculationRequest& request, const HoroscopeSettings& settings) {
    // No chart for this question: everything shown is cleared. With hasData false, later steps and
    // recasts skip the cast, but castHoraryQuestion does not test it.
    if (!result) {
        fillRows(*m_horary, {}, {}, {}, {});
        m_horary->setHasData(false);
        m_horary->setKpChart(std::nullopt);
        m_horary->setAscendantName(QString());
        m_horary->setInfo(std::nullopt);
        m_horary->dasa()->clearSeed();
        // Must be set before applyHoraryHint, which reads it.
        m_isHoraryUnavailable = true;
        applyHoraryHint();
        Messenger::instance().send(UpdateStatusBarMessage{kpText("NvString.Kp.Horary.Unavailable")});
        return;
    }
    m_isHoraryUnavailable = false;
    m_horary->setKpChart(result->chart);
    m_horary->setInfo(result);
    m_horary->setAscendantName(ascendantNameOf(result->chart));
    fillRows(*m_horary, result->bhavaRows, result->grahaRows, result->rulingPlanets, result->significators);
    // The dasa is seeded with the request that was cast, not the current moment, which may have
    // moved since.
    m_horary->dasa()->updateFromSeed(std::make_shared<const TathKalaCalculationRequest>(request),
                                     result->dasaPeriods, result->moonLongitude,
                                     settings.calculation.dasaYearLength);
    // Set last, so that the chart and rows are complete when the section reports data.
    m_horary->setHasData(true);
    applyHoraryHint();
}

// No dasa is seeded here; the default gochara layout is also built without one.
void KpViewModel::applyGochara(const KpChartResult& result) {
    m_gochara->setKpChart(result.chart);
    m_gochara->setInfo(result);
    m_gochara->setAscendantName(ascendantNameOf(result.chart));
    fillRows(*m_gochara, result.bhavaRows, result.grahaRows, result.rulingPlanets, result.significators);
    m_gochara->setHasData(true);
}

void KpViewModel::updateFromResult(const std::shared_ptr<const TathKalaCalculationResult>& result) {
    if (!result) {
        fillRows(*m_birth, {}, {}, {}, {});
        m_birth->setKpChart(std::nullopt);
        m_birth->setInfo(std::nullopt);
        m_birth->dasa()->clearSeed();
        m_birth->setAscendantName(QString());
        m_birth->setHasData(false);
        return;
    }
    fillRows(*m_birth, result->kpBhavaRows, result->kpGrahaRows, result->kpRulingPlanets,
             result->kpSignificators);
    // Rows come from the result itself but chart, information and dasa from this optional part, so
    // rows can be present without it.
    const std::optional<KpChartResult>& kp = result->kpChart;
    m_birth->setKpChart(kp ? kp->chart : std::nullopt);
    m_birth->setInfo(kp);
    if (kp) {
        std::shared_ptr<const TathKalaCalculationRequest> seed = CalculationBoundary::natalRequest();
        // The published natal request may belong to another moment than this result. Only the
        // moments are compared; if they differ, a seed is built from the chart's own time and,
        // when known, its place and zone.
        if (!seed || seed->targetDateTime.ticks() != kp->questionTime.ticks()) {
            TathKalaCalculationRequest own;
            own.targetDateTime = kp->questionTime;
            if (kp->context) {
                own.temporaryLatitude = kp->context->latitude;
                own.temporaryLongitude = kp->context->longitude;
                own.timeZoneDifference = kp->context->timeZoneHours;
            }
            own.sunriseFlags = 0;
            own.isNatal = true;
            seed = std::make_shared<const TathKalaCalculationRequest>(own);
        }
        m_birth->dasa()->updateFromSeed(seed, kp->dasaPeriods, kp->moonLongitude,
                                        m_settings().calculation.dasaYearLength);
    } else {
        m_birth->dasa()->clearSeed();
    }
    // Reads the chart back from the dashboard, so it must follow setKpChart.
    m_birth->setAscendantName(ascendantNameOf(m_birth->kpChart()));
    // Data here means cusp rows, not a chart, so this must come after fillRows.
    m_birth->setHasData(!m_birth->bhavaRows()->isEmpty());
}

// Covers only what work does before it returns; failures of a calculation still running are
// handled where it is awaited.
void KpViewModel::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        reportFailure(std::current_exception());
    }
}

// Also handed to both section runs, so their failures read the same as those reported here.
QString KpViewModel::calculationFailedText(const QString& failure) {
    return LocalizationService::format(QStringLiteral("NvString.Main.Status.CalculationFailed"), failure);
}

void KpViewModel::reportFailure(std::exception_ptr failure) {
    // A cancelled calculation is not an error for the user and leaves the status bar as it is.
    if (!FailureText::isCancellation(failure))
        Messenger::instance().send(UpdateStatusBarMessage{calculationFailedText(FailureText::of(failure))});
}

} // namespace nv::ui
