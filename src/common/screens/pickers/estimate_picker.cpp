#include "common/screens/pickers/estimate_picker.h"

#include "common/screens/focus_rules.h"
#include "platform/ui/errors.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"

namespace common {
namespace {

using namespace ui::layout;

const QString any_valid = "有効";

const ui::GridColumn columns[] = {
    {.field = "M_NO", .title = "見積番号", .width = 84},
    {.field = "NAME01", .title = "請負先名", .width = 199},
    {.field = "NAME02", .title = "工事名称", .width = 264},
    {.field = "NAME07", .title = "営業担当", .width = 99},
    {.field = "NAME08", .title = "見積担当", .width = 98},
    {.field = "E_DATE03", .title = "見積日付", .width = 83, .format = "yy/mm/dd", .align = ui::Align::center},
    {.field = "KIN_04", .title = "税込見積金額", .width = 122, .format = "#,###"},
};

}  // namespace

EstimatePicker::EstimatePicker(db::Connection& shared)
    : ListDialog{"Form_mitu_kensaku", "見積検索", {1004, 600}, shared, columns},
      status_{new ui::ComboBox{"ComboBox1",
                               {.width = 100,
                                .items = QStringList{any_valid} + estimate_status_names(),
                                .text = any_valid,
                                .tab_stop = false}}} {
    auto* ok = ok_button("BitBtn1");
    ok->set_tab_stop(false);
    Column{
        Table{
            {"請負先名", Grow{customer_, 2}, "見積担当", Grow{estimator_}, none, Row{status_, stretch}},
            {"工事名称", job_, "営業担当", sales_staff_, "見積番号", Row{lowest_, "～", highest_}},
        },
        Row{ui::note("一覧表のタイトルをマウスでクリックするとタイトルの項目でソートできます。"), stretch,
            new ui::ToolButton{"SpeedButton7", "リセット &R", [this] { reset(); }},
            new ui::ToolButton{"SpeedButton1", "検索絞込", [this] { search(); }}, ok},
        Grow{grid_},
    }
        .fill(this);
    focus().set_order({customer_, job_, estimator_, sales_staff_});
    arrows_move_focus = true;
    ignore_enter_in_list();
    install_focus_rules(*this, FocusRules::tint_only());

    for (ui::Edit* field : fields()) {
        field->on_exit += [this] {
            if (isVisible()) search();
        };
    }
    grid_->on_title_click += [this](const ui::GridColumn& column) {
        sorted_descending_ = !sorted_descending_;
        if (!list_.is_open()) return;
        estimate_query(wanted(), db::SortOrder{column.field, sorted_descending_}).open(list_);
    };
}

std::optional<int> EstimatePicker::pick() {
    customer_->set_focus();
    ui::guarded([this] { search(); });
    const auto number = run() ? std::optional{list_["M_NO"].integer()} : std::nullopt;
    list_.close();
    return number;
}

EstimateSearch EstimatePicker::wanted() const {
    return {.customer = customer_->text(),
            .job = job_->text(),
            .sales_staff = sales_staff_->text(),
            .estimator = estimator_->text(),
            .lowest_number = typed_bound(lowest_, "見積番号"),
            .highest_number = typed_bound(highest_, "見積番号"),
            .status = estimate_status_named(status_->text()),
            .only_valid = status_->text() == any_valid};
}

void EstimatePicker::search() {
    estimate_query(wanted()).open(list_);
}

void EstimatePicker::reset() {
    for (ui::Edit* field : fields()) field->clear();
    status_->set_text(any_valid);
    search();
}

}  // namespace common
