#include "materialsmaster/screens/desk.h"

#include "common/screens/pickers/category_pickers.h"
#include "common/screens/pickers/trader_picker.h"
#include "common/store/materials.h"
#include "platform/db/transaction.h"

namespace materialsmaster {

void Desk::load_majors() {
    materials.view().close();
    middles.view().close();
    majors.load(shared);
    for (WorkList* list : std::initializer_list<WorkList*>{&majors, &middles, &materials}) list->clear_clipboard();
}

void Desk::load_middles() {
    materials.view().close();
    if (!majors.view().is_open()) load_majors();
    middles.load(shared, majors.code());
}

void Desk::load_materials() {
    if (!middles.view().is_open()) load_middles();
    materials.load(shared, {majors.code(), middles.code()});
}

void Desk::load_units() {
    for (WorkList* list : std::initializer_list<WorkList*>{&materials, &middles, &majors}) list->view().close();
    units.load(shared);
}

std::optional<int> Desk::pick_account() {
    if (!account_picker_) account_picker_.emplace(shared);
    return account_picker_->pick();
}

std::optional<int> Desk::pick_trader() {
    pickers.trader().set_work_type(common::work_type_code(majors.code(), middles.code()));
    const auto trader = pickers.trader().pick();
    if (!trader || trader->T_CD == 0) return std::nullopt;
    return trader->T_CD;
}

bool Desk::pick_major() {
    const auto major = pickers.major_category().pick();
    if (major) majors.go_to_code(major->code);
    return major.has_value();
}

bool Desk::pick_middle() {
    const auto middle = pickers.middle_category().pick(majors.code());
    if (middle) middles.go_to_code(middle->BM_KUBUN);
    return middle.has_value();
}

void Desk::with_progress(const std::function<void(const Progress&)>& registration) {
    const ui::Busy busy;
    const ui::ShownProgress shown{*progress_bar};
    progress_bar->window()->repaint();  // the category page's notice too
    registration([this](qsizetype done, qsizetype total) { progress_bar->set_progress(done, total); });
}

void Desk::write_at_once(const QString& change, const std::function<void()>& write) {
    db::Transaction tx{shared};
    // Those that another PC has registered since their load are refused as ever.
    std::vector<WorkList*> known;
    for (WorkList* list : std::initializer_list<WorkList*>{&majors, &middles, &materials, &units}) {
        if (list->is_as_known(shared)) known.push_back(list);
    }
    write();
    for (WorkList* list : known) list->note_change_here(shared, change);
    tx.commit();
}

}  // namespace materialsmaster
