/*
 * Calculates the wheel's tracks over a date range and the body positions at one moment within it.
 * A full calculation stores the range as a start and a length in days; the time progress, a
 * fraction from 0 to 1, is then turned into a moment through these two values. Moving the progress
 * asks for positions only, while a full calculation brings tracks and positions together. Each
 * kind of request has its own cancellation source, and a full calculation cancels both older ones.
 * Started tasks are chained in m_pending.
 */
#include "ViewModels/Graphs/MagicWheelViewModel.h"

#include "Core/Async/CancellationToken.h"
#include "Core/Async/FailureText.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Models/Transit/MagicWheelBodies.h"
#include "Models/Transit/MagicWheelRequest.h"
#include "Models/Transit/MagicWheelResult.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/PendingCalculations.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "ViewModels/Graphs/MagicWheelBodyOption.h"
#include "ViewModels/Kit/Command.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace nv::ui {

namespace {

const QString wheelPath = QStringLiteral("/api/v1/magic-wheel");
// A double, so that dividing ticks by it keeps the fraction of an hour.
constexpr double ticksPerHour = 3600.0 * DateTime::TicksPerSecond;

// A task that is already finished, giving m_pending a first link before the first real calculation
// is chained to it.
QCoro::Task<void> completed() {
    co_return;
}

DateTime wholeSecond(const DateTime& moment) {
    return DateTime(moment.ticks() - moment.fractionTicks(), DateTime::Kind::Unspecified);
}

DateTime plusDays(const DateTime& moment, double days) {
    // Rounded to the nearest tick, then the sum is held between 0 and MaxTicks, so a step past
    // either end of the calendar stops at that end.
    const auto ticks = moment.ticks() + std::llround(days * double(DateTime::TicksPerDay));
    return DateTime(std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks), moment.kind());
}

std::optional<Decimal> decimalOf(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // A Decimal is taken as it is. Other types go through their text, so the double 5.5 is parsed
    // from "5.5" and not from its binary value.
    if (value.canConvert<Decimal>() && value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    return Decimal::parse(value.toString());
}

QVariant variantOf(const std::optional<Decimal>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}

std::optional<Decimal> defaultZone(const HoroscopeSettings& settings) {
    const LocationTimeSettings& place = settings.locationTime;
    // Hours and minutes are stored without a sign: 5 and 30 give 5.5, and a sign value of 1 turns
    // that into -5.5.
    const double hours = place.tathKalaTimeZoneHours + place.tathKalaTimeZoneMinutes / 60.0;
    // Fifteen significant digits leave out the binary noise of the sum, so 20 minutes become
    // 0.333333333333333.
    std::optional<Decimal> zone = Decimal::parse(QString::number(hours, 'g', 15));
    if (zone && place.tathKalaTimeZoneSign == 1)
        zone = -*zone;
    return zone;
}

} // namespace

MagicWheelViewModel::MagicWheelViewModel(SettingsSupplier settings, Clock clock, QObject* parent)
    : ViewModelBase(parent)
    , m_settings(settings ? std::move(settings)
                          : SettingsSupplier([] { return HoroscopeSettingsStore().load(); }))
    , m_pending(completed()) {
    m_startDateTime = wholeSecond(clock ? clock() : DateTime::now());
    m_endDateTime = plusDays(m_startDateTime, 30);
    try {
        m_timeZoneHours = defaultZone(m_settings());
    } catch (...) {
        // The first calculation meets the same failure and reports it.
    }
    for (const char* key : {"NvString.Kp.Step.Day", "NvString.Kp.Step.Hour", "NvString.Kp.Step.Minute",
                            "NvString.Kp.Step.Second"})
        m_stepUnits << LocalizationService::getString(QString::fromLatin1(key));
    for (const QColor& color : trackColors())
        m_trackBrushes << QBrush(color);
    const QStringList codes = MagicWheelBodies::codes();
    // The first seven bodies, indexes 0 to 6, start selected. Names, brushes and indexes all
    // follow the order of the codes, so there must be a track colour for each code.
    for (int i = 0; i < codes.size(); ++i)
        m_bodies << new MagicWheelBodyOption(LocalizationService::getBodyName(codes.at(i)),
                                             m_trackBrushes.at(i), i, i <= 6, this);
    // Comes last because the calculation reads the dates, the zone and the body selection set up
    // above.
    calculate();
}

// Cancels both kinds of request. Their coroutines may resume later and then end without touching
// this object.
MagicWheelViewModel::~MagicWheelViewModel() {
    if (m_wheelSource)
        m_wheelSource->cancel();
    if (m_positionsSource)
        m_positionsSource->cancel();
}

