#include "schedule/screens/holiday_page.h"

#include "platform/system/clock.h"
#include "platform/text/date.h"
#include "platform/ui/busy.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/memo.h"
#include "platform/ui/messages.h"

namespace schedule {
namespace {

constexpr int earliest_year = 1995;
constexpr int latest_year = 2060;

const ui::GridColumn columns[] = {
    {.field = "E_DATE01", .title = "日付", .width = 100, .align = ui::Align::center},
    {.field = "K_WEEK", .title = "曜日", .width = 50, .align = ui::Align::center},
    {.field = "K_OFF", .title = "休日", .width = 60, .align = ui::Align::center},
};

const QStringList help = {
    "週休の決まった曜日には、チェックを入れます。",
    "年休で決まった休日・祭日の指定は、設定する期間をカレンダー作成ボタンで",
    "呼び出しマウスで休日の設定をします。",
    "カレンダー作成後は、F・３登録ボタンで登録してください。",
};

common::DateField* range_date(const QString& number, const QString& day_caption) {
    auto* date = new common::DateField{number, {.end_key = common::EndKey::moves_caret, .day_caption = day_caption}};
    for (ui::Edit* edit : date->edits()) {
        edit->set_align(ui::Align::center);
        edit->limits.digits_only = true;
    }
    date->on_pick += [date] { date->day->set_focus(); };
    return date;
}

ui::CellColors colors_of(const db::Record& day) {
    const QString weekday = day["K_WEEK"].text();
    if (weekday == "日" || weekday == "土") return {QColor{255, 255, 128}, ui::colors::red};
    if (!day["K_OFF"].is_null()) return {QColor{128, 255, 255}, ui::colors::red};
    return {};
}

}  // namespace

HolidayPage::HolidayPage(Desk& desk)
    : Page{"TabSheet18", "休日設定"},
      desk_{desk},
      days_{desk.local},
      grid_{new ui::Grid{"DBGrid8", days_, columns}},
      first_{range_date("05", "日～")},
      last_{range_date("06", "日")} {
    for (const QString weekday : {"月", "火", "水", "木", "金", "土", "日"}) {
        const QString name = "CheckBox" + QString::number(weekdays_.size() + 1);
        weekdays_.push_back(new ui::CheckBox{name, weekday, weekday == "日"});
    }
    lay_out();

    grid_->set_read_only(true);
    grid_->set_row_colors(colors_of);
    grid_->on_cell_click += [this] { toggle_day(); };
    first_->day->on_exit += [this] { tidy_first_day(); };
    last_->year->on_exit += [this] { tidy_last_year(); };
    on_show += [this] { grid_->set_focus(); };
}

void HolidayPage::lay_out() {
    using namespace ui::layout;
    std::vector<Item> boxes(weekdays_.begin(), weekdays_.end());
    boxes.push_back(stretch);
    auto* memo = new ui::Memo{"Memo1", {.lines = 5, .read_only = true, .tab_stop = false}};
    memo->set_lines(help);
    grid_->setFixedWidth(250);
    Row{
        grid_,
        Grow{Column{
            Group{"期間", Row{first_, last_, stretch}},
            Group{
                "休日にチェックを入れます。",
                Column{Row{boxes}, ui::note("雨天が続くような場合は、水曜日あたりにチェックを入れて予備日にします。")}},
            Row{new ui::Button{"Button29", "カレンダー作成", [this] { create_list(); }},
                new ui::Button{"Button2", "休日初期化", [this] { reset_list(); }},
                new ui::Button{"Button1", "カレンダー登録", [this] { register_list(); }}, stretch},
            memo,
            stretch,
        }
                 .spacing(12)},
    }
        .spacing(12)
        .fill(this);
}

void HolidayPage::preset_range() {
    const QDate today = sys::today();
    const QString month = text::format_date(today, "mm");
    const int next_year = today.year() + 1;
    first_->set_texts({QString::number(today.year()), month, "01"});
    last_->set_texts(
        {QString::number(next_year), month, QString::number(text::days_in_month(next_year, today.month()))});
}

void HolidayPage::tidy_first_day() {
    const int day = first_->day->integer();
    if (day == 0 || day > first_->last_day()) first_->day->set_integer(first_->last_day());
}

void HolidayPage::tidy_last_year() {
    const int this_year = sys::today().year();
    int year = last_->year->integer();
    if (year + 2000 < this_year + 2) year += 2000;
    last_->year->set_integer(year < earliest_year || year > latest_year ? this_year : year);
}

std::optional<Period> HolidayPage::range() {
    const auto read = [](common::DateField* field) {
        const text::TypedDate typed = text::edits_to_date(field->texts(), sys::today());
        field->set_texts(typed.edits);
        return typed.date;
    };
    const Period range{read(first_), read(last_)};
    if (text::day_number(range.start) > 0 && text::day_number(range.end) > 0) return range;
    ui::inform("「期間」の日付が不正です。");
    (text::day_number(range.start) > 0 ? last_ : first_)->set_focus();
    return std::nullopt;
}

WeeklyHolidays HolidayPage::weekly_holidays() const {
    WeeklyHolidays weekly;
    for (const ui::CheckBox* weekday : weekdays_) {
        if (weekday->checked()) weekly.insert(weekday->text());
    }
    return weekly;
}

void HolidayPage::create_list() {
    const auto dates = range();
    if (!dates) return;
    const ui::Busy busy;
    create_holiday_copy(desk_.local, *dates, weekly_holidays());
    seen_ = calendar_version(desk_.shared, desk_.local);
    changed_ = true;
    open_holiday_copy(days_);
}

void HolidayPage::reset_list() {
    reset_holiday_copy(desk_.local, weekly_holidays());
    changed_ = true;
    open_holiday_copy(days_);
}

void HolidayPage::toggle_day() {
    if (days_.is_empty()) return;
    toggle_holiday(desk_.local, days_["E_DATE01"].date());
    changed_ = true;
    days_.reload();
    grid_->select_field("K_WEEK");
    days_.previous();
}

void HolidayPage::register_list() {
    if (days_.is_empty() || !range()) return;
    seen_ = register_holiday_copy(desk_.shared, desk_.local, seen_);
    changed_ = false;
    ui::inform("登録しました。");
    days_.first();
}

}  // namespace schedule
