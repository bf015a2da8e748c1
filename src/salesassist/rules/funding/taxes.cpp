#include "salesassist/rules/funding/taxes.h"

#include <algorithm>

#include "platform/text/formula.h"
#include "platform/text/kana.h"
#include "platform/text/stored_text.h"
#include "salesassist/rules/funding/annuity.h"
#include "salesassist/rules/funding/fields.h"
#include "salesassist/rules/funding/loans.h"

namespace salesassist::funding {
namespace {

/// The house or its land.
struct Property {
    double assessed;
    double area;
};

double up(double tax) {
    return raise_to(1000, tax);
}

double cut_to_hundredths(double value) {
    return text::round_value(value, text::Rounding::cut, -100);
}

/// The value of a text such as "1/6".
double fraction(const Plan& plan, const QString& name) {
    return tax_fraction(plan.text(name)).value_or(0);
}

void copy_prices_and_areas(Plan& plan) {
    plan.set_text("E_01", plan.text("E_KIN_05"));
    // Land that the customer owns already costs nothing, but is taxed on the price that is typed here.
    if (plan.number("E_KIN_03") > 0) plan.set_text("E_02", plan.text("E_KIN_03"));
    plan.set_text("E_03", plan.text("E_MENSEKI_1"));
    plan.set_text("E_04", plan.text("E_MEN_TOTI"));
}

void tax_building_acquisition(Plan& plan, const Property& house) {
    const double rate = plan.number("kin1_zei_ritu01");
    const bool is_large = house.area > plan.number("kin_zei_s03");
    const double after_deduction = up(rate * (house.assessed - plan.number("kin_zei_s04") * man) / 100);
    plan.set_number("kin_zei04", !is_large && plan.number("E_01") > 0 ? std::max(0.0, after_deduction) : 0);
    plan.set_number("kin_zei06", is_large ? up(house.assessed * rate / 100) : 0);
}

void tax_land_acquisition(Plan& plan, const Property& land, double floor_area) {
    const double tax = up(land.assessed * plan.number("kin1_zei_ritu02") / 100) * fraction(plan, "E_zei_ritu07");
    plan.set_number("kin_zei05", cut_to_hundredths(tax), yen_with_decimals);

    double relief = 0;
    if (plan.number("E_02") != 0 && land.area > 0) {
        const double counted_area = std::min(floor_area, plan.number("kin_zei_s16") / 2);
        relief = std::min(plan.number("kin_zei_s15"),
                          land.assessed / land.area * 2 * counted_area * plan.number("kin1_zei_ritu09") / 100);
    }
    plan.set_number("kin_zei07", cut_to_hundredths(relief), yen_with_decimals);
    plan.set_number("kin_zei08", cut_to_hundredths(std::max(0.0, plan.number("kin_zei05") - relief)),
                    yen_with_decimals);
}

void tax_building(Plan& plan, const Property& house, const BuildingTax& fields) {
    const auto [value, area] = house;
    const double rate = plan.number(fields.rate);
    const double relieved = plan.number(fields.relieved_area);
    const double share = fraction(plan, fields.fraction);
    const bool is_large = area > plan.number(fields.large_above);

    const double tax =
        area <= relieved ? value * rate / 100 * share
                         : value * relieved / area * rate / 100 * share + (area - relieved) * value / area * rate / 100;
    plan.set_number(fields.relieved_tax, is_large ? 0 : up(tax));
    plan.set_number(fields.full_tax, is_large ? up(value * rate / 100) : 0);
}

void tax_land(Plan& plan, const Property& land, const LandTax& fields) {
    const auto [value, area] = land;
    const double rate = plan.number(fields.rate);
    const double small_area = plan.number(fields.small_area);
    const double small_value = area <= small_area ? value : value * small_area / area;
    plan.set_number(fields.small_tax, up(small_value * rate / 100 * fraction(plan, fields.small_fraction)));

    const double rest = area - plan.number(fields.rest_above);
    const double rest_tax = rest > 0 ? up(rest * value / area * fraction(plan, fields.rest_fraction) * rate / 100) : 0;
    plan.set_number(fields.rest_tax, std::max(0.0, rest_tax));
}

/// The principal in one payment: the same in each of an equal-principal loan, growing in a level one.
double principal_in(const Annuity& loan, Repayment method, int number) {
    if (method != Repayment::equal_principal) return loan.principal_in(number);
    return number > loan.periods ? 0 : loan.principal / loan.periods;
}

/// The principal that is repaid between the hand-over and the end of its year.
double repaid_in_first_year(const Plan& plan) {
    const Repayment method = repayment_of(plan);
    const int month = plan.integer("TUKI15");
    const int months = month == 0 ? 1 : months_a_year - month;
    const int bonuses = months_a_year - month > 6 ? 1 : 0;

    double repaid = 0;
    for (int row = 1; row <= loan_count; ++row) {
        const QString shares = numbered("kin_hensai_", row);
        const auto repay = [&](const char* share, const char* payment, int payments_a_year, int payments) {
            if (plan.number(shares + payment) <= 0) return;
            const Annuity loan =
                Annuity::over(plan.number(numbered("kin_nen_", row)), plan.number(numbered("kin3_ritu_", row)),
                              plan.number(shares + share) * man, payments_a_year);
            for (int number = 1; number <= payments; ++number) {
                repaid += round_to_whole(principal_in(loan, method, number));
            }
        };
        repay("", "_3", months_a_year, months);
        repay("_2", "_4", bonuses_a_year, bonuses);
    }
    return repaid;
}

void calculate_loan_relief(Plan& plan) {
    const double loans = plan.number("kin_kariire04") * man;
    if (loans == 0) {
        plan.clear("kin_zei17");
        return plan.set_text("kin_syutoku_genzei", "0");
    }
    const double balance = plan.number("kin_kariire_kei") > 0 ? loans - repaid_in_first_year(plan) : 0;
    // Cutting to hundredths first absorbs the binary error that would otherwise cost a whole thousand.
    const double share = cut_to_hundredths(balance * plan.number("kin1_zei_ritu07") / 100);
    const double relief =
        std::min(text::round_value(share, text::Rounding::cut, 1000), plan.number("kin_zei_s14") * man);
    plan.set_number("kin_zei17", balance);
    plan.set_number("kin_syutoku_genzei", cut_to_hundredths(relief), yen_with_decimals);
}

}  // namespace

std::optional<double> tax_fraction(const QString& text) {
    // Typed with the input method on, １／２ is the fraction that it spells.
    const QString plain = text::to_half_width(text);
    auto value = text::read_amount(plain);
    if (!value) value = text::equ_to_double(plain);
    if (!value || *value < 0 || *value > 1) return std::nullopt;
    return value;
}

void calculate_tax_table(Plan& plan) {
    copy_prices_and_areas(plan);
    const Property house{plan.number("E_01") * plan.number("kin_zei_s01") / 100, plan.number("E_03")};
    const Property land{plan.number("E_02") * plan.number("kin_zei_s02") / 100, plan.number("E_04")};
    plan.set_number("kin_tatehyouka", house.assessed);
    if (plan.number("E_02") > 0) plan.set_number("kin_totihyouka", land.assessed);

    tax_building_acquisition(plan, house);
    tax_land_acquisition(plan, land, house.area);
    for (const YearlyTax& tax : {property_tax, city_planning_tax}) {
        tax_building(plan, house, tax.building);
        tax_land(plan, land, tax.land);
    }
    calculate_loan_relief(plan);
}

void set_long_life_housing(Plan& plan, bool certified) {
    plan.set_ticked("CheckBox3", certified);
    plan.set_text("kin_zei_s04", certified ? "1,300" : "1,200");
    plan.set_text("kin_zei_s14", certified ? "60" : "50");
    plan.set_text("kin1_zei_ritu07", certified ? "1.2" : "1.0");
}

}  // namespace salesassist::funding
