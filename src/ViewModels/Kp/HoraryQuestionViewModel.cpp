/*
 * Holds the editable state of one question: a number, a moment and a copy of the place. The eleven
 * place fields go through setPart and share the signal placeChanged. Results leave through
 * horaryNumber(), which rounds and bounds the stored number, and toLocation(), which returns a
 * copy of the edited place. The clock can be passed in, so now() can run on a fixed time.
 */
#include "ViewModels/Kp/HoraryQuestionViewModel.h"

#include "Core/Text/DecimalRounding.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "ViewModels/Kit/Command.h"

#include <algorithm>
#include <cmath>

namespace nv::ui {

namespace {

constexpr int lowest = 1;
constexpr int highest = 249;

// NaN is unequal to itself, so a plain comparison would take a repeated NaN for a change.
bool sameDouble(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

HoraryQuestionViewModel::HoraryQuestionViewModel(int number, const DateTime& questionTime,
                                                 const LocationTimeSettings& place, Clock clock,
                                                 QObject* parent)
    : ViewModelBase(parent)
    , m_clock(clock ? std::move(clock) : Clock([] { return DateTime::now(); }))
    , m_place(place)
    , m_number(Decimal(static_cast<long long>(std::clamp(number, lowest, highest))))
    , m_questionTime(questionTime) {}

// The value is stored as given, empty or out of range included; horaryNumber() bounds it on
// reading. After setNumber(300), number() still gives 300 while horaryNumber() gives 249.
void HoraryQuestionViewModel::setNumber(const Number& number) {
    if (m_number == number)
        return;
    setField(m_number, number, "Number", &HoraryQuestionViewModel::numberChanged);
}

int HoraryQuestionViewModel::horaryNumber() const {
    if (!m_number)
        return lowest;
    // Ties go to the even neighbour: 2.5 reads as 2 and 3.5 as 4. The bounds then keep the result
    // usable, so 0 reads as 1.
    return DecimalRounding::toInt(*m_number, DecimalRounding::Midpoint::ToEven, lowest, highest);
}

// Ticks alone decide whether the moment changed, so one that differs just in its kind is not
// stored.
void HoraryQuestionViewModel::setQuestionTime(const DateTime& moment) {
    if (m_questionTime.ticks() == moment.ticks())
        return;
    // The announcement of the coming change must precede the assignment; the others follow it, so
    // listeners that read back, also through questionTimeText(), get the new moment.
    emit propertyChanging(QStringLiteral("QuestionTime"));
    m_questionTime = moment;
    emit propertyChanged(QStringLiteral("QuestionTime"));
    notifyChanged("QuestionTimeText");
    emit questionTimeChanged();
}

QString HoraryQuestionViewModel::questionTimeText() const {
    return LocalizedDateFormatter::formatDateTime(m_questionTime);
}

void HoraryQuestionViewModel::setPart(double& field, double value, const char* name) {
    if (sameDouble(field, value))
        return;
    setField(field, value, name, &HoraryQuestionViewModel::placeChanged);
}

void HoraryQuestionViewModel::setPart(int& field, int value, const char* name) {
    setField(field, value, name, &HoraryQuestionViewModel::placeChanged);
}

void HoraryQuestionViewModel::setLatitudeDirection(int value) {
    setPart(m_place.tathKalaLatitudeDirection, value, "LatitudeDirection");
}
void HoraryQuestionViewModel::setLatitudeDegrees(double value) {
    setPart(m_place.tathKalaLatitudeDegrees, value, "LatitudeDegrees");
}
void HoraryQuestionViewModel::setLatitudeMinutes(double value) {
    setPart(m_place.tathKalaLatitudeMinutes, value, "LatitudeMinutes");
}
void HoraryQuestionViewModel::setLatitudeSeconds(double value) {
    setPart(m_place.tathKalaLatitudeSeconds, value, "LatitudeSeconds");
}
void HoraryQuestionViewModel::setLongitudeDirection(int value) {
    setPart(m_place.tathKalaLongitudeDirection, value, "LongitudeDirection");
}
void HoraryQuestionViewModel::setLongitudeDegrees(double value) {
    setPart(m_place.tathKalaLongitudeDegrees, value, "LongitudeDegrees");
}
void HoraryQuestionViewModel::setLongitudeMinutes(double value) {
    setPart(m_place.tathKalaLongitudeMinutes, value, "LongitudeMinutes");
}
void HoraryQuestionViewModel::setLongitudeSeconds(double value) {
    setPart(m_place.tathKalaLongitudeSeconds, value, "LongitudeSeconds");
}
void HoraryQuestionViewModel::setTimeZoneSign(int value) {
    setPart(m_place.tathKalaTimeZoneSign, value, "TimeZoneSign");
}
void HoraryQuestionViewModel::setTimeZoneHours(int value) {
    setPart(m_place.tathKalaTimeZoneHours, value, "TimeZoneHours");
}
void HoraryQuestionViewModel::setTimeZoneMinutes(int value) {
    setPart(m_place.tathKalaTimeZoneMinutes, value, "TimeZoneMinutes");
}

void HoraryQuestionViewModel::setUseAsCurrentLocation(bool use) {
    setField(m_useAsCurrentLocation, use, "UseAsCurrentLocation",
             &HoraryQuestionViewModel::useAsCurrentLocationChanged);
}

void HoraryQuestionViewModel::now() {
    setQuestionTime(m_clock());
}

// Created on first use and then reused; the parent given to it deletes it together with this
// object.
Command* HoraryQuestionViewModel::nowCommand() {
    if (!m_now)
        m_now = new Command([this](const QVariant&) { now(); }, {}, this);
    return m_now;
}

LocationTimeSettings HoraryQuestionViewModel::toLocation() const {
    return m_place;
}

} // namespace nv::ui
