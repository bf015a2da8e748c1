#include "salesassist/rules/funding/costs.h"

#include "salesassist/rules/funding/annuity.h"
#include "salesassist/rules/funding/fields.h"
#include "salesassist/rules/funding/loans.h"

namespace salesassist::funding {
namespace {

/// The lines of 借入に係る概算諸費用 that belong to one loan.
struct LoanCostLines {
    int application;
    int guarantee;
    int stamp;
    int mortgage;
};

constexpr LoanCostLines loan_cost_lines[loan_count] = {{1, 2, 6, 7}, {8, 9, 10, 11}, {12, 13, 14, 15}};

double sum_of(const Plan& plan, const QString& stem, int first, int last) {
    double sum = 0;
    for (int line = first; line <= last; ++line) sum += plan.number(numbered(stem, line));
    return sum;
}

void calculate_registration(Plan& plan, int line, double price) {
    const double tax =
        price * plan.number(numbered("kin_ritu", line)) * plan.number(numbered("kin2_ritu", line)) / 10'000;
    const double cost = raise_to(100, tax + plan.number(numbered("kin_tesuu", line)));
    plan.set_number(numbered("kin_hiyou_", line), price > 0 ? cost : 0);
}

void calculate_reserve(Plan& plan) {
    const double millions = plan.number("E_KIN_SOUKEI_2") * plan.number("yobi_ritu04") / 100'000'000;
    plan.set_number("kin_hiyou_17", text::round_value(millions, text::Rounding::half, -1000) * 1'000'000);
}

/// A loan's rate is taken when it lies above that of the row before it.
double bridge_rate_from_loans(const Plan& plan) {
    double chosen = 0;
    for (int row = 1; row <= loan_count; ++row) {
        const double rate = plan.number(numbered("kin3_ritu_", row));
        const bool is_higher = row == 1 || rate > plan.number(numbered("kin3_ritu_", row - 1));
        if (is_higher && plan.number(numbered("kin_kariire", row)) > 0) chosen = rate;
    }
    return chosen;
}

void calculate_bridge_loan(Plan& plan) {
    const QString pattern = "#,###,##0.000";
    plan.reformat("E_KINRI_TUNAGI", pattern);
    // A rate that is no number stays as typed, for the registration to refuse; the cost takes none meanwhile.
    const bool is_number = plan.is_empty("E_KINRI_TUNAGI") || text::read_amount(plan.text("E_KINRI_TUNAGI"));
    double rate = plan.number("E_KINRI_TUNAGI");
    if (rate == 0 && is_number) {
        rate = bridge_rate_from_loans(plan);
        plan.set_number("E_KINRI_TUNAGI", rate, pattern);
    }
    const double hundreds =
        plan.number("kin_kariire04") * plan.number("kin_ritu05") * rate * plan.number("kin_kouki01") / 36'500;
    plan.set_number("kin_hiyou_14", raise_to_whole(hundreds) * 100);
}

void calculate_loan_costs(Plan& plan, int row) {
    const double loan = plan.number(numbered("kin_kariire", row));
    const auto fee = [&](int line) { return plan.number(numbered("kin_hiyou_01_", line, "k")); };
    const auto charge = [&](int line, double cost) {
        plan.set_number(numbered("kin_hiyou_01_", line), loan > 0 ? cost : 0);
    };

    const LoanCostLines& lines = loan_cost_lines[row - 1];
    charge(lines.application, row == 1 ? cut_to_whole(fee(lines.application)) : fee(lines.application));
    charge(lines.guarantee, fee(lines.guarantee) * loan / 100);
    charge(lines.stamp, loan_stamp_duty(loan));
    charge(lines.mortgage, loan * man / 1000 + fee(lines.mortgage));

    constexpr int life_insurance = 3;
    const double for_two_lives = plan.is_ticked("CheckBox1") ? 1.5 : 1;
    if (row == 1) charge(life_insurance, fee(life_insurance) * loan / 1000 * for_two_lives);
}

}  // namespace

double contract_stamp_duty(const std::vector<StampBracket>& brackets, double amount) {
    const StampBracket* closest = nullptr;
    for (const StampBracket& bracket : brackets) {
        if (bracket.from <= amount && (!closest || bracket.from > closest->from)) closest = &bracket;
    }
    return closest ? cut_to_whole(closest->duty) : 0;
}

double loan_stamp_duty(double loan) {
    constexpr std::pair<double, double> duty_up_to[] = {
        {0, 0}, {10, 200}, {50, 400}, {100, 1'000}, {500, 2'000}, {1'000, 10'000}, {5'000, 20'000},
    };
    for (const auto& [limit, duty] : duty_up_to) {
        if (loan <= limit) return duty;
    }
    return 60'000;
}

double brokerage_fee(double land_price, double tax_percent) {
    const double fee = land_price <= 2'000'000   ? land_price * 0.05
                       : land_price <= 4'000'000 ? (land_price - 2'000'000) * 0.04 + 100'000
                                                 : (land_price - 4'000'000) * 0.03 + 180'000;
    return land_price > 0 ? raise_to_whole(fee * ((tax_percent + 100) / 100)) : 0;
}

void calculate_price(Plan& plan, text::Rounding tax_rounding) {
    const double land = plan.number("E_KIN_03");
    const double tax_percent = plan.number("E_TAX_RATE");
    plan.set_number("E_KIN_04", plan.is_ticked("CheckBox5") ? brokerage_fee(land, tax_percent) : 0);
    plan.set_number("E_KIN_KENSETU", sum_of(plan, "E_KIN_", 5, 10));

    const double works = plan.number("E_KIN_KENSETU");
    plan.set_number("E_KIN_TAX", tax_percent > 0 ? text::round_value(works * tax_percent / 100, tax_rounding, -1) : 0);
    plan.set_number("E_GOUKEIKINGAKU", works + plan.number("E_KIN_TAX") + land + plan.number("E_KIN_04"));
}

void calculate_cost_items(Plan& plan) {
    calculate_registration(plan, 1, plan.number("E_KIN_05"));
    calculate_registration(plan, 2, plan.number("E_KIN_05"));
    calculate_registration(plan, 3, plan.number("E_KIN_03"));
    plan.set_number("E_KIN_SOUKEI_2", plan.number("E_GOUKEIKINGAKU"));
    calculate_reserve(plan);
    calculate_bridge_loan(plan);
    for (int row = 1; row <= loan_count; ++row) calculate_loan_costs(plan, row);
}

void calculate_amount_to_borrow(Plan& plan) {
    plan.set_number("E_KINKARIIRE_KEI",
                    plan.number("E_KIN_SOUKEI") - plan.number("E_KINTEMOTI1") - plan.number("E_KINTEMOTI2"));
}

void total_costs(Plan& plan) {
    plan.set_number("kin_hiyou_01_16", sum_of(plan, "kin_hiyou_01_", 1, 15));
    plan.set_text("kin_hiyou_16", plan.text("kin_hiyou_01_16"));
    plan.set_number("kin_hiyou_18", sum_of(plan, "kin_hiyou_", 1, 17));

    const double costs = plan.number("kin_hiyou_18");
    plan.set_number("E_KIN_SYOHIYOU_KEI", costs);
    plan.set_number("E_KIN_SYOHIYOU_KEI_2", costs);
    plan.set_number("E_kin_hituyou_sikin", plan.number("E_KIN_SOUKEI_2") + costs);
    plan.set_number("E_KIN_SOUKEI", plan.number("E_GOUKEIKINGAKU") + costs);
    calculate_amount_to_borrow(plan);

    for (const QString& rate : interest_fields()) plan.reformat(rate, "#,##0.000;-#,##0.000;#");
    for (const char* rate : {"kin2_ritu01", "kin2_ritu02", "kin2_ritu03"}) plan.reformat(rate, "#,##0.00;-#,##0.00;#");
}

}  // namespace salesassist::funding
