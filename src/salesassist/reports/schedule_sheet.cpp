#include "platform/text/number.h"
#include "salesassist/reports/plan_paper.h"
#include "salesassist/reports/plan_sheets.h"
#include "salesassist/rules/funding/fields.h"
#include "salesassist/rules/funding/schedule.h"

// All positions are in millimetres.
namespace salesassist {
namespace {

using namespace report;
using namespace paper;
using namespace funding;

constexpr double box_height = 5.8;
const TextStyle in_green{.color = dark_green};

struct StepRow {
    double box, text;
    double mark = 0;  ///< Of the days until the next step.
};

constexpr StepRow step_rows[milestone_count] = {
    {18.5, 19.3},          {25.7, 26.5},          {32.8, 33.6},          {39.7, 40.5},          {47.1, 47.6},
    {54.2, 54.8},          {61.4, 62.2},          {68.5, 69.3, 75.7},    {81.8, 82.8, 89.2},    {95.8, 96.3, 104.0},
    {111.7, 112.4, 118.8}, {127.0, 127.8, 134.7}, {142.3, 142.9, 149.2}, {156.9, 157.4, 163.8}, {171.2, 171.7}};

struct PaymentRow {
    int step;
    double text, note;
    double yen = text;
};

constexpr PaymentRow payment_rows[payment_count] = {{1, 19.3, 26.5},       {3, 33.6, 40.0},    {6, 54.8, 61.1},
                                                    {8, 69.3, 75.7, 69.8}, {9, 82.5, 89.2},    {10, 96.3, 102.7},
                                                    {11, 112.4, 118.8},    {12, 127.8, 134.1}, {13, 142.9, 149.2},
                                                    {14, 157.4, 163.8},    {15, 171.7, 178.1}};

struct AmountColumn {
    const char* title;
    const char* suffix;
    double title_left, box, text, yen;
};

constexpr AmountColumn amount_columns[] = {{"お支払金額", "", 165.1, 163.0, 163.8, 190.5},
                                           {"自己資金", "_2", 204.5, 200.8, 201.9, 228.6},
                                           {"借入資金", "_3", 242.9, 239.2, 240.0, 266.7}};

/// Months and days below 10 get a blank, so that the dates line up.
QString aligned_date(const text::DateEdits& date) {
    const auto padded = [](const QString& part) { return text::int_or(part) < 10 ? ' ' + part : part; };
    return typed_date({date.year, padded(date.month), padded(date.day)});
}

void draw_step(Band& sheet, const Plan& plan, int step) {
    const StepRow& row = step_rows[step - 1];
    sheet.box(mm(1.3, row.box, 52.9, box_height));
    sheet.text(mm(2.1, row.text, 51.3), plan.text(numbered("koutei_", step)), {.align = Align::centre, .shrink = true});
    sheet.text(mm(55, row.text), aligned_date(plan.date(step)));
    if (row.mark == 0) return;
    const QString days = interval_after(step);
    sheet.text(mm(16.9, row.mark), plan.integer(days) > 0 ? "▽ " + plan.text(days) + " 日間" : "▽", in_green);
}

void draw_payment(Band& sheet, const Plan& plan, int payment) {
    const PaymentRow& row = payment_rows[payment - 1];
    const double box_top = step_rows[row.step - 1].box;
    const bool is_for_land = payment == 1;

    sheet.box(mm(is_for_land ? 90.2 : 90, box_top, 63.5, box_height));
    sheet.text(mm(91, row.text, 62), plan.text(numbered("koutei_", row.step, "_2")), {.shrink = true});
    if (is_for_land) {
        sheet.text(mm(123, row.note), aligned_date(plan.date(milestone::land_payment)));
    } else {
        sheet.text(mm(93.1, row.note, 181), plan.text(numbered("koutei_", row.step, "_3")),
                   {.font = mincho(10), .shrink = true});
    }
    if (const QString share = share_of(payment); !share.isEmpty() && plan.integer(share) > 0)
        sheet.text(mm(154, row.text, 7.9), plan.text(share) + '%', {.align = Align::right, .color = dark_green});

    for (const AmountColumn& column : amount_columns) {
        sheet.box(mm(column.box, box_top, 26.5, box_height));
        sheet.text(mm(column.text, row.text, 24.6), plan.text(numbered("kin_siharai", payment, column.suffix)),
                   {.align = Align::right});
        sheet.text(mm(column.yen, row.yen), "円", in_green);
    }
}

}  // namespace

Document schedule_sheet(const Plan& plan, const QString& name_line) {
    Form form = plan_form("工程と資金", "資金計画　工程と資金", name_line);
    Band& sheet = form.title;
    for (const AmountColumn& column : amount_columns) sheet.text(mm(column.title_left, 13), column.title, in_green);
    for (int step = 1; step <= milestone_count; ++step) draw_step(sheet, plan, step);
    for (int payment = 1; payment <= payment_count; ++payment) draw_payment(sheet, plan, payment);
    sheet.text(mm(3.2, 182.3), schedule_caveat, {.font = mincho(10), .color = dark_green});
    return lay_out(form);
}

}  // namespace salesassist