QList<QColor> MagicWheelViewModel::trackColors() {
    QList<QColor> colors;
    for (const QString& text : MagicWheelBodies::trackColors())
        colors << QColor(text);
    return colors;
}

// ---- properties ----

void MagicWheelViewModel::setStartDateTime(const DateTime& value) {
    setField(m_startDateTime, value, "StartDateTime", &MagicWheelViewModel::startDateTimeChanged);
}

void MagicWheelViewModel::setEndDateTime(const DateTime& value) {
    setField(m_endDateTime, value, "EndDateTime", &MagicWheelViewModel::endDateTimeChanged);
}

QString MagicWheelViewModel::startText() const {
    return LocalizedDateFormatter::formatDateTime(m_startDateTime);
}

QString MagicWheelViewModel::endText() const {
    return LocalizedDateFormatter::formatDateTime(m_endDateTime);
}

DateTime MagicWheelViewModel::earlierEnd() const {
    // The end may be set before the start. Progress 0 is the earlier of the two in either case,
    // matching the minimum stored in m_rangeStartJd.
    return std::min(m_startDateTime, m_endDateTime);
}

DateTime MagicWheelViewModel::currentDateTime() const {
    // With a range of 30 days, progress 0.5 gives the moment 15 days after the earlier end.
    return plusDays(earlierEnd(), m_timeProgress * m_rangeDays);
}

void MagicWheelViewModel::setTimeZoneHours(const std::optional<Decimal>& value) {
    setField(m_timeZoneHours, value, "TimeZoneHours", &MagicWheelViewModel::timeZoneHoursChanged);
}

void MagicWheelViewModel::setStepValue(const std::optional<Decimal>& value) {
    setField(m_stepValue, value, "StepValue", &MagicWheelViewModel::stepValueChanged);
}

QVariant MagicWheelViewModel::timeZoneHoursVariant() const {
    return variantOf(m_timeZoneHours);
}

void MagicWheelViewModel::setTimeZoneHoursVariant(const QVariant& value) {
    setTimeZoneHours(decimalOf(value));
}

QVariant MagicWheelViewModel::stepValueVariant() const {
    return variantOf(m_stepValue);
}

void MagicWheelViewModel::setStepValueVariant(const QVariant& value) {
    setStepValue(decimalOf(value));
}

void MagicWheelViewModel::setStepUnitIndex(int value) {
    setField(m_stepUnitIndex, value, "StepUnitIndex", &MagicWheelViewModel::stepUnitIndexChanged);
}

void MagicWheelViewModel::setTimeProgress(double value) {
    // An unchanged value ends here, so setting the same progress again sends no request.
    if (!setField(m_timeProgress, value, "TimeProgress", &MagicWheelViewModel::timeProgressChanged))
        return;
    setCurrentTimeText(LocalizedDateFormatter::formatDateTime(currentDateTime()));
    // The text above changes at once while the positions follow when the service answers. A QCoro
    // task starts running when it is called, so the previous refresh is cancelled before this one
    // is chained.
    join(refreshPositionsAsync(m_rangeStartJd + m_timeProgress * m_rangeDays));
}

void MagicWheelViewModel::setPointerDegree(double value) {
    if (setField(m_pointerDegree, value, "PointerDegree", &MagicWheelViewModel::pointerDegreeChanged))
        setPointerText(signAndDegree(m_pointerDegree));
}

void MagicWheelViewModel::setPointerText(const QString& value) {
    setField(m_pointerText, value, "PointerText", &MagicWheelViewModel::pointerTextChanged);
}

void MagicWheelViewModel::setCurrentTimeText(const QString& value) {
    setField(m_currentTimeText, value, "CurrentTimeText", &MagicWheelViewModel::currentTimeTextChanged);
}

void MagicWheelViewModel::setHoverDegree(std::optional<double> value) {
    if (setField(m_hoverDegree, value, "HoverDegree", &MagicWheelViewModel::hoverDegreeChanged))
        updateHoverText();
}

void MagicWheelViewModel::setHoverProgress(std::optional<double> value) {
    if (setField(m_hoverProgress, value, "HoverProgress", &MagicWheelViewModel::hoverProgressChanged))
        updateHoverText();
}

void MagicWheelViewModel::updateHoverText() {
    QString text;
    // Needs both the degree and the progress; while either is missing the text is empty.
    if (m_hoverDegree && m_hoverProgress) {
        // A progress above 1 lies beyond the end of the range and has no date, so a dash stands in
        // for it, but the degree is still shown.
        const QString time = *m_hoverProgress > 1 ? QStringLiteral("—")
                                                  : LocalizedDateFormatter::formatDateTime(plusDays(
                                                        earlierEnd(), *m_hoverProgress * m_rangeDays));
        text = time + QLatin1Char('\n') + signAndDegree(*m_hoverDegree);
    }
    setField(m_hoverText, text, "HoverText", &MagicWheelViewModel::hoverTextChanged);
}

