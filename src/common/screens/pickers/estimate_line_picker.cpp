#include "common/screens/pickers/estimate_line_picker.h"

#include "common/store/pick_list.h"
#include "platform/ui/errors.h"
#include "platform/ui/layout.h"

namespace common {
namespace {

using namespace ui::layout;

/// A line whose `KAMOKU` is above this has lines below it.
constexpr int group_mark = 900;

const char* const level_captions[] = {"集計表", "内訳書", "明細書"};

const ui::GridColumn estimate_columns[] = {
    {.field = "M_NO", .title = "見積番号", .width = 76},
    {.field = "E_DATE03", .title = "見積日付", .width = 80, .format = "yy/mm/dd", .align = ui::Align::center},
    {.field = "NAME02", .title = "工事名称", .stretch = true},
    {.field = "NAME01", .title = "得意先名", .width = 190},
    {.field = "NAME07", .title = "営業担当", .width = 81},
    {.field = "NAME08", .title = "見積担当", .width = 78},
    {.field = "KIN_04", .title = "見積金額", .width = 127, .format = "#,###"},
};

ui::GridColumns line_columns(bool details, int amount_width) {
    return {
        {.field = "NAME01", .title = details ? "名  称" : "名　称", .stretch = true},
        {.field = "NAME02", .title = details ? "摘  要" : "摘　要", .width = 275},
        {.field = "M_KAZU", .title = "数  量", .width = 79, .format = "#,##0.00;-#,##0.00;#"},
        {.field = "KIN_02", .title = "単  価", .width = 130, .format = "#,###"},
        {.field = "KIN_04", .title = "金   額", .width = amount_width, .format = "#,###"},
    };
}

}  // namespace

EstimateLinePicker::EstimateLinePicker(db::Connection& shared, db::Connection& local)
    : ListDialog{"Form_mitu_sel", "見積部材選択", {940, 578}, shared, estimate_columns}, local_{local} {
    Item{grid_}.fill(list_page_, 2);
    pages_->add(list_page_);
    for (const Level level : {summary, breakdown, detail}) add_level(level);
    lay_out();

    for (ui::Edit* name : {job_, customer_, staff_}) {
        name->on_enter += [name] { name->set_tinted(true); };
        name->on_exit += [name] { name->set_tinted(false); };
    }
    lowest_->keeps_enter = highest_->keeps_enter = true;
    on_close += [this] {
        close_levels(summary);
        list_.close();
    };
    list_page_->on_show += [this] { close_levels(summary); };
    staff_->on_return += [this] { search_and_move_on(); };
    grid_->on_title_click += [this](const ui::GridColumn& column) {
        sorted_descending_ = !sorted_descending_;
        if (!list_.is_open()) return;
        estimate_query(wanted(), db::SortOrder{column.field, sorted_descending_}).open(list_);
        grid_->set_focus();
    };
}

void EstimateLinePicker::add_level(Level level) {
    auto& [lines, page, grid] = levels_[level];
    const QString number = QString::number(level + 2);
    page = new ui::Page{"TabSheet" + number, level_captions[level]};
    grid = new ui::Grid{"DBGrid" + number, lines, line_columns(level == detail, level == summary ? 137 : 133),
                        ui::Grid::Kind::list};
    grid->set_multi_select(true);
    Item{grid}.fill(page, 2);
    pages_->add(page);

    page->on_show += [this, level] { load(level); };
    grid->on_return += [this, level] { go_on_or_take(level); };
    grid->on_double_click += [this, level] { open_or_take(level); };
}

void EstimateLinePicker::lay_out() {
    std::vector<Item> page_buttons{stretch};
    for (int i = 0; i < pages_->count(); ++i) {
        page_buttons.push_back(new ui::ToolButton{"SBS_0" + QString::number(i + 5),
                                                  i == 0 ? "一　覧" : level_captions[i - 1],
                                                  [this, i] { pages_->page(i)->activate(); }});
    }
    page_buttons.push_back(stretch);
    Column{
        Row{page_buttons},
        Table{
            {"見積番号", Row{lowest_, "～", highest_, stretch}, "工事名称", Grow{job_}},
            {"得意先名", Grow{customer_}, "担当者名", staff_},
        },
        Row{stretch, new ui::Button{"Button1", "検索絞込み", [this] { search(); }}, ok_button("BitBtn1"),
            cancel_button("BitBtn2"), new ui::Button{"BitBtn3", "ALL(&A)", [this] { take_all(); }}},
        Grow{pages_},
    }
        .fill(this);
}

bool EstimateLinePicker::pick() {
    clear_pick_list(local_);
    lowest_->set_focus();
    list_page_->activate();
    ui::guarded([this] { search(); });
    return run();
}

EstimateSearch EstimateLinePicker::wanted() const {
    return {.customer = customer_->text(),
            .job = job_->text(),
            .any_staff = staff_->text(),
            .lowest_number = typed_bound(lowest_, "見積番号").value_or(1),
            .highest_number = typed_bound(highest_, "見積番号").value_or(999'999'999),
            .only_named = true};
}

void EstimateLinePicker::search() {
    estimate_query(wanted()).open(list_);
}

void EstimateLinePicker::search_and_move_on() {
    search();
    if (list_.fetch_to(2) != 1) return grid_->set_focus();
    levels_[summary].page->is_active() ? load(summary) : levels_[summary].page->activate();
    levels_[summary].grid->set_focus();
}

void EstimateLinePicker::load(Level level) {
    const db::Value summary_line = levels_[summary].lines["L_KUBUN"];
    if (list_.is_empty() || (level == breakdown && summary_line.is_null())) return;

    const int estimate = list_["M_NO"].integer();
    const db::Query lines = level == summary     ? summary_lines(estimate)
                            : level == breakdown ? breakdown_lines(estimate, summary_line.integer())
                                                 : detail_lines(estimate, summary_line.integer(),
                                                                levels_[breakdown].lines["M_KUBUN"].integer());
    lines.open(levels_[level].lines);
    close_levels(level + 1);
}

void EstimateLinePicker::close_levels(int from) {
    for (int level = from; level < level_count; ++level) levels_[level].lines.close();
}

void EstimateLinePicker::go_on_or_take(Level level) {
    const bool next_is_loaded = level != detail && !levels_[level + 1].lines.is_empty();
    if (!next_is_loaded || levels_[level].grid->marked_records().size() > 1) return take();
    levels_[level + 1].page->activate();
}

void EstimateLinePicker::open_or_take(Level level) {
    const db::Dataset& lines = levels_[level].lines;
    if (lines.is_empty()) return;
    const int account = lines["KAMOKU"].integer();
    if (level == detail || account < group_mark) return take();
    if (account > group_mark) levels_[level + 1].page->activate();
}

EstimateLinePicker::LevelPage* EstimateLinePicker::shown_level() {
    return list_page_->is_active() ? nullptr : &levels_[pages_->active_index() - 1];
}

void EstimateLinePicker::take() {
    const LevelPage* shown = shown_level();
    if (!shown) return levels_[summary].page->activate();

    std::vector<db::Values> picked;
    for (const int record : shown->grid->chosen_records()) {
        picked.push_back(picked_estimate_line(shown->lines.record(record).row()));
    }
    if (picked.empty()) picked.push_back(picked_estimate_line({}));  // a page without lines gives one blank line
    fill_pick_list(local_, std::move(picked));
    accept();
}

void EstimateLinePicker::take_all() {
    const LevelPage* shown = shown_level();
    if (!shown) return reject();
    shown->grid->mark_all();
    take();
}

}  // namespace common
