#include "schedule/screens/section_page.h"

#include "common/screens/calendar_dialog.h"
#include "common/screens/pickers/trader_picker.h"
#include "platform/system/clock.h"
#include "platform/text/failure.h"
#include "platform/ui/fonts.h"
#include "platform/ui/layout.h"
#include "schedule/store/step_tables.h"

namespace schedule {
namespace {

constexpr int steps_height = 336;
constexpr int name_column = 1;
constexpr int actual_date_color = 0x80FFFF;

const QString planned_start = "S_DATE1";
const QString planned_end = "E_DATE1";
const QString actual_start = "S_DATE2";
const QString actual_end = "E_DATE2";
const QString trader_name = "E_KOUTEI_4";

/// The calendar opens on the first of these dates that the row has.
const std::map<QString, QStringList> calendar_starts = {
    {planned_start, {planned_start}},
    {planned_end, {planned_end, planned_start}},
    {actual_start, {actual_start, planned_start}},
    {actual_end, {actual_end, planned_end, planned_start}},
};

ui::GridColumn text_column(const QString& field, const QString& title, int width) {
    return {.field = field, .title = title, .width = width, .input = ui::InputMode::hiragana};
}

ui::GridColumn date_column(const QString& field, const QString& title, int color = ui::GridColumn::no_color) {
    return {.field = field,
            .title = title,
            .width = 69,
            .format = "mm/dd",
            .read_only = true,
            .align = ui::Align::center,
            .color = color};
}

const ui::GridColumn columns[] = {
    {.field = "№", .title = "№", .width = 24, .read_only = true},
    text_column("E_KOUTEI_1", "工程名", 240),
    {.field = "CD3", .title = "工期", .width = 36, .input = ui::InputMode::closed, .range = working_days},
    date_column(planned_start, "開始予定"),
    date_column(planned_end, "完了予定"),
    text_column("E_KOUTEI_2", "検査項目", 260),
    text_column(trader_name, "業者名", 150),
    date_column(actual_start, "開始日", actual_date_color),
    date_column(actual_end, "完了日", actual_date_color),
    // The last column takes what a wide window leaves, so that the steps reach the edge as the chart below does.
    {.field = "E_KOUTEI_3", .title = "検査内容", .width = 365, .input = ui::InputMode::hiragana, .stretch = true},
};

bool is_date(const QString& field) {
    return calendar_starts.contains(field);
}

QString hint_for(const QString& field) {
    if (is_date(field)) return "日付の変更は、日付の列をダブルクリックしてカレンダーからセットします。";
    if (field == trader_name)
        return "業者名の変更は、業者名の列をダブルクリックして業者検索ウィンドウからセットします。";
    return {};
}

}  // namespace

SectionPage::SectionPage(Desk& desk, int section, const QString& caption)
    : Page{"TabSheet" + QString::number(section), caption},
      desk_{desk},
      section_{section},
      rows_{desk.local},
      chart_rows_{desk.local},
      grid_{new ui::Grid{"DBGrid" + QString::number(section), rows_, columns}},
      chart_{new ChartGrid{section, chart_rows_}} {
    using namespace ui::layout;
    grid_->setFont(ui::font(ui::mincho, 16));
    grid_->setFixedHeight(steps_height);
    Column{grid_, Grow{chart_}}.spacing(2).fill(this, 2);

    rows_.calculate("№", [](const db::Record& step) { return step.number(); });
    show_empty_days_as_zero(*grid_, rows_, {"CD3"});
    rows_.after_post += [this] { awaits_write_back_ = true; };
    rows_.before_scroll += [this] {
        if (!repositioning_) write_back();
    };
    rows_.on_new_row += [this] { add_blank_row(); };
    on_show += [this] { open(); };
    on_hide += [this] {
        rows_.close();
        chart_rows_.close();
    };
    connect_grids();
}

void SectionPage::connect_grids() {
    for (ui::Grid* grid : std::array<ui::Grid*, 2>{grid_, chart_}) {
        grid->on_enter += [this] {
            if (is_empty()) run(RowCommand::insert);
        };
        grid->on_exit += [this] { on_grid_exit(); };
    }
    grid_->on_return += [this] { move_on(); };
    grid_->on_key += [this](ui::Key& key) { take_key(key); };
    grid_->on_double_click += [this] { pick_for_cell(); };
    grid_->on_cell_click += [this](const ui::GridColumn& column) { on_hint(hint_for(column.field)); };
}

std::vector<ui::PageKey> SectionPage::keys() {
    using namespace ui::keys;
    return {
        {Shift + F3, "挿　入", [this] { run(RowCommand::insert); }},
        {Shift + F4, "行削除", [this] { run(RowCommand::remove); }},
    };
}

void SectionPage::set_tab_order() {
    if (section_ != first_section) host()->focus().set_order({chart_, grid_});
}

Step SectionPage::current() const {
    return is_empty() ? Step{} : step_of(rows_.row());
}

void SectionPage::open() {
    desk_.work.open(rows_, section_);
    open_chart(chart_rows_, section_);
    awaits_write_back_ = false;
}

void SectionPage::write_back() {
    rows_.finish_editing();
    if (is_empty()) return;
    desk_.work.write_back(current());
    awaits_write_back_ = false;
    rows_.reload_row();
}

void SectionPage::store_changes() {
    rows_.finish_editing();
    if (awaits_write_back_) write_back();
}

void SectionPage::run(RowCommand command) {
    if (!rows_.is_open()) return;
    if (command != RowCommand::remove) store_changes();
    const int record = rows_.record_number();
    switch (command) {
        case RowCommand::insert: desk_.work.insert_before(section_, current()); break;
        case RowCommand::remove: desk_.work.remove(section_, current()); break;
        case RowCommand::append: desk_.work.insert_after(section_, current()); break;
    }
    stand_on(command == RowCommand::append ? record + 1 : record);
}

void SectionPage::stand_on(int record) {
    const auto quiet = repositioning_.hold();
    rows_.reload();
    rows_.go_to(record);
    awaits_write_back_ = false;
}

// The grid has begun a row in memory; a stored one takes its place.
void SectionPage::add_blank_row() {
    const int last = rows_.count();
    rows_.cancel();
    desk_.work.add_blank(section_);
    stand_on(last);
    grid_->select_column(name_column);
}

void SectionPage::move_on() {
    if (grid_->is_last_column_selected()) {
        grid_->select_column(name_column);
        rows_.next();
    } else {
        ui::grid_next_column(*grid_);
    }
    write_back();
}

void SectionPage::take_key(ui::Key& key) {
    const QString field = grid_->selected_field();
    if (is_date(field) && (key.is(Qt::Key_Delete) || key.is(Qt::Key_Backspace))) {
        clear_date(field);
    } else if (const QString hint = hint_for(field); !hint.isEmpty()) {
        on_hint(hint);
    }
}

// No write-back yet: it would put a planned end straight back.
void SectionPage::clear_date(const QString& field) {
    if (is_empty()) return;
    rows_.set(field, db::null);
    rows_.post();
    desk_.work.update(current());
}

void SectionPage::pick_for_cell() {
    if (is_empty()) return;
    const QString field = grid_->selected_field();
    if (field == trader_name) pick_trader();
    if (is_date(field)) pick_date(field);
    write_back();
}

void SectionPage::pick_trader() {
    if (const auto trader = desk_.pickers.trader().pick()) rows_.set(trader_name, db::null_if_empty(trader->T_NAME03));
}

void SectionPage::pick_date(const QString& field) {
    const QStringList& starts = calendar_starts.at(field);
    const auto known = std::ranges::find_if(starts, [this](const QString& date) { return !rows_[date].is_null(); });
    const auto picked = common::calendar_of(this).pick(known == starts.end() ? sys::today() : rows_[*known].date());
    if (picked) set_date(field, *picked);
}

/// An end picked before its start, or an actual start after its end, is refused by both captions.
void SectionPage::refuse_out_of_order(const QString& field, QDate date) const {
    const auto refuse = [](const QString& picked, const QString& other, const char* order, const char* instead) {
        throw Failure{"「" + picked + "」が「" + other + "」より" + order + "になっています。\n" + picked + "には" +
                      other + "と同じか、それより" + instead + "の日付を選んでください。"};
    };
    const auto before = [&](const QString& start) { return !rows_[start].is_null() && date < rows_[start].date(); };
    const auto after = [&](const QString& end) { return !rows_[end].is_null() && date > rows_[end].date(); };
    if (field == planned_end && before(planned_start)) refuse("完了予定", "開始予定", "前", "後");
    if (field == actual_end && before(actual_start)) refuse("完了日", "開始日", "前", "後");
    if (field == actual_start && after(actual_end)) refuse("開始日", "完了日", "後", "前");
}

void SectionPage::set_date(const QString& field, QDate date) {
    refuse_out_of_order(field, date);
    rows_.set(field, date);
    const Step step = current();
    if (field == planned_start) {
        // It stays in calendar days only where the write-back finds no working days to count.
        rows_.set(planned_end, date.addDays(step.duration.value_or(0) - 1));
    } else if (field == planned_end) {
        if (step.planned.start.isValid()) rows_.set("CD3", duration_of(step.planned, desk_.work.days()));
    } else if (const QString other = field == actual_start ? actual_end : actual_start; rows_[other].is_null()) {
        rows_.set(other, date);
    }
}

}  // namespace schedule