void MagicWheelViewModel::setShowTrines(bool value) {
    setField(m_showTrines, value, "ShowTrines", &MagicWheelViewModel::showTrinesChanged);
}

void MagicWheelViewModel::setShowSquares(bool value) {
    setField(m_showSquares, value, "ShowSquares", &MagicWheelViewModel::showSquaresChanged);
}

void MagicWheelViewModel::setShowSextiles(bool value) {
    setField(m_showSextiles, value, "ShowSextiles", &MagicWheelViewModel::showSextilesChanged);
}

QString MagicWheelViewModel::signAndDegree(double longitude) {
    const double reduced = CalculationBoundary::normalizeDegrees(longitude);
    // Signs are 30 degrees wide and numbered from 1: 95 / 30 is 3.17, which truncates to 3 and
    // gives sign 4.
    return LocalizationService::getSignName(Real::truncateToIntPlusOne(reduced / 30)) + QLatin1Char(' ') +
           CalculationBoundary::formatDegree(longitude);
}

// ---- commands ----

Command* MagicWheelViewModel::calculateCommand() {
    if (!m_calculate)
        m_calculate = new Command([this](const QVariant&) { calculate(); }, {}, this);
    return m_calculate;
}

Command* MagicWheelViewModel::shiftCommand() {
    if (!m_shift)
        m_shift = new Command([this](const QVariant& parameter) { shift(parameter.toString()); }, {}, this);
    return m_shift;
}

void MagicWheelViewModel::shift(const QString& parameter) {
    // The range length is a divisor below, so nothing moves until a calculation has set one above
    // zero. Written as a negation, the test also turns away a length that is not a number.
    if (!(m_rangeDays > 0) || parameter.size() < 2)
        return;
    double unit = 1;
    // The first character gives the direction and the second the unit, as in "-h" for one hour
    // back. Other unit letters mean a day.
    switch (parameter.at(1).unicode()) {
    case 'h':
        unit = 1.0 / 24;
        break;
    case 'm':
        unit = 1.0 / 1440;
        break;
    case 's':
        unit = 1.0 / 86400;
        break;
    default:
        break;
    }
    if (parameter.at(0) == QLatin1Char('-'))
        unit = -unit;
    // The step becomes a fraction of the range: one hour in 30 days is 1 / 720, about 0.0014. The
    // clamp stops the movement at either end.
    setTimeProgress(std::clamp(m_timeProgress + unit / m_rangeDays, 0.0, 1.0));
}

// ---- calculations ----

void MagicWheelViewModel::join(QCoro::Task<void> work) {
    // The chain is moved out and the returned one takes its place, so m_pending covers the new
    // work too.
    m_pending = PendingCalculations::chain(std::move(m_pending), std::move(work));
}

void MagicWheelViewModel::calculate() {
    join(calculateAsync());
}

double MagicWheelViewModel::julianDay(const DateTime& moment) const {
    const QDate date = moment.date();
    // Hours since midnight, including minutes, seconds and their fraction.
    const double hour = double(moment.ticks() % DateTime::TicksPerDay) / ticksPerHour;
    const double zone = m_timeZoneHours ? m_timeZoneHours->toDouble() : 0.0;
    // Zones ahead of universal time are subtracted: 12:00 at 5.5 becomes 6.5. The result may leave
    // the day, as 03:00 at 5.5 becomes -2.5, and is passed on with the date unchanged.
    return CalculationBoundary::getJulianDate(date.year(), date.month(), date.day(), hour - zone);
}

void MagicWheelViewModel::reportFailure(const std::exception_ptr& failure) const {
    // Cancellation is the normal end of a replaced request and is not shown to the user.
    if (FailureText::isCancellation(failure))
        return;
    Messenger::instance().send(UpdateStatusBarMessage{LocalizationService::format(
        QStringLiteral("NvString.Main.Status.CalculationFailed"), FailureText::of(failure))});
}

