#include "salesassist/rules/funding/annuity.h"

#include <cmath>

#include "salesassist/rules/funding/sheet.h"

namespace salesassist::funding {

Annuity Annuity::over(double years, double yearly_percent, double principal, int payments_a_year) {
    return {principal, yearly_percent / (100 * payments_a_year), cut_to_whole(years * payments_a_year)};
}

double Annuity::payment() const {
    return rate == 0 ? principal / periods : principal * rate / (1 - std::pow(1 + rate, -periods));
}

double Annuity::balance_after(int payments) const {
    if (rate == 0) return principal * (periods - payments) / periods;
    const double growth = std::pow(1 + rate, periods);
    return principal * (growth - std::pow(1 + rate, payments)) / (growth - 1);
}

double Annuity::principal_in(int payment_number) const {
    return payment_number > periods ? 0 : balance_after(payment_number - 1) - balance_after(payment_number);
}

double affordable_loan(double monthly, double bonus, double yearly_percent, int years) {
    if (years <= 0) return 0;
    const auto carried = [&](double payment, int payments_a_year) {
        if (payment <= 0) return 0.0;
        return raise_to_whole(payment / Annuity::over(years, yearly_percent, man, payments_a_year).payment()) * man;
    };
    return raise_to(100'000, carried(monthly, months_a_year) + carried(bonus, bonuses_a_year));
}

}  // namespace salesassist::funding
