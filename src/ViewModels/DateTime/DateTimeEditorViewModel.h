#pragma once

#include "Core/Text/Decimal.h"
#include "Core/Time/DateTime.h"
#include "ViewModels/ViewModelBase.h"

#include <optional>

namespace nv::ui {

/// The date-and-time editor: six numbers as typed (any number, or none) and the valid moment they
/// stand for. Nothing is corrected while editing; `value` rounds and clamps on every reading.
class DateTimeEditorViewModel : public ViewModelBase {
    Q_OBJECT
public:
    using Field = std::optional<Decimal>;

    /// The fields of `moment`; its fraction of a second is dropped.
    explicit DateTimeEditorViewModel(const DateTime& moment = DateTime::now(), QObject* parent = nullptr);

    [[nodiscard]] const Field& year() const { return m_year; }
    [[nodiscard]] const Field& month() const { return m_month; }
    [[nodiscard]] const Field& day() const { return m_day; }
    [[nodiscard]] const Field& hour() const { return m_hour; }
    [[nodiscard]] const Field& minute() const { return m_minute; }
    [[nodiscard]] const Field& second() const { return m_second; }
    void setYear(const Field& value) { setField(m_year, value, "Year"); }
    void setMonth(const Field& value) { setField(m_month, value, "Month"); }
    void setDay(const Field& value) { setField(m_day, value, "Day"); }
    void setHour(const Field& value) { setField(m_hour, value, "Hour"); }
    void setMinute(const Field& value) { setField(m_minute, value, "Minute"); }
    void setSecond(const Field& value) { setField(m_second, value, "Second"); }

    /// The moment of the fields, unspecified kind: each rounded (halves to even) and clamped, the day
    /// last, within the month the year and month resolved to, so every input gives a valid moment.
    [[nodiscard]] DateTime value() const;

    /// `fallback` when empty, else the number rounded to even and brought within the bounds.
    [[nodiscard]] static int resolve(const Field& field, int minimum, int maximum, int fallback);

private:
    Field m_year;
    Field m_month;
    Field m_day;
    Field m_hour;
    Field m_minute;
    Field m_second;
};

} // namespace nv::ui
