#pragma once

#include <QDate>
#include <array>
#include <optional>

#include "platform/system/mute.h"
#include "platform/text/date_edits.h"
#include "platform/ui/edit.h"

namespace common {

/// What is put right as the month or the day changes. With any but `none`, a month above 12 becomes today's.
enum class DateLimits {
    none,
    month,            ///< The day is left alone.
    month_end,        ///< A day past the month's end becomes its last day, which is 0 without a year and a month.
    known_month_end,  ///< The same, but only once there are a year and a month.
    todays_day,       ///< As `month_end`, but a day that is typed past the month's end becomes today's day.
};

enum class EndKey { moves_caret, enters_today, enters_today_and_goes_to_day };

struct DateOptions {
    DateLimits limits = DateLimits::month_end;
    /// A year after the next one becomes this year as it is typed.
    bool up_to_next_year = false;
    EndKey end_key = EndKey::enters_today_and_goes_to_day;
    /// A double click opens the calendar. Without it, `on_double_click` is free for the program.
    bool calendar = true;
    bool read_only = false;
    bool tab_stop = true;
    QColor color;
    QString hint;
    QString day_caption = "日";  ///< "日から", for instance.
};

/// A date as three edits, [2024]年[3]月[5]日. `DateField{"01"}` names them NEN01, TUKI01 and HI01, and by those names
/// the window's focus rules turn "H30" or "18" into 2018.
class DateField : public ui::Panel {
public:
    explicit DateField(const QString& number, const DateOptions& options = {});

    /// One of the texts has changed and the limits are applied. Once for a whole `set_date`.
    Event<> on_change;
    /// A date from the calendar has been written.
    Event<> on_pick;

    ui::Edit* const year;
    ui::Edit* const month;
    ui::Edit* const day;

    /// Invalid unless the three edits hold a date. Changes nothing and shows nothing.
    QDate date() const;
    /// Writes today's parts into empty edits and the month's last day over a later one, then gives the date.
    /// Invalid when there is none; for three numbers that are no date, after "日付が不正です".
    QDate edits_to_date();
    /// What the edits are stored as: none when all three are empty. A date that does not exist or is filled in part
    /// takes the focus and is refused with a message that names `field`.
    std::optional<QDate> stored_date(const QString& field);
    /// A missing date empties the edits.
    void set_date(QDate date) { set_texts(text::date_to_edits(date)); }
    void clear() { set_texts({}); }

    text::DateEdits texts() const { return {year->text(), month->text(), day->text()}; }
    /// As they are: no limit applies.
    void set_texts(const text::DateEdits& texts);
    /// Whether all three edits hold a text.
    bool is_filled() const { return !year->is_empty() && !month->is_empty() && !day->is_empty(); }
    /// The last day of the year and month shown; 0 when there is no such month.
    int last_day() const;

    std::array<ui::Edit*, 3> edits() const { return {year, month, day}; }
    void set_focus() { year->set_focus(); }

private:
    void follow_change(const ui::Edit* changed);
    void limit_year();
    void limit_month();
    void limit_day(bool day_changed);
    void take_end_key(ui::Key& key);
    void open_calendar();

    DateOptions options_;
    Mute writing_;
};

}  // namespace common
