#pragma once

#include <QStringList>

#include "salesassist/rules/funding/plan.h"

namespace salesassist::funding {

enum class Repayment { level, equal_principal };

/// The items of `RadioGroup1`, in the order of `Repayment`.
inline const QStringList repayment_names{"元利金等", "元金均等"};

/// The method chosen in `RadioGroup1`.
inline Repayment repayment_of(const Plan& plan) {
    return Repayment(repayment_names.indexOf(plan.text("RadioGroup1")));
}

/// The part of a loan that is repaid monthly, or the part that is repaid with bonuses.
struct LoanPart {
    double principal;  ///< In yen.
    double years;
    double first_rate;  ///< Percent a year, for the first ten years.
    double later_rate;
    int payments_a_year;
    Repayment method;
};

// In whole yen; 0 for a payment that cannot be formed.
double first_payment(const LoanPart& loan);
double eleventh_year_payment(const LoanPart& loan);

/// Corrects the monthly and bonus shares, and fills the payments, the totals and the repayment ratio.
void calculate_loan_table(Plan& plan);

/// The six interest rates of the loan table.
QStringList interest_fields();

}  // namespace salesassist::funding
