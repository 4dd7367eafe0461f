/*
 * Splits a moment into six optional numbers and joins them again on request, passing each through
 * resolve so that odd or empty input still gives a moment.
 */
#include "ViewModels/DateTime/DateTimeEditorViewModel.h"

#include "Core/Text/DecimalRounding.h"

#include <QDate>
#include <QTime>

namespace nv::ui {

DateTimeEditorViewModel::DateTimeEditorViewModel(const DateTime& moment, QObject* parent)
    : ViewModelBase(parent) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    m_year = Decimal(date.year());
    m_month = Decimal(date.month());
    m_day = Decimal(date.day());
    m_hour = Decimal(time.hour());
    m_minute = Decimal(time.minute());
    m_second = Decimal(time.second());
}

int DateTimeEditorViewModel::resolve(const Field& field, int minimum, int maximum, int fallback) {
    if (!field)
        return fallback;
    return DecimalRounding::toInt(*field, DecimalRounding::Midpoint::ToEven, minimum, maximum);
}

DateTime DateTimeEditorViewModel::value() const {
    // Year and month come first because they set the day's upper limit: day 31 in February 2023
    // becomes 28.
    const int year = resolve(m_year, 1, 9999, 2000);
    const int month = resolve(m_month, 1, 12, 1);
    const int day = resolve(m_day, 1, QDate(year, month, 1).daysInMonth(), 1);
    // Dereferenced without a check because each part is within its range by now.
    return *DateTime::fromParts(year, month, day, resolve(m_hour, 0, 23, 0), resolve(m_minute, 0, 59, 0),
                                resolve(m_second, 0, 59, 0));
}

} // namespace nv::ui
