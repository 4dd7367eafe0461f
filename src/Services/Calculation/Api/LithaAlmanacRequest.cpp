/*
 * Works out the start and end of an almanac table from two optional picked dates and the clock
 * time it is handed.
 */
#include "Services/Calculation/Api/LithaAlmanacRequest.h"

namespace nv {

std::pair<DateTime, DateTime> LithaAlmanacRequest::range(std::optional<QDate> pickedStart,
                                                         std::optional<QDate> pickedEnd,
                                                         const DateTime& now) {
    const DateTime today = DateTime::fromDateAndTime(now.date(), QTime(0, 0), DateTime::Kind::Local);
    const DateTime start =
        pickedStart ? DateTime::fromDateAndTime(*pickedStart, QTime(0, 0), DateTime::Kind::Unspecified)
                    : today;
    DateTime end = pickedEnd ? DateTime::fromDateAndTime(*pickedEnd, QTime(0, 0), DateTime::Kind::Unspecified)
                             : DateTime(today.ticks() + 7 * DateTime::TicksPerDay, DateTime::Kind::Local);
    // With only a start picked, the end still counts from today: on 1 May a start of 20 May meets
    // an end of 8 May, so the end becomes 21 May.
    if (end <= start)
        end = DateTime(start.ticks() + DateTime::TicksPerDay, start.kind());
    return {start, end};
}

} // namespace nv
