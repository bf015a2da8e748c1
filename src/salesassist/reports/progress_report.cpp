#include "salesassist/reports/progress_report.h"

#include <optional>
#include <utility>

#include "platform/db/field_text.h"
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

/// Where the columns that every lead shows lie in its row, and the formats of the figures: found once, since a board
/// holds many leads and each names some seventy of them. Of its fields only the sign is calculated.
struct BoardColumns {
    BoardColumns(const db::Dataset& board, const db::Columns& columns)
        : name{columns.find(u"T_NAME01")}, salesperson{columns.find(u"TANTOU_NAME")} {
        for (const char16_t* field : {u"LAST_DATE", u"MEN_RITU_1", u"MEN_RITU_2", u"MEN_RITU_3"})
            figures.push_back({columns.find(field), board.display_format(field)});
        for (int day = 1; day <= board_days; ++day) {
            done.push_back(columns.find(done_column(day)));
            planned.push_back(columns.find(planned_column(day)));
        }
    }

    struct Figure {
        int column;
        QString format;
    };

    int name;
    int salesperson;
    std::vector<Figure> figures;
    std::vector<int> done;
    std::vector<int> planned;
};

Band lead_rows(const Table& table, const db::Record& lead, const BoardColumns& board, bool with_salesperson) {
    const db::Row& row = lead.row();
    // The two rows are filled where the table reads them: a list of them made from two others would copy each cell.
    std::vector<Cells> rows(2);
    Cells& upper = rows[0];
    Cells& lower = rows[1];
    upper = {row.at(board.name).text(), lead[u"サイン"].text(), "", "", ""};
    lower = {Cell{with_salesperson ? row.at(board.salesperson).text() : QString{}}.aligned(Align::right)};
    upper.reserve(upper.size() + board_days);
    lower.reserve(lower.size() + board.figures.size() + board_days);
    for (const auto& [column, format] : board.figures) lower.push_back(db::format_value(row.at(column), format));
    for (int day = 0; day < board_days; ++day) {
        upper.push_back(row.at(board.done[day]).text());
        lower.push_back(row.at(board.planned[day]).text());
    }
    return table.rows(rows);
}

}  // namespace

Document progress_report(const ProgressHeading& heading, const db::Dataset& board) {
    Form form{
        .name = "営業進捗状況", .paper = a4_landscape, .margins_mm = {.top = 12, .bottom = 10, .left = 8, .right = 8}};
    const Table table = board_table(form.width(), heading);

    Band head{mm(9), gothic(10)};
    head.text({0, 0}, form.name + ' ' + heading.year + "年" + heading.month + "月度", {.font = bold(gothic(16))});
    const QString issued = "発行日付；" + text::format_date(sys::today());
    if (!heading.salesperson.isEmpty()) {
        // A long name shrinks before the date.
        const double room = form.width() - text_width(issued, head.font) - mm(2) - mm(110);
        head.text({mm(110), mm(2), room}, "担当者；" + heading.salesperson, {.shrink = true});
    }
    head.text({form.width(), mm(2)}, issued, {.align = Align::right});
    head.append(table.heading());
    form.header = head;

    // Each lead's rows go onto their page as they are set, so that the leads' rows are never all held at once.
    const double width = form.width();
    std::optional<BoardColumns> columns;
    const auto records = board.records();
    auto next = records.begin();
    return lay_out(std::move(form), [&]() -> std::optional<Band> {
        if (next == records.end()) return std::nullopt;
        const db::Record lead = *next;
        ++next;
        if (!columns) columns.emplace(board, lead.row().columns());
        Band rows = lead_rows(table, lead, *columns, heading.salesperson.isEmpty());
        rows.horizontal(0, rows.height, width, Pen{.width = 1.6});
        return rows;
    });
}

}  // namespace salesassist
