#include "common/screens/pickers/category_pickers.h"

#include "common/store/materials.h"
#include "platform/system/settings.h"
#include "platform/ui/fonts.h"
#include "platform/ui/layout.h"

namespace common {
namespace {

using namespace ui::layout;

const ui::GridColumn work_type_columns[] = {
    {.field = "CD", .width = 40},
    {.field = "NAME01", .stretch = true},
};

ui::GridColumns category_columns(const QString& code) {
    return {{.field = code, .title = "CD", .width = 64}, {.field = "NAME01", .title = "名　　　　称", .stretch = true}};
}

const ui::GridColumn unit_columns[] = {{.field = "NAME", .title = "単位", .align = ui::Align::center, .stretch = true}};

WorkType work_type_of(const db::Row& row) {
    const int major = row["BL_KUBUN"].integer();
    const int middle = row["BM_KUBUN"].integer();
    return {work_type_code(major, middle), major, middle, row["NAME01"].text(), row["KU_KAMOKU"].integer()};
}

}  // namespace

WorkTypePicker::WorkTypePicker(db::Connection& shared, const PickerSettings& settings)
    : ListDialog{"Form_kou", "工種選択", {448, 497}, shared, work_type_columns},
      settings_{settings},
      all_{new ui::Button{"BitBtn3", "ALL"}} {
    Column{Row{stretch, cancel_button("BitBtn1"), all_, ok_button("BitBtn2")}, grid_}.fill(this, 4);
    setFont(ui::font(ui::mincho, 16));
    grid_->setFont(font());
    grid_->set_titles_visible(false);
    grid_->set_indicator_visible(false);
    grid_->set_multi_select(true);
    all_->on_click += [this] {
        list_.last();
        grid_->mark_all();
        take();
    };
}

bool WorkTypePicker::lists_alternate_table() const {
    const QString company = sys::setting("alternate_work_types_company");
    return !company.isEmpty() && settings_.company_name.contains(company);
}

std::optional<WorkType> WorkTypePicker::pick() {
    (lists_alternate_table() ? alternate_work_types() : middle_categories(CategoryOrder::by_code)).open(list_);
    go_to_code("CD", last_code_);
    grid_->set_focus();
    if (!run()) return std::nullopt;
    const WorkType chosen = work_type_of(list_.row());
    last_code_ = chosen.CD;
    return chosen;
}

std::vector<WorkType> WorkTypePicker::pick_several() {
    std::vector<WorkType> chosen;
    if (!pick() || list_.is_empty()) return chosen;
    for (const int record : grid_->chosen_records()) chosen.push_back(work_type_of(list_.record(record).row()));
    return chosen;
}

MajorCategoryPicker::MajorCategoryPicker(db::Connection& shared)
    : ListDialog{"Form_koumoku", "大項目名選択", {327, 444}, shared, category_columns("BL_KUBUN")} {
    Column{grid_, Row{stretch, ok_button("BitBtn1"), cancel_button("BitBtn2")}}.fill(this, 4);
}

std::optional<CodeWithName> MajorCategoryPicker::pick() {
    major_categories(CategoryOrder::by_code).open(list_);
    go_to_code("BL_KUBUN", last_code_);
    grid_->set_focus();
    if (!run()) return std::nullopt;
    last_code_ = list_["BL_KUBUN"].integer();
    return CodeWithName{last_code_, list_["NAME01"].text()};
}

MiddleCategoryPicker::MiddleCategoryPicker(db::Connection& shared, MajorCategoryPicker& majors)
    : ListDialog{"Form_M_name",        "中項目名選択", {330, 505}, shared, category_columns("BM_KUBUN"),
                 ui::Grid::Kind::cells},
      majors_{majors} {
    Column{grid_, Row{stretch, ok_button("BitBtn1"), cancel_button("BitBtn2")}}.fill(this, 4);
}

std::optional<WorkType> MiddleCategoryPicker::pick(int major) {
    majors_.start_at(major);
    (major > 0 ? middle_categories(CategoryOrder::by_code, major) : middle_categories_with_major()).open(list_);
    go_to_code("BM_KUBUN", last_code_);
    grid_->set_focus();
    if (!run()) return std::nullopt;
    const WorkType chosen = work_type_of(list_.row());
    last_code_ = chosen.BM_KUBUN;
    majors_.start_at(chosen.BL_KUBUN);
    return chosen;
}

UnitPicker::UnitPicker(db::Connection& shared)
    : ListDialog{"Form_tani_sel", "単位選択", {132, 490}, shared, unit_columns} {
    Column{grid_, ok_button("BitBtn1"), cancel_button("BitBtn2")}.spacing(2).fill(this, 2);
    grid_->set_indicator_visible(false);
}

std::optional<QString> UnitPicker::pick() {
    units().open(list_);
    go_to_code("CD", last_code_);
    grid_->set_focus();
    if (const auto corner = wanted_place()) {
        const QRect owner = owner_geometry();
        const int top = std::min(corner->y() < 1 ? owner.top() + 50 : corner->y(), owner.bottom() + 1 - height());
        place_at({corner->x(), top < 0 ? 10 : top});
    }
    const bool taken = run();
    last_code_ = list_["CD"].integer();
    return taken ? std::optional{list_["NAME"].text()} : std::nullopt;
}

}  // namespace common
