#include "salesassist/reports/progress_report.h"

#include "platform/report/report.h"
#include "platform/system/clock.h"
#include "platform/text/date.h"
#include "salesassist/store/open_board.h"

namespace salesassist {
namespace {

using namespace report;

Table board_table(double width, const ProgressHeading& heading) {
    std::vector<Column> columns{{heading.salesperson.isEmpty() ? "お客様名／担当者" : "お客様名", 36},
                                {"最終履歴", 15, Align::centre},
                                {"ﾀｽｸC", 9, Align::right},
                                {"ﾀｽｸB", 9, Align::right},
                                {"ﾀｽｸA", 9, Align::right}};
    for (int day = 1; day <= board_days; ++day) {
        const QString weekday = text::format_date(heading.first_day.addDays(day - 1), "ddd");
        columns.push_back({QString{"%1\n"}.arg(day, 2, 10, QChar{'0'}) + weekday, 6.5, Align::centre});
    }
    return {width, columns, {.font = gothic(8), .row_height = mm(4.6)}};
}

Band lead_rows(const Table& table, const db::Record& lead, bool with_salesperson) {
    Cells upper{lead["T_NAME01"].text(), lead["サイン"].text(), "", "", ""};
    Cells lower{Cell{with_salesperson ? lead["TANTOU_NAME"].text() : QString{}}.aligned(Align::right)};
    for (const char* field : {"LAST_DATE", "MEN_RITU_1", "MEN_RITU_2", "MEN_RITU_3"})
        lower.push_back(lead.display_text(field));
    for (int day = 1; day <= board_days; ++day) {
        upper.push_back(lead[done_column(day)].text());
        lower.push_back(lead[planned_column(day)].text());
    }
    return table.rows({upper, lower});
}

}  // namespace

Document progress_report(const ProgressHeading& heading, const db::Dataset& board) {
    Form form{
        .name = "営業進捗状況", .paper = a4_landscape, .margins_mm = {.top = 12, .bottom = 10, .left = 8, .right = 8}};
    const Table table = board_table(form.width(), heading);

    Band head{mm(9), gothic(10)};
    head.text({0, 0}, form.name + ' ' + heading.year + "年" + heading.month + "月度", {.font = bold(gothic(16))});
    if (!heading.salesperson.isEmpty()) head.text(mm(110, 2), "担当者；" + heading.salesperson);
    head.text({form.width(), mm(2)}, "発行日付；" + text::format_date(sys::today()), {.align = Align::right});
    head.append(table.heading());
    form.header = head;

    for (const db::Record lead : board.records()) {
        Band rows = lead_rows(table, lead, heading.salesperson.isEmpty());
        rows.horizontal(0, rows.height, form.width(), Pen{.width = 1.6});
        form.rows.push_back(std::move(rows));
    }
    return lay_out(form);
}

}  // namespace salesassist
