// Taking the page in under its parents, and moving these.
#include "estimating/screens/dialogs/parent_dialog.h"
#include "estimating/screens/levels/level_page.h"
#include "platform/ui/bound_edit.h"
#include "platform/ui/messages.h"
#include "platform/ui/navigator.h"

namespace estimating {
namespace {

using namespace ui::layout;

struct ParentControls {
    Level page;
    Level parent;
    const char* navigator;
    const char* number;
    const char* name;
};

constexpr ParentControls parent_controls[] = {
    {Level::breakdown, Level::summary, "DBNavigator1", "DBEdit5", "DBEdit2"},
    {Level::detail, Level::summary, "DBNavigator4", "DBEdit3", "DBEdit1"},
    {Level::detail, Level::breakdown, "DBNavigator3", "DBEdit4", "DBEdit71"},
};

const QString no_details_under_subtotal = "小計行の下には明細を作れません。";
const QString no_breakdown = "中項目のデーターが有りません。";
constexpr int pages_in_first_walk = 3;

Level level_below(Level level) {
    return static_cast<Level>(static_cast<int>(level) + 1);
}

}  // namespace

Item LevelPage::make_parents() {
    std::vector<Item> items;
    for (const ParentControls& controls : parent_controls) {
        if (controls.page != level_) continue;
        const Level parent = controls.parent;
        db::Dataset& rows = levels_.rows(parent);
        const QString hint = parent == Level::summary
                                 ? "ダブルクリックで工種ウィンドウから集計表の工種を変更出来ます。"
                                 : "ダブルクリックで工種ウィンドウから内訳書の工種を変更出来ます。";
        auto* number =
            new ui::BoundEdit{controls.number, rows, "№", {.width = 40, .align = ui::Align::right, .hint = hint}};
        auto* name = new ui::BoundEdit{controls.name, rows, "NAME01", {.width = 296, .hint = hint}};
        for (ui::Edit* edit : {number, name}) edit->on_double_click += [this, parent] { choose_other_parent(parent); };

        auto* navigator = new ui::Navigator{controls.navigator, rows, level_name(parent)};
        navigator->before_move += [this] { register_level(); };
        navigator->after_move += [this, parent] { follow_parent(parent, false); };
        items.insert(items.end(), {level_name(parent), number, name, navigator, Space{18}});
    }
    return Row{items};
}

void LevelPage::register_level() {
    grid_->finish_line();
    levels_.register_page(level_);
}

void LevelPage::open_level() {
    const bool is_open = parents_are_there() && take_in(level_);
    levels_.close_from(is_open ? level_below(level_) : level_);
    show_lines();
    if (level_ == Level::summary) {
        desk_.show_status("Spaceキー又は、ダブルクリックで工種･部材選択ウィンドウが開き参照セットできます。");
    }
    explanation_->setVisible(is_open && !desk_.explanations_off && desk_.pages_explained < pages_in_first_walk);
    desk_.pages_explained = level_ == Level::detail ? pages_in_first_walk : desk_.pages_explained + 1;
}

void LevelPage::refresh() {
    if (grid_->dataset().is_open()) levels_.take_in(level_);
    show_lines();
}

bool LevelPage::parents_are_there() {
    if (level_ == Level::summary) return true;
    db::Dataset& summary = levels_.rows(Level::summary);
    if (!summary.is_open()) {
        levels_.take_in(Level::summary);
        if (summary.is_empty()) levels_.append_line(Level::summary);
    }
    if (summary.is_empty()) {
        ui::inform(level_ == Level::detail ? "大項目のデーターが有りません。" : "集計表のデーターが有りません。");
        return false;
    }
    if (level_ == Level::breakdown) return true;
    if (!levels_.rows(Level::breakdown).is_open()) take_in(Level::breakdown);
    if (levels_.rows(Level::breakdown).is_empty()) ui::inform(no_breakdown);
    return !levels_.rows(Level::breakdown).is_empty();
}

/// Refuses under a subtotal.
bool LevelPage::take_in(Level level) {
    const Place place = levels_.place(level);
    if (place.summary.is_subtotal() || place.breakdown.is_subtotal()) {
        levels_.close_from(level);
        ui::inform(place.summary.is_subtotal() ? "集計表が小計行です。" : "内訳書が小計行です。");
        return false;
    }
    levels_.take_in(level);
    return true;
}

void LevelPage::show_lines() {
    if (grid_->dataset().is_open() && grid_->dataset().is_empty()) levels_.append_line(level_);
    show_totals();

    const Line summary = levels_.current(Level::summary);
    const Line breakdown = levels_.current(Level::breakdown);
    const int major = breakdown.BL_KUBUN > 0 ? breakdown.BL_KUBUN : summary.BL_KUBUN;
    const int middle = level_ == Level::detail ? breakdown.BM_KUBUN : summary.BM_KUBUN;
    grid_->narrow_materials(level_ == Level::summary && middle == 0 ? 0 : major, middle);
    grid_->set_focus();
    grid_->select_name();
    // Its keys follow the parents, and no longer the cover.
    after_cover_ = false;
    show_keys_again();
}

void LevelPage::choose_other_parent(Level parent) {
    register_level();
    choose_parent(levels_.rows(parent), parent);
    follow_parent(parent, true);
}

void LevelPage::follow_parent(Level parent, bool from_list) {
    // At once, so that whatever fails, the old lines cannot be registered under the new parent.
    levels_.close_from(level_below(parent));
    explanation_->hide();
    if (level_below(parent) != level_) {
        follow_summary_to_detail(from_list);
    } else if (level_ == Level::breakdown) {
        if (!take_in(level_) && !from_list) ui::inform("小計行の下には内訳を作れません。");
    } else if (levels_.current(Level::summary).is_subtotal()) {
        ui::inform(from_list ? "小計行の下には内訳を作れません。" : no_details_under_subtotal);
    } else if (levels_.current(parent).is_subtotal() && !from_list) {
        ui::inform(no_details_under_subtotal);
    } else if (!levels_.rows(parent).is_empty()) {
        take_in(level_);
    }
    if (is_active()) show_lines();
}

void LevelPage::follow_summary_to_detail(bool from_list) {
    const Line summary = levels_.current(Level::summary);
    if (!summary.is_subtotal()) levels_.take_in(Level::breakdown);
    if (summary.is_subtotal() || levels_.current(Level::breakdown).is_subtotal()) {
        if (!from_list) take_in(Level::detail);
        ui::inform(no_details_under_subtotal);
    } else if (!summary.is_parent() || levels_.rows(Level::breakdown).is_empty()) {
        ui::inform(no_breakdown);
        desk_.go_to_level(summary.is_parent() ? Level::breakdown : Level::summary);
    } else {
        levels_.take_in(Level::detail);
    }
}

}  // namespace estimating