QCoro::Task<void> MagicWheelViewModel::calculateAsync() {
    const QPointer<MagicWheelViewModel> self(this);
    // Stays null if the settings fail to load, which the check after the await has to allow for.
    std::shared_ptr<CancellationSource> source;
    std::optional<MagicWheelResult> result;
    std::exception_ptr failure;
    try {
        const auto settings = std::make_shared<const HoroscopeSettings>(m_settings());
        const double start = julianDay(m_startDateTime);
        const double end = julianDay(m_endDateTime);
        // Stored in ascending order for the progress, whereas the request receives both ends as
        // entered.
        m_rangeStartJd = std::min(start, end);
        m_rangeDays = std::abs(end - start);
        // Keeps the index within the four units; -1, for example, counts as 0.
        const int unitIndex = std::clamp(m_stepUnitIndex, 0, 3);
        // At least one unit per step: an empty value, 0 and 0.5 all give 1, which keeps the step
        // length from shrinking to nothing.
        const double steps = m_stepValue ? std::max(1.0, m_stepValue->toDouble()) : 1.0;
        MagicWheelRequest request;
        request.startJdUt = start;
        request.endJdUt = end;
        request.stepDays = MagicWheelBodies::stepLengths[unitIndex] * steps;
        QList<int> indexes;
        for (const MagicWheelBodyOption* body : std::as_const(m_bodies)) {
            if (body->isSelected())
                indexes << body->index();
        }
        request.bodyIndexes = indexes;
        request.currentJdUt = m_timeProgress * m_rangeDays + m_rangeStartJd;
        request.settings = settings;

        // Done only after the settings have loaded and the request is built, so a failure above
        // leaves a running calculation alone.
        if (m_wheelSource)
            m_wheelSource->cancel();
        // This request carries the current moment and returns its longitudes, so an older position
        // refresh would only overwrite them with outdated ones.
        if (m_positionsSource)
            m_positionsSource->cancel();
        source = std::make_shared<CancellationSource>();
        m_wheelSource = source;
        // Must follow the assignment of m_rangeDays, from which the current moment is worked out.
        setCurrentTimeText(LocalizedDateFormatter::formatDateTime(currentDateTime()));
        const std::shared_ptr<ICalcService> service = CalcServices::current();
        result = co_await service->postAsync<MagicWheelResult>(wheelPath, request, source->token());
    } catch (...) {
        failure = std::current_exception();
    }
    // The pointer is tested first because the members are gone if it is null. Without a source the
    // failure came before the request, and it goes on to be reported.
    if (!self || (source && source->isCancellationRequested()))
        co_return;
    if (failure) {
        reportFailure(failure);
        co_return;
    }
    QList<MagicWheelTrack> tracks;
    for (const std::optional<MagicWheelTrack>& track :
         result->tracks.value_or(QList<std::optional<MagicWheelTrack>>{})) {
        if (track)
            tracks << *track;
    }
    m_tracks = std::move(tracks);
    emit tracksChanged();
    // An answer without longitudes clears the rows, so positions of the previous calculation do
    // not stay beside the new tracks.
    if (result->currentLongitudes) {
        QList<double> longitudes;
        for (Real longitude : *result->currentLongitudes)
            longitudes << longitude;
        showPositions(longitudes);
    } else {
        showPositions({});
    }
    // Set here as well because setPointerDegree writes the text only when the degree changes; this
    // gives the starting degree its text.
    setPointerText(signAndDegree(m_pointerDegree));
}

QCoro::Task<void> MagicWheelViewModel::refreshPositionsAsync(double jdUt) {
    // Only the older position refresh is cancelled; a running full calculation goes on. When the
    // progress is dragged, just the latest position is shown.
    if (m_positionsSource)
        m_positionsSource->cancel();
    const auto source = std::make_shared<CancellationSource>();
    m_positionsSource = source;
    const QPointer<MagicWheelViewModel> self(this);
    QList<double> longitudes;
    std::exception_ptr failure;
    try {
        const auto settings = std::make_shared<const HoroscopeSettings>(m_settings());
        const std::shared_ptr<ICalcService> service = CalcServices::current();
        longitudes = co_await service->calculateMagicWheelPositionsAsync(jdUt, settings, source->token());
    } catch (...) {
        failure = std::current_exception();
    }
    // Cancellation is tested before the failure, so a replaced refresh ends silently whatever its
    // outcome.
    if (!self || source->isCancellationRequested())
        co_return;
    if (failure) {
        reportFailure(failure);
        co_return;
    }
    showPositions(longitudes);
}

void MagicWheelViewModel::showPositions(const QList<double>& longitudes) {
    const QStringList codes = MagicWheelBodies::codes();
    QList<MagicWheelPositionRow> rows;
    // Longitudes are matched to codes by position and the loop ends with the shorter list, so
    // extra values are ignored. An empty list leaves no rows.
    for (qsizetype i = 0; i < longitudes.size() && i < codes.size(); ++i) {
        const double x = longitudes.at(i);
        rows << MagicWheelPositionRow{LocalizationService::getBodyName(codes.at(i)),
                                      LocalizationService::getSignName(Real::truncateToIntPlusOne(x / 30)) +
                                          QLatin1Char(' ') + CalculationBoundary::formatDegree(x),
                                      m_trackBrushes.at(i)};
    }
    m_positions = std::move(rows);
    emit positionsChanged();
}

} // namespace nv::ui
