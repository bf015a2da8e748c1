#include "ordering/screens/schedule_page.h"

#include "ordering/reports/schedule_chart.h"
#include "ordering/screens/job_header.h"
#include "ordering/store/job_orders.h"
#include "ordering/store/slips/orders.h"
#include "ordering/store/work_periods.h"
#include "platform/report/output.h"
#include "platform/system/clock.h"
#include "platform/ui/grid.h"
#include "platform/ui/messages.h"

namespace ordering {
namespace {

using namespace ui::keys;
using namespace ui::layout;

ui::GridColumns list_columns() {
    ui::GridColumns columns{{.field = "№", .title = "№", .width = 36},
                            {.field = "KOUSYUMEI", .title = "工種名", .width = 164},
                            {.field = "S_NAME", .title = "業者名", .width = 204},
                            {.field = "KIN_04", .title = "発注金額", .width = 110}};
    for (const StageColumns& stage : stage_columns()) {
        columns.insert(columns.end(),
                       {{.field = stage.name, .title = "工程名", .width = 130},
                        {.field = stage.start, .title = "開始日", .width = 74, .align = ui::Align::center},
                        {.field = stage.end, .title = "完了日", .width = 74, .align = ui::Align::center},
                        {.field = stage.amount, .title = "予定出来高", .width = 110}});
    }
    return columns;
}

}  // namespace

SchedulePage::SchedulePage(Desk& desk, JobHeader& header) : DeskPage{desk, "TabSheet5", "発注工程表"}, header_{header} {
    auto* list = new ui::Grid{"DBGrid10", desk_.budget_rows, list_columns(), ui::Grid::Kind::list};
    list->set_tab_stop(false);
    Column{
        Grow{list},
        Table{{Grow{ui::note("各工種に設定できる工程段階数は最大５までです。１年を越える工期には対応していません。")},
               new ui::CheckBox{"CheckBox6", "工程が無い行を印刷しない"}},
              {ui::note("印刷はＦ・１１印刷ボタンを押しＡ３縦・Ａ４横で印刷できます。"), prints_amounts_}},
    }
        .fill(this, 6);

    list->on_double_click += [this] { edit_work_period(); };
    on_show += [this] {
        check_period();
        if (desk_.has_job()) desk_.budget_rows.reload();
    };
}

std::vector<ui::PageKey> SchedulePage::keys() {
    return {
        {F3, {}, [this] { on_registration_wanted(); }},
        {F10, "工期設定", [this] { edit_work_period(); }},
        {F11, "印　刷", [this] { print(); }},
    };
}

QDate SchedulePage::completion() const {
    const QDate planned = planned_date(desk_.job, PlannedDate::completion);
    return planned.isValid() ? planned : sys::today();
}

std::optional<ChartPeriod> SchedulePage::check_period() {
    if (!desk_.has_job()) return std::nullopt;
    QDate& start = planned_date(desk_.job, PlannedDate::start);
    if (!start.isValid()) {
        const auto [first, last] = registered_work_period(desk_.shared, desk_.job.K_NO);
        if (!first.isValid() || !last.isValid()) return std::nullopt;
        start = first;
        QDate& end = planned_date(desk_.job, PlannedDate::completion);
        if (!end.isValid()) end = last;
        header_.show_job();
    }
    const auto period = chart_period(start, completion());
    if (!period) ui::inform("システムで対応できる最大工期は１年です。");
    return period;
}

void SchedulePage::edit_work_period() {
    if (desk_.budget_rows["T_CD_2"].integer() < 1) return;
    desk_.edit_work_period(db::Row{desk_.budget_rows.row()}, WorkPeriodDialog::Opener::job_list);
    desk_.budget_rows.reload();
}

void SchedulePage::print() {
    desk_.prepare_printing();
    const auto period = check_period();
    if (!period || !report::choose_printer()) return;

    const auto stored = common::jobs_numbered(desk_.shared, desk_.job.K_NO);
    ScheduleChart chart{.job = stored.empty() ? desk_.job : stored.front(),
                        .completion = completion(),
                        .period = *period,
                        .on_a3 = report::printer_choice().paper == QPageSize::A3};
    planned_date(chart.job, PlannedDate::start) = planned_date(desk_.job, PlannedDate::start);
    for (const db::Record row : desk_.budget_rows.records()) {
        chart.rows.push_back({row["KOUSYUMEI"].text(), row["S_NAME"].text(),
                              prints_amounts_->checked() ? row.display_text("KIN_04") : QString{},
                              stages_of(row.row())});
    }
    report::preview_or_print(schedule_chart(chart), desk_.wants_preview);
}

}  // namespace ordering
