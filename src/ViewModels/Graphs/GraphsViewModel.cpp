/*
 * Runs the transit graph calculation and holds its inputs and results. A calculation turns the
 * selected bodies and the date range into a request, awaits the service, then fills the series
 * list and the two report texts. The current cancellation source identifies the newest run:
 * stopping, restarting and destruction cancel through it, and only the run that still owns it
 * lowers the calculating flag. The body options are built at construction and rebuilt when the
 * language changes.
 */
#include "ViewModels/Graphs/GraphsViewModel.h"

#include "Core/Async/CancellationToken.h"
#include "Core/Async/FailureText.h"
#include "Core/Calendar/Calendar.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Models/Transit/MagicWheelBodies.h"
#include "Models/Transit/TransitGraphRequest.h"
#include "Models/Transit/TransitGraphResult.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "ViewModels/Graphs/GraphSeriesList.h"
#include "ViewModels/Graphs/PlanetOption.h"
#include "ViewModels/Kit/AsyncCommand.h"
#include "ViewModels/Kit/Command.h"

#include <QPointer>

namespace nv::ui {

namespace {

const QString transitGraphPath = QStringLiteral("/api/v1/transit-graph");

// Swiss Ephemeris numbers in the order of MagicWheelBodies::codes(); Rahu is the mean node, Ketu has none.
constexpr int swissephIds[] = {0, 1, 4, 2, 5, 3, 6, 10, -1, 7, 8, 9};

// Converts local time to a fixed offset, so that adding months later keeps this offset even across
// a daylight-saving change.
QDateTime presentWithOffset() {
    const QDateTime now = QDateTime::currentDateTime();
    return now.toOffsetFromUtc(now.offsetFromUtc());
}

// Universal-time Julian day of the clock reading, whole seconds, less its own offset.
double julianDayUt(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    const double hour = time.hour() + time.minute() / 60.0 + time.second() / 3600.0;
    // The offset is taken off in days: 18:00 at six hours ahead of UTC loses 21600 / 86400 = 0.25
    // day and becomes 12:00 universal time.
    return Calendar::julDay(date.year(), date.month(), date.day(), hour) - moment.offsetFromUtc() / 86400.0;
}

} // namespace

GraphsViewModel::GraphsViewModel(Clock clock, QObject* parent)
    : ViewModelBase(parent)
    , m_series(new GraphSeriesList(this)) {
    // The clock is read once, so both ends of the range lie one month from the same moment.
    const QDateTime now = clock ? clock() : presentWithOffset();
    m_startDate = now.addMonths(-1);
    m_endDate = now.addMonths(1);
    initializePlanetOptions();
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            &GraphsViewModel::initializePlanetOptions);
}

// The awaiting calculation may resume after this; its own guarded pointer then tells it to leave
// the members alone.
GraphsViewModel::~GraphsViewModel() {
    if (m_source)
        m_source->cancel();
}

void GraphsViewModel::setSelectedViewModeIndex(int index) {
    setField(m_selectedViewModeIndex, index, "SelectedViewModeIndex",
             &GraphsViewModel::selectedViewModeIndexChanged);
}

void GraphsViewModel::setStartDate(const QDateTime& value) {
    setField(m_startDate, value, "StartDate", &GraphsViewModel::startDateChanged);
}

void GraphsViewModel::setEndDate(const QDateTime& value) {
    setField(m_endDate, value, "EndDate", &GraphsViewModel::endDateChanged);
}

void GraphsViewModel::setXSegments(int value) {
    setField(m_xSegments, value, "XSegments", &GraphsViewModel::xSegmentsChanged);
}

void GraphsViewModel::setYSegments(int value) {
    setField(m_ySegments, value, "YSegments", &GraphsViewModel::ySegmentsChanged);
}

void GraphsViewModel::setIsCalculating(bool value) {
    // The flag decides whether either command can run, so both are told of a change. They are
    // created on first request and may still be null here.
    if (setField(m_isCalculating, value, "IsCalculating", &GraphsViewModel::isCalculatingChanged)) {
        if (m_calculate)
            m_calculate->notifyCanExecuteChanged();
        if (m_stop)
            m_stop->notifyCanExecuteChanged();
    }
}

void GraphsViewModel::setProgress(double value) {
    setField(m_progress, value, "Progress", &GraphsViewModel::progressChanged);
}

void GraphsViewModel::setTransitEvents(const QString& value) {
    setField(m_transitEvents, value, "TransitEvents", &GraphsViewModel::transitEventsChanged);
}

void GraphsViewModel::setPositionChanges(const QString& value) {
    setField(m_positionChanges, value, "PositionChanges", &GraphsViewModel::positionChangesChanged);
}

Command* GraphsViewModel::selectViewModeCommand() {
    if (!m_selectViewMode)
        m_selectViewMode =
            new Command([this](const QVariant& index) { selectViewMode(index.toInt()); }, {}, this);
    return m_selectViewMode;
}

AsyncCommand* GraphsViewModel::calculateCommand() {
    if (!m_calculate)
        m_calculate = new AsyncCommand([this](const QVariant&) { return calculateAsync(); },
                                       [this](const QVariant&) { return !m_isCalculating; }, this);
    return m_calculate;
}

Command* GraphsViewModel::stopCommand() {
    if (!m_stop)
        m_stop = new Command([this](const QVariant&) { stop(); },
                             [this](const QVariant&) { return m_isCalculating; }, this);
    return m_stop;
}

