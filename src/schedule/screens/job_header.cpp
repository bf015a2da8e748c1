#include "schedule/screens/job_header.h"

#include "common/screens/pickers/staff_picker.h"
#include "platform/system/clock.h"
#include "platform/ui/layout.h"

namespace schedule {
namespace {

common::DateField* header_date(const QString& number) {
    auto* date = new common::DateField{
        number,
        {.end_key = common::EndKey::enters_today,
         .hint = "ダブルクリックでカレンダーからセットできます。Endキーを押すと本日日付が入力されます。",
         .day_caption = ""}};
    for (ui::Edit* edit : date->edits()) edit->set_align(ui::Align::center);
    return date;
}

}  // namespace

JobHeader::JobHeader(common::Pickers& pickers)
    : Panel{"Panel1"},
      pickers_{pickers},
      created_{header_date("08")},
      issued_{header_date("09")},
      anchor_dates_{header_date("01"), header_date("03"), header_date("02")} {
    using namespace ui::layout;
    const auto [start, framing, completion] = anchor_dates_;
    Column{
        Row{"工事番号", number, Grow{name}, anchor_},
        Row{"作 成 日", created_, "発 行 日", issued_, stretch},
        Row{"着工予定", start, "建方開始", framing, "完成予定", completion, Space{12}, "営業", Grow{sales_staff_},
            "工務", Grow{works_staff_}},
    }
        .spacing(3)
        .fill(this, 0);

    anchor_->set_hint("工期の設定基準日を設定します。");
    for (ui::Edit* staff : {sales_staff_, works_staff_}) {
        staff->set_tab_stop(true);
        staff->on_double_click += [this, staff] { pick_staff(staff); };
    }
}

void JobHeader::start() {
    // The day of creation is seldom changed, and comes after all other dates.
    std::vector<QWidget*> order;
    for (const common::DateField* date : {issued_, anchor_dates_[0], anchor_dates_[1], anchor_dates_[2]}) {
        order.insert(order.end(), {date->year, date->month, date->day});
    }
    order.push_back(created_->day);
    host()->focus().set_order(order);

    created_->set_date(sys::today());
    issued_->set_date(sys::today());
    number->set_focus();
}

void JobHeader::show_dates(QDate start, QDate framing, QDate completion) {
    date_of(Anchor::start).set_date(start);
    date_of(Anchor::framing).set_date(framing);
    date_of(Anchor::completion).set_date(completion);
}

ChartHeading JobHeader::chart_heading() const {
    return {created_->texts(), issued_->texts(), sales_staff_->text(), works_staff_->text()};
}

void JobHeader::pick_staff(ui::Edit* edit) {
    pickers_.staff().place_at({edit->mapToGlobal(QPoint{}).x(), 50});
    if (const auto staff = pickers_.staff().pick()) edit->set_text(staff->NAME);
}

}  // namespace schedule
