#pragma once

#include "Core/Time/DateTime.h"
#include "Models/Dasa/DasaPeriodDto.h"

#include <QList>
#include <QString>

#include <optional>

namespace nv::ui {

/// One displayed dasa row: a period, or the closing row that shows where the last period ends, with
/// the marks the dasa views draw (running, past, progress, the part before the chart's moment).
/// The marks are read against today unless a day is given.
struct DasaGridRow {
    QString name;
    DateTime date;
    std::optional<DasaPeriodDto> period;
    /// The moment of the chart the rows belong to.
    std::optional<DateTime> birthDate;

    // Dates compare by ticks, so rows that differ only in the kind of their dates are equal.
    bool operator==(const DasaGridRow&) const = default;

    static DasaGridRow fromPeriod(const DasaPeriodDto& period, std::optional<DateTime> moment = std::nullopt);
    static DasaGridRow boundary(const DateTime& date);
    /// A row per period, then the closing row at the last period's end; nothing for no periods.
    static QList<DasaGridRow> rowsOf(const QList<DasaPeriodDto>& periods,
                                     std::optional<DateTime> moment = std::nullopt);

    /// The local calendar date at midnight.
    static DateTime today();

    [[nodiscard]] bool canDrill() const { return period.has_value(); }
    [[nodiscard]] DateTime endDate() const { return period ? period->endDate : date; }

    [[nodiscard]] bool isActive(const DateTime& today = DasaGridRow::today()) const;
    [[nodiscard]] bool isPassed(const DateTime& today = DasaGridRow::today()) const;
    [[nodiscard]] bool isFuture(const DateTime& today = DasaGridRow::today()) const;
    /// How much of the period lies before today, 0 to 1.
    [[nodiscard]] double progressFraction(const DateTime& today = DasaGridRow::today()) const;
    /// How much of the period lies before the chart's moment, 0 to 1.
    [[nodiscard]] double preBirthFraction() const;
    [[nodiscard]] double rowOpacity(const DateTime& today = DasaGridRow::today()) const;
};

} // namespace nv::ui