// Only asks for cancellation. The flag falls, and calculating becomes possible again, when
// calculateAsync resumes and sees the request.
void GraphsViewModel::stop() {
    if (m_source)
        m_source->cancel();
}

void GraphsViewModel::initializePlanetOptions() {
    // The selection is collected by code, because the codes stay the same while the display names
    // change with the language.
    QStringList selected;
    for (const PlanetOption* option : std::as_const(m_planetOptions)) {
        if (option->isSelected())
            selected << option->code();
    }
    const QList<PlanetOption*> old = m_planetOptions;
    m_planetOptions.clear();
    const QStringList codes = MagicWheelBodies::codes();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QString& code = codes.at(i);
        // With nothing selected, as on the first build, Su alone is selected.
        const bool isSelected =
            selected.contains(code) || (selected.isEmpty() && code == QLatin1String("Su"));
        // The number is looked up by position, so swissephIds needs an entry for each code, in the
        // same order.
        m_planetOptions << new PlanetOption(code, LocalizationService::getBodyName(code), swissephIds[i],
                                            isSelected, this);
    }
    emit planetOptionsChanged();
    // Views drop their check boxes on the signal above; only then may the old options go.
    for (PlanetOption* option : old)
        option->deleteLater();
}

QBrush GraphsViewModel::getPlanetColor(const QString& code) {
    // Codes and track colours are parallel lists, so the position found in one serves for the
    // other.
    const qsizetype index = MagicWheelBodies::codes().indexOf(code);
    if (index < 0)
        return QBrush(QColor::fromRgba(0xFF808080));
    return QBrush(QColor(MagicWheelBodies::trackColors().at(index)));
}

QCoro::Task<void> GraphsViewModel::calculateAsync() {
    QList<std::optional<TransitGraphBody>> bodies;
    for (const PlanetOption* option : std::as_const(m_planetOptions)) {
        if (option->isSelected())
            bodies << TransitGraphBody{option->code(), option->swissephId(), option->displayName()};
    }
    // Returns before anything is cancelled or cleared: with no body selected, the last curves and
    // a running calculation stay as they are.
    if (bodies.isEmpty())
        co_return;

    // The older run is cancelled before its source is replaced; afterwards this object could no
    // longer reach it.
    if (m_source)
        m_source->cancel();
    const auto source = std::make_shared<CancellationSource>();
    m_source = source;
    setIsCalculating(true);
    setProgress(0);
    setTransitEvents(QString());
    setPositionChanges(QString());
    m_series->clear();

    // The view model can be destroyed while the request is awaited. Everything used before the
    // check after the await must therefore be local to the coroutine.
    const QPointer<GraphsViewModel> self(this);
    std::optional<TransitGraphResult> result;
    std::exception_ptr failure;
    // Loading the settings and building the request are inside the try as well, so their failures
    // take the same route to the status bar and the flag is still lowered.
    try {
        TransitGraphRequest request;
        request.startJdUt = julianDayUt(m_startDate);
        request.endJdUt = julianDayUt(m_endDate);
        // One zone is sent for the whole range, that of the start date: an offset of 19800 seconds
        // gives 5.5 hours.
        request.timeZoneHours = m_startDate.offsetFromUtc() / 3600.0;
        request.bodies = bodies;
        request.settings = std::make_shared<const HoroscopeSettings>(HoroscopeSettingsStore().load());
        const std::shared_ptr<ICalcService> service = CalcServices::current();
        result = co_await service->postAsync<TransitGraphResult>(transitGraphPath, request, source->token());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // A newer calculation keeps the flag it raised.
    const auto finish = [this, &source] {
        // After a restart m_source belongs to the newer run, and lowering the flag here would
        // disable Stop while that run is still working.
        if (m_source == source)
            setIsCalculating(false);
    };
    // Checked before the failure and the result, so a stopped or replaced run neither reports an
    // error nor adds curves to a list that a newer run has cleared.
    if (source->isCancellationRequested()) {
        finish();
        co_return;
    }
    if (failure) {
        finish();
        if (!FailureText::isCancellation(failure))
            Messenger::instance().send(UpdateStatusBarMessage{LocalizationService::format(
                QStringLiteral("NvString.Main.Status.CalculationFailed"), FailureText::of(failure))});
        co_return;
    }
    using SeriesList = QList<std::optional<TransitGraphSeries>>;
    using SampleList = QList<std::optional<TransitGraphSample>>;
    // Without a failure the assignment after the await has run, so result holds a value. A missing
    // list counts as empty, and empty entries are skipped.
    for (const std::optional<TransitGraphSeries>& series : result->series.value_or(SeriesList{})) {
        if (!series)
            continue;
        GraphSeries line;
        line.name = series->displayName.value_or(QString());
        for (const std::optional<TransitGraphSample>& sample : series->points.value_or(SampleList{})) {
            if (sample)
                line.points << GraphPoint{sample->julianDate, sample->longitude};
        }
        line.color = getPlanetColor(series->code.value_or(QString()));
        // Appended only when its points and colour are complete, because the list announces the
        // append but not later changes inside a series.
        m_series->append(std::move(line));
    }
    setTransitEvents(result->transitEvents.value_or(QString()));
    setPositionChanges(result->positionChanges.value_or(QString()));
    setProgress(100);
    // Lowered last, so that whoever reacts to the flag finds the curves, the reports and the
    // progress in place.
    finish();
}

} // namespace nv::ui
