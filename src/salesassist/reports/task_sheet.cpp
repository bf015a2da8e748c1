#include "salesassist/reports/task_sheet.h"

#include "platform/report/report.h"
#include "platform/system/clock.h"
#include "platform/text/date.h"

namespace salesassist {

using namespace report;

Document task_sheet(const QString& customer, const QString& salesperson, int step_class,
                    const std::vector<Step>& steps) {
    Form form{.name = "営業タスク", .margins_mm = {.top = 7.95, .bottom = 8, .left = 12, .right = 15}};
    const double width = form.width();
    const Table table{width,
                      {{QString{"【営業ステップ%1】"}.arg(step_class + 1), 4},
                       {"確認項目", 4},
                       {"予定日", 1, Align::centre},
                       {"実施日", 1, Align::centre}},
                      {.font = mincho(10), .row_height = mm(10)}};

    form.title = heading(width, form.name, {}, text::format_date(sys::today()));
    Band names{mm(10), mincho(12), TableStyle{}.pen};
    names.cell({0, 0, width, mm(10)}, {});
    names.text({mm(2), mm(3), width * 0.6}, customer.isEmpty() ? customer : customer + " 様", {.shrink = true});
    names.text({width * 0.65, mm(3), width * 0.35 - mm(2)}, "担当;" + salesperson, {.align = Align::right});
    form.title.append(names);
    form.title.append(table.heading());

    for (const Step& step : steps) {
        form.rows.push_back(
            table.row({Cell{step.task}.wrapped(), Cell{step.points}.wrapped(),
                       text::format_date(step.planned, "yy/mm/dd"), text::format_date(step.done, "yy/mm/dd")}));
    }
    return lay_out(form);
}

}  // namespace salesassist
