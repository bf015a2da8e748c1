#include "ordering/screens/job_header.h"

#include "ordering/screens/planned_date.h"
#include "ordering/store/job_orders.h"
#include "platform/system/clock.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace ordering {
namespace {

using namespace ui::layout;

common::DateField* job_date(const QString& number, const QString& hint = {}) {
    return new common::DateField{number,
                                 {.limits = common::DateLimits::none,
                                  .end_key = common::EndKey::moves_caret,
                                  .calendar = false,
                                  .read_only = true,
                                  .hint = hint}};
}

}  // namespace

JobHeader::JobHeader(Desk& desk)
    : Panel{"Panel7"},
      desk_{desk},
      contract_date_{job_date("_11")},
      start_date_{job_date("_12", "ダブルクリックで工事着工予定日を登録できます。")},
      completion_date_{job_date("_13", "ダブルクリックで工事完成予定日を登録できます。")} {
    lay_out();
    connect_number();
    connect_switches();

    name_->on_double_click += [this] { on_name_double_click(); };
    budget_date_->on_change += [this] { desk_.budget_date = budget_date_->texts(); };
    pick_planned_date(*start_date_, desk_, PlannedDate::start);
    pick_planned_date(*completion_date_, desk_, PlannedDate::completion);
    desk_.on_start += [this] {
        match_names_->set_checked(false);
        budget_date_->set_date(sys::today());
    };
}

void JobHeader::focus_number() {
    number_->set_focus();
    number_->selectAll();
}

void JobHeader::ask_for_job() {
    ui::inform("工事を呼び出してください。");
    focus_number();
}

void JobHeader::lay_out() {
    auto* number_label = new ui::Label{"Label6", "工事番号"};
    auto* date_label = new ui::Label{"Label1", "予算編成日"};
    number_label->on_click += [this] { on_second_database_wanted(); };
    date_label->on_click += [this] { on_shared_database_wanted(); };
    QLabel* advice = ui::note("↑　入力中のデーターを初期化するには、工事番号の箇所でDELETEボタンを押します。");
    advice->setObjectName("Label31");

    const Space gap{6};
    Column{
        Table{
            {number_label, number_, "工事名称", Grow{name_}, gap, date_label, budget_date_, gap, "着工予定日",
             start_date_},
            {none, Span{3, advice}, gap, "契約日", contract_date_, gap, "完成予定日", completion_date_},
        },
        Row{stretch, match_names_, merge_lines_, all_work_types_, hide_personal_, preview_}.spacing(16),
    }
        .spacing(4)
        .fill(this, 0);
}

void JobHeader::connect_number() {
    // A loaded job's number cannot be overtyped.
    name_->on_change += [this] { number_->setReadOnly(!name_->is_empty()); };
    number_->on_double_click += [this] { on_number_double_click(); };
    number_->on_return += [this] {
        if (number_->is_empty()) return desk_.keys.press(ui::keys::F5);
        if (name_->is_empty()) on_number_entered();
    };
    number_->on_key += [this](const ui::Key& key) {
        if (key.is(Qt::Key_Delete) && ui::confirm("初期化しますか？")) on_reset_wanted();
    };
}

void JobHeader::connect_switches() {
    const std::pair<ui::CheckBox*, bool*> switches[] = {
        {preview_, &desk_.wants_preview},
        {hide_personal_, &desk_.hides_personal_data},
        {all_work_types_, &desk_.lists_all_work_types},
        {match_names_, &desk_.import_matches_names},
        {merge_lines_, &desk_.import_merges_lines},
    };
    for (const auto& pair : switches) {
        pair.first->set_tab_stop(false);
        pair.first->on_change += [pair] { *pair.second = pair.first->checked(); };
    }
    all_work_types_->on_change += [this] { on_work_type_filter(); };
}

void JobHeader::show_job() {
    number_->set_text(desk_.job.K_NO);
    name_->set_text(desk_.job.K_NAME1);
    contract_date_->set_date(desk_.job.X_date01);
    start_date_->set_date(planned_date(desk_.job, PlannedDate::start));
    completion_date_->set_date(planned_date(desk_.job, PlannedDate::completion));
}

}  // namespace ordering
