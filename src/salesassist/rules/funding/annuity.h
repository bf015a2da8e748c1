#pragma once

#include "platform/text/rounding.h"

// The arithmetic that loans, taxes and sales talks share.
namespace salesassist::funding {

inline constexpr int months_a_year = 12;
inline constexpr int bonuses_a_year = 2;

/// A loan that is repaid by equal payments, each at the end of its period.
struct Annuity {
    double principal;
    double rate;  ///< Of one period, as a fraction.
    double periods;

    /// A period that the term does not fill does not count.
    static Annuity over(double years, double yearly_percent, double principal, int payments_a_year = months_a_year);

    /// Not finite when there is no period.
    double payment() const;
    double balance_after(int payments) const;
    /// The two parts of a payment; the first has the number 1.
    double interest_in(int payment_number) const { return rate * balance_after(payment_number - 1); }
    double principal_in(int payment_number) const;
};

/// The loan in yen that these payments repay, in the round 100,000 yen that a salesperson quotes.
/// 0 without a term.
double affordable_loan(double monthly, double bonus, double yearly_percent, int years);

inline double cut_to_whole(double value) {
    return text::round_value(value, text::Rounding::cut, -1);
}

inline double round_to_whole(double value) {
    return text::round_value(value, text::Rounding::half, -1);
}

inline double raise_to(int unit, double value) {
    return text::round_value(value, text::Rounding::raise, unit);
}

inline double raise_to_whole(double value) {
    return raise_to(-1, value);
}

}  // namespace salesassist::funding
