#include "obcustomers/screens/check_items_page.h"

#include "common/screens/ask_confirm.h"
#include "obcustomers/store/check_item_tables.h"
#include "platform/db/error.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace obcustomers {
namespace {

const ui::GridColumn columns[] = {
    {.field = "№", .title = "№", .width = 34, .read_only = true, .input = ui::InputMode::closed},
    {.field = "BUI", .title = "部位", .width = 160, .input = ui::InputMode::hiragana},
    {.field = "TENKEN", .title = "方法", .width = 365, .input = ui::InputMode::hiragana},
    {.field = "KOUMOKU", .title = "項目", .width = 427, .input = ui::InputMode::hiragana},
};

}  // namespace

CheckItemsPage::CheckItemsPage(db::Connection& shared, db::Connection& local, InspectionCommands& commands)
    : Page{"TabSheet3", "点検初期値"}, shared_{shared}, local_{local}, commands_{commands} {
    auto* grid = new ui::Grid{"DBGrid4", items_, columns};
    ui::set_background(grid, ui::colors::sky_blue);
    grid->set_always_editing(true);
    ui::layout::Column{period_, ui::layout::Grow{grid}}.fill(this);

    items_.calculate("№", [](const db::Record& item) { return item.number(); });
    items_.on_new_row += [this] { insert_blank_row(); };
    items_.after_delete += [this] { show_items(work_items(local_), items_.record_number()); };
    period_->on_change += [this] {
        if (loaded_ && period_->index() != loaded_->period) reload();
    };
    // Coming back to the page keeps what was being edited on it.
    on_show += [this] {
        if (!is_changed()) load();
    };
}

std::vector<ui::PageKey> CheckItemsPage::keys() {
    using namespace ui::keys;
    return {
        {F2, "読　込", [this] { reload(); }},
        {F3, "登　録", [this] { register_items(); }},
        {Shift + F2, {}, [this] { reset_to_built_in(); }},
        {F8, {}, [this] { commands_.mark_all(true); }},
        {F9, {}, [this] { commands_.mark_all(false); }},
        {F11, {}, [this] { commands_.print(); }},
    };
}

QString CheckItemsPage::unregistered_change() const {
    return is_changed() ? "点検初期値" : QString{};
}

bool CheckItemsPage::is_changed() const {
    if (!loaded_ || !items_.is_open()) return false;
    try {
        return items_.is_editing() || work_items(local_) != loaded_->items;
    } catch (const db::Error&) {
        return true;  // what cannot be read may be a change, which the question lets the user keep
    }
}

bool CheckItemsPage::may_replace(const QString& by, const QString& asked) {
    if (!is_changed()) return true;
    const QString period = period_->button(period_->index())->text().trimmed();
    if (!ui::confirm(
            "点検初期値の変更が登録されていません。\n" + period + "の" + by + "と、この変更は失われます。\n\n" + asked,
            ui::Default::no))
        return false;
    items_.cancel();
    return true;
}

void CheckItemsPage::reload() {
    if (!may_replace("点検項目を読み込む", "読み込みますか？")) {
        // The choice goes back to the period whose items are on the screen.
        period_->set_index(loaded_->period);
        return;
    }
    load();
}

void CheckItemsPage::load() {
    const int period = period_->index();
    // The version first: a registration in between makes it older than the items, and this PC's refused.
    db::Value version = check_items_version(shared_, period);
    std::vector<CheckItem> items = registered_check_items(shared_, period);
    show_items(items);
    loaded_ = {period, std::move(items), std::move(version)};
}

void CheckItemsPage::reset_to_built_in() {
    if (!may_replace("標準の点検項目に戻す", "戻しますか？")) return;
    show_items(built_in_check_items(period_->index()));
}

void CheckItemsPage::register_items() {
    if (items_.is_empty()) return ui::inform("登録する点検項目がありません。");
    if (!common::ask_confirm("点検初期値を登録しますか？")) return;
    items_.first();
    std::vector<CheckItem> items = work_items(local_);
    const int period = period_->index();
    db::Value version = register_check_items(shared_, period, items, loaded_ ? loaded_->version : db::Value{});
    loaded_ = {period, std::move(items), std::move(version)};
}

void CheckItemsPage::show_items(const std::vector<CheckItem>& items, int position) {
    replace_work_items(local_, items);
    open_work_items(items_);
    items_.go_to(position);
}

void CheckItemsPage::insert_blank_row() {
    // Stored at once: a blank line is an item like any other, and spaces the sheet.
    const int position = items_.record_number();
    std::vector<CheckItem> items = work_items(local_);
    items.insert(items.begin() + std::min<std::size_t>(position - 1, items.size()), CheckItem{});
    show_items(items, position);
}

}  // namespace obcustomers
