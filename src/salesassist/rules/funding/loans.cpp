#include "salesassist/rules/funding/loans.h"

#include <cmath>

#include "platform/text/number.h"
#include "salesassist/rules/funding/annuity.h"
#include "salesassist/rules/funding/fields.h"

namespace salesassist::funding {
namespace {

constexpr int first_years = 10;
constexpr double highest_sound_ratio = 30;

double opening_payment(const LoanPart& loan, double principal, double years, double rate) {
    const Annuity annuity = Annuity::over(years, rate, principal, loan.payments_a_year);
    const double payment = loan.method == Repayment::level
                               ? annuity.payment()
                               : principal / (years * loan.payments_a_year) + principal * annuity.rate;
    return std::isfinite(payment) ? std::round(payment) : 0;
}

/// As a lender keeps the account: in whole yen, payment by payment.
double owed_after_first_years(const LoanPart& loan) {
    const Annuity annuity = Annuity::over(loan.years, loan.first_rate, loan.principal, loan.payments_a_year);
    const int payments = first_years * loan.payments_a_year;
    double interest = 0;
    for (int number = 1; number <= payments; ++number) interest += round_to_whole(annuity.interest_in(number));
    return loan.principal - (first_payment(loan) * payments - interest);
}

/// A loan and its shares are in 万円, and keep the decimals that were typed.
const QString loan_pattern = "#,###,###.####";

/// Lenders take at most half of a loan from bonuses.
void correct_shares(Plan& plan, int row) {
    const double loan = plan.number(numbered("kin_kariire", row));
    const QString monthly = numbered("kin_hensai_", row);
    const QString bonus = monthly + "_2";
    if (loan == 0) {
        plan.clear(monthly);
        plan.clear(bonus);
    }
    if (loan <= 0) return;
    // As typed, "1810" would stand above a total of "1,810".
    plan.reformat(numbered("kin_kariire", row), loan_pattern);

    // The whole loan keeps its decimals: rounded up, it would leave a negative share for the bonuses.
    if (plan.number(monthly) == 0 || plan.number(monthly) > loan) plan.set_number(monthly, loan, loan_pattern);
    if (plan.number(monthly) <= 0) return;
    plan.reformat(monthly, loan_pattern);
    if (plan.number(monthly) < loan / 2) plan.set_number(monthly, cut_to_whole(loan / 2));
    plan.set_number(bonus, loan - plan.number(monthly));
}

void calculate_payments(Plan& plan, int row) {
    const QString share = numbered("kin_hensai_", row);
    const auto fill = [&](const char* principal, int payments_a_year, const char* first, const char* later) {
        const LoanPart loan{
            .principal = plan.number(share + principal) * man,
            .years = plan.number(numbered("kin_nen_", row)),
            .first_rate = plan.number(numbered("kin3_ritu_", row)),
            .later_rate = plan.number(numbered("kin3_ritu_", row, "_2")),
            .payments_a_year = payments_a_year,
            .method = repayment_of(plan),
        };
        plan.set_number(share + first, first_payment(loan));
        plan.set_number(share + later, eleventh_year_payment(loan));
    };
    fill("", months_a_year, "_3", "_5");
    fill("_2", bonuses_a_year, "_4", "_6");
}

void total_column(Plan& plan, const QString& stem, const QString& suffix = {}) {
    double sum = 0;
    for (int row = 1; row <= loan_count; ++row) sum += plan.number(numbered(stem, row, suffix));
    plan.set_number(numbered(stem, loan_count + 1, suffix), cut_to_whole(sum));
}

void total_funds(Plan& plan) {
    total_column(plan, "kin_kariire");
    for (const char* column : {"", "_2", "_3", "_4", "_5", "_6"}) total_column(plan, "kin_hensai_", column);
    plan.set_number("kin_kariire_kei", plan.number("kin_kariire04") * man);
    plan.set_number("kin_temoti", (plan.number("E_KIN_15") + plan.number("E_KIN_16")) * man);
    plan.set_number("sikin_kei", plan.number("kin_kariire_kei") + plan.number("kin_temoti"));
    plan.set_text("kin_zei03", plan.text("kin_kariire04"));
}

void show_repayment_ratio(Plan& plan) {
    const double income = (plan.number("E_KIN_13") + plan.number("E_KIN_14")) * man;
    const double repaid =
        plan.number("kin_hensai_04_3") * months_a_year + plan.number("kin_hensai_04_4") * bonuses_a_year;
    const bool is_known = repaid == 0 || (repaid > 0 && income > 0);
    const double ratio = is_known && repaid > 0 ? repaid * 100 / income : 0;
    const QString shown = text::format_number(raise_to(-10, ratio), "#,###,##0.0");

    plan.set_text("Label332", is_known ? "返済比率" + shown + "%" : "返済比率");
    plan.set_text("QRLabel175", is_known ? "返済比率  " + shown + "％" : "返済比率");
    plan.set_ticked("ratio_is_high", ratio > highest_sound_ratio);
}

}  // namespace

double first_payment(const LoanPart& loan) {
    if (loan.first_rate <= 0 || loan.years <= 0 || loan.principal <= 0) return 0;
    return opening_payment(loan, loan.principal, loan.years, loan.first_rate);
}

double eleventh_year_payment(const LoanPart& loan) {
    if (loan.later_rate <= 0 || loan.years <= first_years || loan.principal <= 0) return 0;
    const double years_left = loan.years - first_years;
    if (loan.method == Repayment::equal_principal) {
        return opening_payment(loan, loan.principal * years_left / loan.years, years_left, loan.later_rate);
    }
    if (loan.first_rate == loan.later_rate || first_payment(loan) == 0) return first_payment(loan);
    return opening_payment(loan, owed_after_first_years(loan), years_left, loan.later_rate);
}

void calculate_loan_table(Plan& plan) {
    for (int row = 1; row <= loan_count; ++row) {
        correct_shares(plan, row);
        calculate_payments(plan, row);
    }
    total_funds(plan);
    show_repayment_ratio(plan);
}

QStringList interest_fields() {
    return {"kin3_ritu_01", "kin3_ritu_02", "kin3_ritu_03", "kin3_ritu_01_2", "kin3_ritu_02_2", "kin3_ritu_03_2"};
}

}  // namespace salesassist::funding
