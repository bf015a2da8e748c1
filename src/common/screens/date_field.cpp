#include "common/screens/date_field.h"

#include "common/screens/calendar_dialog.h"
#include "platform/system/clock.h"
#include "platform/text/date.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace common {
namespace {

ui::Edit* date_part(const QString& name, int digits, const DateOptions& options) {
    auto* part = new ui::Edit{name,
                              {.width = 12 + 8 * digits,
                               .max_length = digits,
                               .align = ui::Align::right,
                               .input = ui::InputMode::closed,
                               .read_only = options.read_only,
                               .tab_stop = options.tab_stop,
                               .color = options.color,
                               .hint = options.hint}};
    // The input method stays on where the desktop ignores the wish for it closed, and a year in its full-width
    // digits is wider than the edit: the first would scroll out of sight.
    part->limits.half_width = true;
    return part;
}

/// The correction is selected, so that the next digit replaces it.
void correct(ui::Edit* edit, int value) {
    edit->set_integer(value);
    if (edit->has_focus()) edit->selectAll();
}

}  // namespace

DateField::DateField(const QString& number, const DateOptions& options)
    : Panel{"date" + number},
      year{date_part("NEN" + number, 4, options)},
      month{date_part("TUKI" + number, 2, options)},
      day{date_part("HI" + number, 2, options)},
      options_{options} {
    using namespace ui::layout;
    Row{year, "年", month, "月", day, options.day_caption}.spacing(2).fill(this, 0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    for (ui::Edit* edit : edits()) {
        edit->on_change += [this, edit] { follow_change(edit); };
        edit->on_double_click += [this] { on_double_click(); };
        if (!options.read_only) edit->on_key += [this](ui::Key& key) { take_end_key(key); };
    }
    if (options.calendar && !options.read_only) on_double_click += [this] { open_calendar(); };
}

QDate DateField::date() const {
    return is_filled() ? text::edits_to_date(texts(), sys::today()).date : QDate{};
}

QDate DateField::edits_to_date() {
    const text::TypedDate typed = text::edits_to_date(texts(), sys::today());
    set_texts(typed.edits);
    if (typed.is_refused) ui::inform(text::invalid_date_message);
    return typed.date;
}

std::optional<QDate> DateField::stored_date(const QString& field) {
    // A date filled in part takes the user to its first empty edit.
    const auto parts = edits();
    const auto empty = std::ranges::find_if(parts, &ui::Edit::is_empty);
    return text::read_at((empty != parts.end() ? *empty : year)->objectName(),
                         [&] { return text::stored_date(texts(), field); });
}

void DateField::set_texts(const text::DateEdits& texts) {
    if (texts == this->texts()) return;
    {
        const auto quiet = writing_.hold();
        year->set_text(texts.year);
        month->set_text(texts.month);
        day->set_text(texts.day);
    }
    on_change();
}

int DateField::last_day() const {
    return text::days_in_month(year->integer(), month->integer());
}

void DateField::follow_change(const ui::Edit* changed) {
    if (writing_) return;
    {
        const auto quiet = writing_.hold();
        if (changed == year) {
            limit_year();
        } else {
            limit_month();
            limit_day(changed == day);
        }
    }
    on_change();
}

void DateField::limit_year() {
    const int this_year = sys::today().year();
    if (options_.up_to_next_year && year->integer() > this_year + 1) correct(year, this_year);
}

void DateField::limit_month() {
    if (options_.limits != DateLimits::none && month->integer() > 12) correct(month, sys::today().month());
}

void DateField::limit_day(bool day_changed) {
    const int last = last_day();
    if (day->integer() <= last) return;
    switch (options_.limits) {
        case DateLimits::none:
        case DateLimits::month: return;
        case DateLimits::month_end: return correct(day, last);
        case DateLimits::known_month_end: return last > 0 ? correct(day, last) : void();
        case DateLimits::todays_day: return correct(day, day_changed ? sys::today().day() : last);
    }
}

void DateField::take_end_key(ui::Key& key) {
    if (!key.is(Qt::Key_End) || options_.end_key == EndKey::moves_caret) return;
    key.consume();
    set_date(sys::today());
    if (options_.end_key == EndKey::enters_today_and_goes_to_day) day->set_focus();
}

void DateField::open_calendar() {
    const QDate start = date().isValid() ? edits_to_date() : sys::today();
    const auto picked = calendar_of(this).pick(start);
    if (!picked) return;
    set_date(*picked);
    on_pick();
}

}  // namespace common
