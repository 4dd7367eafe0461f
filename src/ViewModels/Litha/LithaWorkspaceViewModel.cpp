/*
 * Drives the search for favourable periods and the almanac listing, and turns a chosen row into a
 * horoscope. Property setters only hold inputs; calculateAsync gathers them with the stored
 * settings, awaits the calculation service and publishes a result list plus its first row as the
 * selection. The first activation of the module starts a run, and after that a language switch
 * does too. m_isBusy admits one run at a time, while m_source lets that run be cancelled. Casting
 * reads the selection left by the last run, or the clock when there is none, and hands the chart
 * over through the messenger.
 */
#include "ViewModels/Litha/LithaWorkspaceViewModel.h"

#include "Core/Async/CancellationToken.h"
#include "Core/Async/FailureText.h"
#include "Models/Messages/ActiveModuleChangedMessage.h"
#include "Models/Messages/NavigateToModuleMessage.h"
#include "Models/Messages/OpenChartInHoroscopeMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/ICalcService.h"
#include "Services/Calculation/Api/LithaAlmanacRequest.h"
#include "Services/Calculation/Api/PendingCalculations.h"
#include "Services/Litha/LithaThathwa.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsRuntime.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "ViewModels/Kit/AsyncCommand.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Litha/SrudhiFilterOptionViewModel.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace nv::ui {

namespace {

// Codes up to and including this one start out selected and are the ones
// selectAuspiciousSrudhiOnly() keeps; higher codes start cleared.
constexpr int auspiciousLastCode = 3;
// This limit and the next bound the combo indexes before calculateAsync casts them to enums;
// static_cast checks nothing, so an enum that gains or loses values needs its limit changed too.
constexpr int lastSpecialPurpose = 6;
constexpr int lastAlmanacMode = 6;

// Gives m_pendingSearch a finished task at construction, so the first startSearch() already has
// something to chain onto.
QCoro::Task<void> completedTask() {
    co_return;
}

// Drops the time of day and keeps an unset date unset.
std::optional<QDate> dateOf(const std::optional<QDateTime>& value) {
    return value ? std::optional<QDate>(value->date()) : std::nullopt;
}

void showStatus(const QString& text) {
    Messenger::instance().send(UpdateStatusBarMessage{text});
}

} // namespace

// Both result lists start as empty lists rather than null pointers, so readers need no null check
// before the first run. The clock falls back to the system's when the caller passes an empty
// function.
LithaWorkspaceViewModel::LithaWorkspaceViewModel(Clock clock, QObject* parent)
    : ViewModelBase(parent)
    , m_clock(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime))
    , m_muhurthaResults(std::make_shared<const QList<MuhurthaResultRowDto>>())
    , m_almanacResults(std::make_shared<const QList<LithaAlmanacRowDto>>())
    , m_pendingSearch(completedTask()) {
    const QDate today = m_clock().date();
    // The default span runs from today to the same weekday next week: opened on the 3rd, it shows
    // the 3rd to the 10th.
    m_startDate = localMidnight(today);
    m_endDate = localMidnight(today.addDays(7));
    for (int code = LithaThathwa::FirstCode; code <= LithaThathwa::LastCode; ++code)
        m_srudhiOptions << new SrudhiFilterOptionViewModel(code, code <= auspiciousLastCode, this);
    relabelSrudhiOptions();
    // Read as stored: nothing is saved back at start.
    const HoroscopeSettings settings = HoroscopeSettingsStore().load();
    // Written straight to the member because setDinaThithiMethodIndex() would save the settings
    // again.
    m_dinaThithiMethodIndex = settings.calculation.lithaDinaThithiMethod;
    updateLocationSummary(settings.locationTime);

    // The server writes the rows in the request's language, so a switch asks again once started.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] {
        // Names are refreshed even before the first search; only the rows wait for m_started.
        relabelSrudhiOptions();
        if (m_started)
            startSearch();
    });
    Messenger::instance().subscribe<ActiveModuleChangedMessage>(
        this, [this](const ActiveModuleChangedMessage& m) {
            // Only the first activation searches. Coming back to the module later keeps the rows,
            // the selection and the inputs as they were left.
            if (m.module != AppModule::Litha || m_started)
                return;
            m_started = true;
            startSearch();
        });
}

LithaWorkspaceViewModel::~LithaWorkspaceViewModel() {
    // A run still waiting ends as cancelled and then finds this object gone.
    if (m_source)
        m_source->cancel();
}

// ---- properties ----

