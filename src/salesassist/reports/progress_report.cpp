#include "salesassist/reports/progress_report.h"

#include <optional>
#include <utility>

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

/// Where each day's marks lie in a lead's row: found once, since every lead names 62 of them.
struct DayColumns {
    explicit DayColumns(const db::Columns& columns) {
        for (int day = 1; day <= board_days; ++day) {
            done.push_back(columns.find(done_column(day)));
            planned.push_back(columns.find(planned_column(day)));
        }
    }

    std::vector<int> done;
    std::vector<int> planned;
};

Band lead_rows(const Table& table, const db::Record& lead, const DayColumns& days, bool with_salesperson) {
    const db::Row& row = lead.row();
    // Names in UTF-16 are compared with the dataset's own without being converted.
    Cells upper{row[u"T_NAME01"].text(), lead[u"サイン"].text(), "", "", ""};
    Cells lower{Cell{with_salesperson ? row[u"TANTOU_NAME"].text() : QString{}}.aligned(Align::right)};
    upper.reserve(upper.size() + board_days);
    lower.reserve(lower.size() + 4 + board_days);
    for (const char16_t* field : {u"LAST_DATE", u"MEN_RITU_1", u"MEN_RITU_2", u"MEN_RITU_3"})
        lower.push_back(lead.display_text(field));
    for (int day = 0; day < board_days; ++day) {
        upper.push_back(row.at(days.done[day]).text());
        lower.push_back(row.at(days.planned[day]).text());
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

    std::optional<DayColumns> days;
    form.rows.reserve(board.count());
    for (const db::Record lead : board.records()) {
        if (!days) days.emplace(lead.row().columns());
        Band rows = lead_rows(table, lead, *days, heading.salesperson.isEmpty());
        rows.horizontal(0, rows.height, form.width(), Pen{.width = 1.6});
        form.rows.push_back(std::move(rows));
    }
    return lay_out(std::move(form));
}

}  // namespace salesassist
