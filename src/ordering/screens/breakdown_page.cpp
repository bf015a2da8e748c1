#include "ordering/screens/breakdown_page.h"

#include "common/screens/pickers/category_pickers.h"
#include "ordering/screens/line_list.h"
#include "ordering/screens/order_list.h"
#include "ordering/store/budget_rows.h"
#include "ordering/store/masters.h"
#include "platform/ui/colors.h"
#include "platform/ui/fonts.h"
#include "platform/ui/messages.h"

namespace ordering {
namespace {

using namespace ui::keys;
using namespace ui::layout;

const QString export_name = "発注明細";

const ui::GridColumn work_type_columns[] = {
    {.field = "CD", .title = "CD", .width = 38},
    {.field = "KOUSYU_NAME", .title = "工　種　名", .width = 122, .stretch = true},
};

/// The file of all lines has the grid's columns, as the grid shows them, after the work type; a line's number is the
/// one that it keeps, which runs on through the work types, where the grid counts the lines of one.
ui::GridColumns export_columns(const db::Dataset& shown) {
    ui::GridColumns columns{{.field = "KOUSYU", .title = "工種"}, {.field = "S_KUBUN", .title = "№"}};
    for (const ui::GridColumn& column : line_columns().subspan(1)) {
        columns.push_back({.field = column.field, .title = column.title, .format = shown.display_format(column.field)});
    }
    return columns;
}

}  // namespace

BreakdownPage::BreakdownPage(Desk& desk)
    : DeskPage{desk, "TabSheet2", "発注内訳書"},
      work_type_list_{new ui::Grid{"DBGrid3", work_types_, work_type_columns, ui::Grid::Kind::list}},
      order_list_{new OrderList{desk, edit_}},
      line_list_{new LineList{desk, edit_}} {
    for (QWidget* grid : std::initializer_list<QWidget*>{work_type_list_, order_list_, line_list_}) {
        grid->setFont(ui::font(ui::mincho, 16));
    }
    work_type_list_->setFixedWidth(210);
    work_type_list_->set_tab_stop(false);
    Split{Qt::Vertical, {Grow{Row{work_type_list_, Grow{order_list_}}, 1}, Grow{line_list_, 2}}}.fill(this, 6);

    connect_work_types();
    connect_desk();
    connect_grid_keys();
    on_show += [this] {
        if (desk_.has_job()) begin_editing();
    };
    on_hide += [this] {
        edit_.close();
        work_types_.close();
    };
}

void BreakdownPage::connect_work_types() {
    work_type_list_->set_row_colors([](const db::Record& work_type) {
        const bool is_used = work_type["KOUSYU"].integer() != 0;
        return is_used ? ui::CellColors{} : ui::CellColors{ui::colors::button_face, ui::colors::black};
    });
    work_type_list_->on_double_click += [this] { jump_to_work_type(); };
    work_types_.before_scroll += [this] {
        if (!listing_) settle();
    };
    work_types_.after_scroll += [this] {
        if (!listing_) open_work_type();
    };
}

void BreakdownPage::connect_desk() {
    desk_.on_orders_replaced += [this] {
        if (work_types_.is_open()) open_work_type();
    };
}

void BreakdownPage::connect_grid_keys() {
    using enum GridKeys::ShiftF4;
    const auto shift_f4 = [this](GridKeys::ShiftF4 meaning) {
        grid_keys_.shift_f4 = meaning;
        show_keys_again();
    };
    line_list_->on_enter += [=, this] {
        grid_keys_.lines_entered = true;
        shift_f4(deletes_lines);
    };
    order_list_->on_enter += [=] { shift_f4(cancels_order); };
    order_list_->on_exit += [=] { shift_f4(deletes_lines); };
    on_hide += [this] { grid_keys_ = {}; };
}

void BreakdownPage::filter_work_types() {
    if (!work_types_.is_open()) return;
    settle();
    read_work_types();
    open_work_type();
}

void BreakdownPage::switch_on_administrator_functions() {
    line_list_->allow_design_budget_edits();
}

std::vector<ui::PageKey> BreakdownPage::keys() {
    using enum GridKeys::ShiftF4;
    std::vector<ui::PageKey> keys{
        {F4, grid_keys_.lines_entered ? "工種変更" : "", [this] { move_lines(); }},
        {F7, "全ﾌｧｲﾙ", [this] { export_all_lines(); }},
        {F8, "ファイル",
         [this] {
             if (edit_.is_open()) export_grid(*line_list_, export_name);
         }},
        {F9, "見積参照", [this] { line_list_->refer_to_estimate(); }},
        {Shift + F6, "発注金額", [this] { order_list_->discount_order(); }},
    };
    if (grid_keys_.lines_entered) {
        keys.insert(keys.end(), {
                                    {F5, "行挿入", [this] { line_list_->insert_line(); }},
                                    {F6, "行追加", [this] { line_list_->append_line(); }},
                                    {Shift + F2, "コピー", [this] { line_list_->copy(); }},
                                    {Shift + F3, "切り取り", [this] { line_list_->cut(); }},
                                    {Shift + F5, "貼　付", [this] { line_list_->paste(); }},
                                });
    }
    if (grid_keys_.shift_f4 == cancels_order) {
        keys.push_back({Shift + F4, desk_.is_administrator ? "発注取消" : "", [this] { order_list_->cancel_order(); }});
    } else if (grid_keys_.shift_f4 == deletes_lines) {
        keys.push_back({Shift + F4, "削　除", [this] { line_list_->delete_lines(); }});
    }
    return keys;
}

void BreakdownPage::begin_editing() {
    read_work_types();
    open_work_type(WorkTypeEdit::Opening::with_page);
    order_list_->set_focus();
}

void BreakdownPage::read_work_types() {
    const auto quiet = listing_.hold();
    mark_used_work_types(desk_.local);
    open_work_types(work_types_, desk_.lists_all_work_types);
}

void BreakdownPage::open_work_type(WorkTypeEdit::Opening opening) {
    edit_.open(WorkType::of(work_types_["CD"].integer()), work_types_["KOUSYU_NAME"].text(), opening);
}

void BreakdownPage::settle() {
    if (edit_.is_open()) edit_.settle();
}

/// To the first one at or after the code, or else to the last.
void BreakdownPage::go_to_work_type(int code) {
    const auto quiet = listing_.hold();
    int record = 1;
    while (record < work_types_.count() && work_types_.record(record)["CD"].integer() < code) ++record;
    work_types_.go_to(record);
    open_work_type();
}

std::optional<WorkType> BreakdownPage::pick_work_type() {
    common::WorkTypePicker& picker = desk_.pickers.work_type();
    picker.hide_all_button();
    const auto picked = picker.pick();
    if (!picked) return std::nullopt;
    return WorkType{picked->BL_KUBUN, picked->BM_KUBUN};
}

void BreakdownPage::jump_to_work_type() {
    if (!work_types_.is_open()) return;
    settle();
    if (const auto work_type = pick_work_type()) go_to_work_type(work_type->code());
}

void BreakdownPage::move_lines() {
    if (!edit_.is_open()) return;
    if (edit_.current_line().order.number > 0) return ui::inform("発注済み明細は、移動できません。");
    desk_.pickers.work_type().place_at(desk_.window.at(100, 100));
    const auto target = pick_work_type();
    if (!target || edit_.lines.is_empty() || *target == edit_.work_type()) return;
    edit_.move_lines(line_list_->chosen_records(), *target);
    read_work_types();
    go_to_work_type(target->code());
}

void BreakdownPage::export_all_lines() {
    if (!edit_.is_open()) return;
    settle();
    db::Dataset all_lines{desk_.local};
    open_all_lines(all_lines);
    export_grid(ui::Grid{"DBGrid19", all_lines, export_columns(edit_.lines)}, export_name);
    open_work_type();
}

}  // namespace ordering