void LithaWorkspaceViewModel::setSelectedSubModeIndex(int value) {
    // The two mode flags are announced together with the index since they change with it. All
    // three "changing" notices go out before the write and all three "changed" notices after it,
    // so a listener sees the old state in the first round and the new one in the second.
    if (m_selectedSubModeIndex == value)
        return;
    for (const char* name : {"SelectedSubModeIndex", "IsMuhurthaMode", "IsAlmanacMode"})
        emit propertyChanging(QString::fromLatin1(name));
    m_selectedSubModeIndex = value;
    for (const char* name : {"SelectedSubModeIndex", "IsMuhurthaMode", "IsAlmanacMode"})
        notifyChanged(name);
    emit selectedSubModeIndexChanged();
}

void LithaWorkspaceViewModel::setStartDate(const std::optional<QDateTime>& value) {
    // QDateTime compares instants, so another offset for the same moment is no change.
    setField(m_startDate, value, "StartDate", &LithaWorkspaceViewModel::startDateChanged);
}

void LithaWorkspaceViewModel::setEndDate(const std::optional<QDateTime>& value) {
    setField(m_endDate, value, "EndDate", &LithaWorkspaceViewModel::endDateChanged);
}

void LithaWorkspaceViewModel::setDinaThithiMethodIndex(int value) {
    // The early return also spares a load and save of the settings when the same value is set
    // again. The save happens before the change is announced, and a failed save leaves the new
    // value in force here for the next search.
    if (m_dinaThithiMethodIndex == value)
        return;
    emit propertyChanging(QStringLiteral("DinaThithiMethodIndex"));
    m_dinaThithiMethodIndex = value;
    onDinaThithiMethodIndexChanged(value);
    notifyChanged("DinaThithiMethodIndex");
    emit dinaThithiMethodIndexChanged();
}

void LithaWorkspaceViewModel::onDinaThithiMethodIndexChanged(int value) {
    // Loads the settings afresh and changes one field, so whatever else has been stored since this
    // object was built is written back intact.
    HoroscopeSettingsStore store;
    HoroscopeSettings settings = store.load();
    settings.calculation.lithaDinaThithiMethod = value;
    if (const auto error = store.save(settings))
        showStatus(LocalizationService::format(QStringLiteral("NvString.Status.Error"), *error));
}

void LithaWorkspaceViewModel::setFilterBySrudhi(bool value) {
    setField(m_filterBySrudhi, value, "FilterBySrudhi", &LithaWorkspaceViewModel::filterBySrudhiChanged);
}

void LithaWorkspaceViewModel::setRemoveVishaKarana(bool value) {
    setField(m_removeVishaKarana, value, "RemoveVishaKarana",
             &LithaWorkspaceViewModel::removeVishaKaranaChanged);
}

void LithaWorkspaceViewModel::setRemoveVishaYoga(bool value) {
    setField(m_removeVishaYoga, value, "RemoveVishaYoga", &LithaWorkspaceViewModel::removeVishaYogaChanged);
}

void LithaWorkspaceViewModel::setRemoveDagdaThithi(bool value) {
    setField(m_removeDagdaThithi, value, "RemoveDagdaThithi",
             &LithaWorkspaceViewModel::removeDagdaThithiChanged);
}

void LithaWorkspaceViewModel::setShowHora(bool value) {
    setField(m_showHora, value, "ShowHora", &LithaWorkspaceViewModel::showHoraChanged);
}

void LithaWorkspaceViewModel::setSelectedSpecialNakathIndex(int value) {
    setField(m_selectedSpecialNakathIndex, value, "SelectedSpecialNakathIndex",
             &LithaWorkspaceViewModel::selectedSpecialNakathIndexChanged);
}

void LithaWorkspaceViewModel::setSelectedAlmanacModeIndex(int value) {
    setField(m_selectedAlmanacModeIndex, value, "SelectedAlmanacModeIndex",
             &LithaWorkspaceViewModel::selectedAlmanacModeIndexChanged);
}

void LithaWorkspaceViewModel::setShowGatiFormat(bool value) {
    setField(m_showGatiFormat, value, "ShowGatiFormat", &LithaWorkspaceViewModel::showGatiFormatChanged);
}

void LithaWorkspaceViewModel::setIsBusy(bool value) {
    // The calculate command is built on first request, so it may still be null here. When it
    // exists it has to be told, because its can-execute test reads m_isBusy.
    if (setField(m_isBusy, value, "IsBusy", &LithaWorkspaceViewModel::isBusyChanged) && m_calculateCommand)
        m_calculateCommand->notifyCanExecuteChanged();
}

