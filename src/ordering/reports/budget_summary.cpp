#include "ordering/reports/budget_summary.h"

#include "ordering/store/job_orders.h"
#include "platform/db/field_text.h"
#include "platform/report/report.h"
#include "platform/system/clock.h"
#include "platform/text/date.h"
#include "platform/text/number.h"

namespace ordering {
namespace {

using namespace report;

const Font body = mincho(9);
const Font small = mincho(8);
const Font large = mincho(14);
const Pen rule{.width = 0.5 * pixels_per_inch / 72};
constexpr VAlign bottom = VAlign::bottom;
constexpr QColor grey{216, 216, 216};

/// Where the two papers differ. Lengths are millimetres.
struct Variant {
    Rect title;
    Rect warning;
    Rect issued;
    double notes_down;
    std::array<double, 3> amount_rows;
    const char* code_beside_trader;
    QColor code_ground;
};

const Variant on_a4{mm(0, 5.8, 243, 6), mm(104, 0.6, 40, 5), mm(210, 0, 60, 5), 0, {12.0, 20.3, 28.6}, "T_CD_2", grey};
const Variant on_a3{mm(3, 5.7, 243, 6), mm(110, 0.2, 40, 5), mm(212, 7.7, 58, 5), 1.1, {13.0, 21.4, 29.7},
                    "KOUSYU",           {204, 204, 204}};

struct ListColumn {
    double x, width;
    const char* title;
    const char* field;
    Align align;
    const char* format = "";
};

const ListColumn list_columns[] = {
    {0, 10, "CD", "KOUSYU", Align::centre},
    {10, 50, "工種名", "KOUSYUMEI", Align::left},
    {60, 50, "業者名", "S_NAME", Align::left},
    {110, 25, "設計予算", "KIN_05", Align::right, "#,###"},
    {135, 25, "実行予算", "KIN_03", Align::right, "#,###"},
    {160, 25, "発注金額", "KIN_04", Align::right, "#,###"},
    {185, 25, "差　　額", "KIN_06", Align::right, "#,###"},
    {210, 15, "開始日", "S_DATE_0", Align::centre, "yy/mm/dd"},
    {225, 15, "完了日", "E_DATE_0", Align::centre, "yy/mm/dd"},
    {240, 15, "発注日", "H_DATE", Align::centre, "mm/dd"},
    {255, 15, "発注№", "HT_NO", Align::right, "#"},
};

void add_staff_and_dates(Band& band, const common::Job& job, double down) {
    const std::pair<const char*, QString> staff[] = {
        {"営業担当；", job.TANTOU_NAME01}, {"工事担当；", job.TANTOU_NAME03}, {"積算担当；", job.TANTOU_NAME02}};
    const std::pair<const char*, QDate> dates[] = {{"契約日付；", job.X_date01},
                                                   {"開始予定；", planned_date(job, PlannedDate::start)},
                                                   {"完了予定；", planned_date(job, PlannedDate::completion)}};
    const TextStyle style{.font = small, .valign = bottom};
    for (int line = 0; line < 3; ++line) {
        const double y = down + line * 5;
        band.text(mm(0, 20.6 + y, 17, 4.5), staff[line].first, style);
        // A long name shrinks before the amounts at 55 mm.
        band.text(mm(13.2, 20.6 + y, 41, 4.5), staff[line].second, {.font = small, .valign = bottom, .shrink = true});
        band.text(mm(231.2, 14.6 + y, 16, 4.5), dates[line].first, style);
        band.text(mm(247.9, 14.6 + y, 21, 4.5), text::format_date(dates[line].second, "yyyy/m/d"), style);
    }
}

void add_amounts(Band& band, const BudgetTotals& totals, const std::array<double, 3>& rows) {
    using Three = std::array<QString, 3>;
    const TextStyle figure{.align = Align::right, .valign = bottom};
    const TextStyle formula{.font = small, .color = Qt::red, .shrink = true};
    const auto labels = [&](double x, const Three& texts) {
        for (int row = 0; row < 3; ++row) {
            band.cell(mm(x, rows[row], 15, 8), texts[row], {.align = Align::centre, .valign = bottom, .shrink = true});
        }
    };
    const auto figures = [&](double x, const Three& texts, const Three& formulas) {
        for (int row = 0; row < 3; ++row) {
            band.cell(mm(x, rows[row], 25, 8), texts[row], figure);
            band.text(mm(x + 0.5, rows[row] + 0.3, 21, 4), formulas[row], formula);
        }
    };
    const auto budget = [&](int column) {
        return Three{totals.budgets[column], totals.profits[column], totals.rates[column]};
    };
    const double change = text::text_to_double(totals.additions) - text::text_to_double(totals.reductions);

    labels(55, {"請負金額", "変更金額", "合計金額"});
    figures(70, {totals.contract, text::format_number(change, amount_format), totals.total}, {"A", "B", "C=A-B"});
    labels(95, {"実行予算", "粗 利 益", "利 益 率"});
    figures(110, budget(0), {"D", "E=C-D", "K=E/A*100"});
    figures(135, budget(1), {"F", "G=C-F", "L=G/C*100"});
    figures(160, budget(2), {"H", "I=C-D+J", "M=I/C*100"});
    band.cell(mm(185, rows[2], 25, 8), totals.difference, figure);
    band.text(mm(185.5, rows[2] - 6, 25, 6), "J=D-F ,H=0 F<>0", {.font = small, .valign = bottom, .color = Qt::red});
    band.text(mm(185.5, rows[2] + 0.3, 25, 4), "J=D-H ,H>0", formula);
}

Band title_block(const common::Job& job, const BudgetTotals& totals, const Variant& variant) {
    Band band{mm(40), body, rule};
    band.text(variant.title, "【工事番号 " + job.K_NO + ":" + job.K_NAME1 + " 予算集計表】",
              {.font = large, .valign = bottom, .shrink = true});
    band.text(variant.warning, "㊙持ち出し禁止", {.font = large, .valign = bottom, .color = Qt::red});
    band.text(variant.issued, "発行日：" + text::format_date(sys::today()), {.align = Align::right, .valign = bottom});
    add_staff_and_dates(band, job, variant.notes_down);
    add_amounts(band, totals, variant.amount_rows);
    return band;
}

Band column_titles() {
    Band band{mm(5), body, rule};
    for (const ListColumn& column : list_columns) {
        band.cell(mm(column.x, 0, column.width, 5), column.title, {.align = Align::centre, .valign = bottom});
    }
    return band;
}

Band budget_row(const db::Record& row, const Variant& variant) {
    const bool is_grey = row["HT_NO"].integer() >= 0;
    Band band{mm(10), body, rule};
    for (const ListColumn& column : list_columns) {
        const db::Value value = row[column.field];
        const bool is_saving = QLatin1String{column.field} == QLatin1String{"KIN_06"} && value.number() > 0;
        band.cell(mm(column.x, 0, column.width, 10), db::format_value(value, column.format),
                  {.align = column.align,
                   .valign = bottom,
                   .color = is_saving ? Qt::red : Qt::black,
                   .fill = is_grey ? grey : Qt::transparent,
                   .shrink = true});
    }
    band.text(mm(60.8, 0.7, 31, 4), row.display_text(variant.code_beside_trader),
              {.valign = bottom, .fill = is_grey ? variant.code_ground : Qt::transparent});
    return band;
}

Band page_foot(PageNumber page) {
    Band band{mm(5), body};
    band.text(mm(0, 0, 270, 5), QString{"P-%1/%2"}.arg(page.number).arg(page.total),
              {.align = Align::centre, .valign = bottom});
    return band;
}

}  // namespace

Document budget_summary(const common::Job& job, const BudgetTotals& totals, const db::Dataset& rows, Paper paper) {
    const Variant& variant = paper == a4_landscape ? on_a4 : on_a3;
    Form form{.name = "実行予算集計表",
              .paper = paper,
              .margins_mm = {.top = 10, .bottom = 10, .left = 17, .right = 10},
              .title = title_block(job, totals, variant),
              .header = column_titles(),
              .footer = page_foot};
    for (const db::Record row : rows.records()) form.rows.push_back(budget_row(row, variant));
    return lay_out(form);
}

}  // namespace ordering
