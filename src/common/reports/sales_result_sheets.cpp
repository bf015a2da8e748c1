#include "common/reports/sales_result_sheets.h"

#include <span>

#include "platform/report/report.h"

namespace common {
namespace {

using namespace report;

struct SheetColumn {
    const char* field;
    const char* title;
    double width;
    Align align = Align::right;
};

const SheetColumn staff_columns[] = {
    {"NAME", "担当者名", 161, Align::left},
    {"MENDAN_KEN", "月　度\n面談数", 69},
    {"MENDAN_KAZU", "月　　度\n面談回数", 69},
    {"SINKI_KAZU", "月　度\n名簿数", 69},
    {"RUIKEI_KAZU", "累　計\n名簿数", 69},
    {"A_KAZU", "ﾗﾝｸ A\n名簿数", 69},
    {"B_KAZU", "ﾗﾝｸ B\n名簿数", 69},
    {"C_KAZU", "ﾗﾝｸ C\n名簿数", 69},
    {"KEIYAKU_KAZU", "月　度\n契約数", 69},
    {"T_KEIYAKU_KAZU", "累　計\n契約数", 69},
    {"KEIYAKU_KIN", "月　　度\n契約金額", 120},
    {"T_KEIYAKU_KIN", "累　　計\n契約金額", 120},
};

const SheetColumn analysis_columns[] = {
    {"NAME", "営業区分", 215, Align::left}, {"NAME2", "面談区分", 217, Align::left},
    {"KIKAN", "営業期間\n平均月数", 68},    {"KENSUU", "契約件数", 68},
    {"KINGAKU", "契約金額", 120},
};

Document sheet(const QString& title, Paper paper, std::span<const SheetColumn> columns, const db::Dataset& list,
               const SalesPeriod& period) {
    Form form{.name = title, .paper = paper, .margins_mm = {.top = 10, .bottom = 10, .left = 20, .right = 18}};
    std::vector<Column> ruling;
    for (const SheetColumn& column : columns) ruling.push_back({column.title, column.width, column.align});

    Band head{mm(10)};
    head.text({0, 6}, title, {.font = mincho(14)});
    head.text({form.width(), 11}, period.text(), {.font = mincho(10), .align = Align::right});
    head.append(Table{form.width(), ruling, {.font = mincho(10)}}.heading());
    form.header = head;

    const Table table{form.width(), ruling, {.font = mincho(12), .row_height = mm(7)}};
    for (const db::Record record : list.records()) {
        Cells cells;
        for (const SheetColumn& column : columns) cells.push_back(record.display_text(column.field));
        form.rows.push_back(table.row(cells));
    }
    return lay_out(form);
}

}  // namespace

Document staff_results_sheet(const db::Dataset& results, const SalesPeriod& period) {
    return sheet("担当者別営業実績表", a4_landscape, staff_columns, results, period);
}

Document sales_analysis_sheet(const db::Dataset& analysis, const SalesPeriod& period) {
    return sheet("営業実績分析表", a4_portrait, analysis_columns, analysis, period);
}

}  // namespace common