void LithaWorkspaceViewModel::setProgressValue(double value) {
    // NaN is unequal to itself, so without the second test a repeated NaN would count as a change
    // each time.
    if (m_progressValue == value || (std::isnan(m_progressValue) && std::isnan(value)))
        return;
    setField(m_progressValue, value, "ProgressValue", &LithaWorkspaceViewModel::progressValueChanged);
}

void LithaWorkspaceViewModel::setSelectedMuhurthaRow(const std::optional<MuhurthaResultRowDto>& row) {
    setField(m_selectedMuhurthaRow, row, "SelectedMuhurthaRow",
             &LithaWorkspaceViewModel::selectedMuhurthaRowChanged);
}

void LithaWorkspaceViewModel::setSelectedAlmanacRow(const std::optional<LithaAlmanacRowDto>& row) {
    setField(m_selectedAlmanacRow, row, "SelectedAlmanacRow",
             &LithaWorkspaceViewModel::selectedAlmanacRowChanged);
}

void LithaWorkspaceViewModel::updateLocationSummary(const LocationTimeSettings& location) {
    setField(m_locationSummary, locationSummaryOf(location), "LocationSummary",
             &LithaWorkspaceViewModel::locationSummaryChanged);
}

QString LithaWorkspaceViewModel::locationSummaryOf(const LocationTimeSettings& location) {
    const QLocale locale = LocalizationService::currentLocale();
    // The sign is taken off before splitting the zone, since flooring a negative value would move
    // it to the next hour. 5.5 gives 5 and 30, shown as +05:30; -3.75 gives 3 and 45, shown as
    // -03:45.
    const double zone = HoroscopeSettingsRuntime::getTimeZoneDifference(location);
    const double hours = std::floor(std::abs(zone));
    // nearbyint rounds an exact half to the even neighbour.
    const int minutes = int(std::nearbyint((std::abs(zone) - hours) * 60));
    // The first arg() call fills %1 to %3 at once; each later call fills the lowest marker left,
    // so the hours must come before the minutes.
    return QStringLiteral("%1°, %2° (GMT %3%4:%5)")
        .arg(locale.toString(location.tathKalaLatitude(), 'f', 2),
             locale.toString(location.tathKalaLongitude(), 'f', 2),
             zone >= 0 ? QStringLiteral("+") : QStringLiteral("-"))
        .arg(int(hours), 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'));
}

QDateTime LithaWorkspaceViewModel::localMidnight(QDate date) {
    // Asks the system zone for its offset at this very midnight, then fixes that offset in the
    // returned value. Two dates on either side of a daylight saving change therefore carry
    // different offsets.
    const QDateTime local(date, QTime(0, 0));
    return QDateTime(date, QTime(0, 0), Qt::OffsetFromUTC, local.offsetFromUtc());
}

void LithaWorkspaceViewModel::relabelSrudhiOptions() {
    // Renames the existing options instead of rebuilding them, which keeps the user's selection
    // across a language switch.
    for (SrudhiFilterOptionViewModel* option : m_srudhiOptions)
        option->setName(LithaThathwa::getName(option->code()));
}

// ---- commands ----

Command* LithaWorkspaceViewModel::selectAuspiciousSrudhiOnlyCommand() {
    // Like the other commands here, built on first request and then reused; passing this as parent
    // ties its lifetime to the view model.
    if (!m_selectAuspiciousCommand)
        m_selectAuspiciousCommand =
            new Command([this](const QVariant&) { selectAuspiciousSrudhiOnly(); }, {}, this);
    return m_selectAuspiciousCommand;
}

Command* LithaWorkspaceViewModel::selectAllSrudhiCommand() {
    if (!m_selectAllCommand)
        m_selectAllCommand = new Command([this](const QVariant&) { selectAllSrudhi(); }, {}, this);
    return m_selectAllCommand;
}

AsyncCommand* LithaWorkspaceViewModel::calculateCommand() {
    // The can-execute test only disables the command. startSearch() calls calculateAsync()
    // directly, which is why that method checks m_isBusy itself.
    if (!m_calculateCommand)
        m_calculateCommand = new AsyncCommand([this](const QVariant&) { return calculateAsync(); },
                                              [this](const QVariant&) { return !m_isBusy; }, this);
    return m_calculateCommand;
}

Command* LithaWorkspaceViewModel::cancelCalculationCommand() {
    if (!m_cancelCommand)
        m_cancelCommand = new Command([this](const QVariant&) { cancelCalculation(); }, {}, this);
    return m_cancelCommand;
}

Command* LithaWorkspaceViewModel::castHoroscopeNowCommand() {
    if (!m_castCommand)
        m_castCommand = new Command([this](const QVariant&) { castHoroscopeNow(); }, {}, this);
    return m_castCommand;
}

void LithaWorkspaceViewModel::selectAuspiciousSrudhiOnly() {
    for (SrudhiFilterOptionViewModel* option : m_srudhiOptions)
        option->setIsSelected(option->code() <= auspiciousLastCode);
}

void LithaWorkspaceViewModel::selectAllSrudhi() {
    for (SrudhiFilterOptionViewModel* option : m_srudhiOptions)
        option->setIsSelected(true);
}

void LithaWorkspaceViewModel::cancelCalculation() {
    // Only asks the run to stop. m_isBusy stays true until the waiting coroutine resumes and
    // reaches its end, so a new run cannot start immediately after this call.
    if (m_source)
        m_source->cancel();
}

// ---- runs ----

void LithaWorkspaceViewModel::startSearch() {
    // QCoro tasks start eagerly, so calculateAsync() already runs up to its first suspension while
    // the arguments are evaluated: the inputs are those of this call, not of a later moment.
    m_pendingSearch = PendingCalculations::chain(std::move(m_pendingSearch), calculateAsync());
}

QCoro::Task<void> LithaWorkspaceViewModel::calculateAsync() {
    // A call during a run ends here without queuing anything, and leaves that run and its
    // cancellation source alone.
    if (m_isBusy)
        co_return;
    if (m_source)
        m_source->cancel();
    // Held by both the member and the coroutine: the member serves cancelCalculation() and the
    // destructor, the local copy keeps the source valid for the run even once this object is gone.
    const auto source = std::make_shared<CancellationSource>();
    m_source = source;
    setIsBusy(true);
    setProgressValue(0);
    // Taken before the first co_await, while this object surely exists. After each co_await the
    // members may be touched only once self has been found non-null.
    const QPointer<LithaWorkspaceViewModel> self(this);

    std::exception_ptr failure;
    try {
        // The inputs are read once, here, before anything is sent.
        const auto settings = std::make_shared<const HoroscopeSettings>(HoroscopeSettingsStore().load());
        const LocationTimeSettings& location = settings->locationTime;
        const double zone = HoroscopeSettingsRuntime::getTimeZoneDifference(location);
        // Unset dates are passed on as such, with the present moment beside them, for range() to
        // settle.
        const auto [start, end] = LithaAlmanacRequest::range(dateOf(m_startDate), dateOf(m_endDate),
                                                             DateTime::fromQDateTime(m_clock()));
        const std::shared_ptr<ICalcService> service = CalcServices::current();
        if (m_selectedSubModeIndex != 0) {
            LithaAlmanacRequest request;
            // Clamping brings an index of -1, as for no selection, to 0 and an index of 9 to 6.
            request.mode =
                static_cast<LithaAlmanacMode>(std::clamp(m_selectedAlmanacModeIndex, 0, lastAlmanacMode));
            request.startLocal = start;
            request.endLocal = end;
            request.latitude = location.tathKalaLatitude();
            request.longitude = location.tathKalaLongitude();
            request.timeZoneHours = zone;
            request.showGatiFormat = m_showGatiFormat;
            // Shares the snapshot loaded above, so settings saved during the run do not alter it.
            request.settings = settings;
            auto rows = co_await service->calculateLithaAlmanacAsync(std::move(request), source->token());
            // A service may finish although cancellation was asked for; throwing here discards
            // such rows and leaves the earlier results on display.
            source->token().throwIfCancellationRequested();
            if (self) {
                m_almanacResults = std::make_shared<const QList<LithaAlmanacRowDto>>(std::move(rows));
                notifyChanged("AlmanacResults");
                emit almanacResultsChanged();
                // The list is replaced before the selection, so a listener to the selection
                // already finds the new rows. An empty result clears the selection, which makes
                // castHoroscopeNow() fall back to the clock.
                setSelectedAlmanacRow(m_almanacResults->isEmpty() ? std::nullopt
                                                                  : std::optional(m_almanacResults->first()));
                // This call takes no progress callback, so the bar goes from 0 straight to 100.
                setProgressValue(100);
            }
        } else {
            // Collected whether or not the filter is on; the service receives the codes and the
            // filterBySrudhi flag separately.
            IntSet codes;
            for (const SrudhiFilterOptionViewModel* option : m_srudhiOptions)
                if (option->isSelected())
                    codes.insert(option->code());
            MuhurthaSearchOptions options;
            options.startLocalDateTime = start;
            options.endLocalDateTime = end;
            options.latitude = location.tathKalaLatitude();
            options.longitude = location.tathKalaLongitude();
            options.timeZoneHours = zone;
            options.dinaThithiMethod = m_dinaThithiMethodIndex;
            options.filterBySrudhi = m_filterBySrudhi;
            options.selectedSrudhiCodes = codes;
            options.removeVishaKarana = m_removeVishaKarana;
            options.removeVishaYoga = m_removeVishaYoga;
            options.removeDagdaThithi = m_removeDagdaThithi;
            options.showHora = m_showHora;
            options.specialPurpose = static_cast<SpecialNakathType>(
                std::clamp(m_selectedSpecialNakathIndex, 0, lastSpecialPurpose));
            // Reports may come from any thread; each lands on the UI thread in order.
            const auto progress = [self](double fraction) {
                QMetaObject::invokeMethod(
                    self.data(),
                    [self, fraction] {
                        // Checked again because a queued report can be delivered after the view
                        // model was destroyed. The fraction becomes a percentage: 0.25 shows as
                        // 25.
                        if (self)
                            self->setProgressValue(fraction * 100);
                    },
                    Qt::AutoConnection);
            };
            auto rows = co_await service->searchMuhurthasAsync(std::move(options), settings, progress,
                                                               source->token());
            source->token().throwIfCancellationRequested();
            if (self) {
                m_muhurthaResults = std::make_shared<const QList<MuhurthaResultRowDto>>(std::move(rows));
                notifyChanged("MuhurthaResults");
                emit muhurthaResultsChanged();
                setSelectedMuhurthaRow(
                    m_muhurthaResults->isEmpty() ? std::nullopt : std::optional(m_muhurthaResults->first()));
            }
        }
    } catch (...) {
        // Kept rather than handled on the spot, so success, failure and cancellation all pass
        // through the same ending below.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Reset before any message is shown, on every path where the object still exists; otherwise
    // the busy check would turn away all later runs.
    setIsBusy(false);
    // A cancelled run ends silently; other failures go to the status bar.
    if (failure && !FailureText::isCancellation(failure))
        showStatus(LocalizationService::format(QStringLiteral("NvString.Main.Status.CalculationFailed"),
                                               FailureText::of(failure)));
}

// ---- casting ----

void LithaWorkspaceViewModel::castHoroscopeNow() {
    // A selected period is cast at its middle, found by adding half its length to the start: ticks
    // 100 to 205 give a half of 52 and the moment 152, with the start's kind kept. An almanac row
    // supplies its own moment. Without a row for the current mode the present moment is used.
    if (m_selectedSubModeIndex == 0 && m_selectedMuhurthaRow) {
        const DateTime& start = m_selectedMuhurthaRow->startLocal;
        // Integer division truncates the half toward zero, to whole ticks.
        const std::int64_t half = (m_selectedMuhurthaRow->endLocal.ticks() - start.ticks()) / 2;
        castHoroscopeAtMoment(DateTime(start.ticks() + half, start.kind()));
    } else if (m_selectedSubModeIndex == 1 && m_selectedAlmanacRow) {
        castHoroscopeAtMoment(m_selectedAlmanacRow->momentLocal);
    } else {
        castHoroscopeAtMoment(DateTime::fromQDateTime(m_clock()));
    }
}

void LithaWorkspaceViewModel::castHoroscopeAtMoment(const DateTime& moment) {
    // The place is read from the store at the time of casting, so it can differ from the one the
    // displayed rows were calculated for.
    const LocationTimeSettings location = HoroscopeSettingsStore().load().locationTime;
    TathKalaCalculationRequest request;
    request.targetDateTime = moment;
    request.temporaryLatitude = location.tathKalaLatitude();
    request.temporaryLongitude = location.tathKalaLongitude();
    request.timeZoneDifference = HoroscopeSettingsRuntime::getTimeZoneDifference(location);
    request.sunriseFlags = 0;
    request.isNatal = true;
    HoroscopeFileMetadata metadata;
    // The wall clock as read, whatever the moment's kind.
    const QDateTime wallClock(moment.date(), moment.time(), Qt::UTC);
    metadata.userName = QStringLiteral("Muhurtha ") + LocalizationService::currentLocale().toString(
                                                          wallClock, QStringLiteral("yyyy-MM-dd HH:mm"));
    metadata.isMale = true;
    for (auto* text : {&metadata.country, &metadata.prov, &metadata.placeE, &metadata.placeS, &metadata.info})
        *text = QString();
    // The chart goes out before the navigation, so the request has already been sent when the
    // horoscope module is asked to show itself.
    Messenger::instance().send(OpenChartInHoroscopeMessage{request, metadata});
    Messenger::instance().send(NavigateToModuleMessage{AppModule::Horoscope});
}

} // namespace nv::ui
