#include "salesassist/rules/funding/comparisons.h"

#include <cmath>

#include "salesassist/rules/funding/annuity.h"
#include "salesassist/rules/funding/simulation.h"

namespace salesassist::funding {
namespace {

constexpr int retirement_age = 65;

/// The fields of one of the two houses that are compared.
struct House {
    const char *tsubo_price, *service_life, *cost, *yearly_loss, *age_at_rebuilding, *value_left;
};

constexpr House houses[] = {
    {"SaNumEdit2", "SaNumEdit5", "KIN_KENCHIKU_1", "KIN_KENCHIKU_3", "nennrei_1", "SaNumEdit9"},
    {"SaNumEdit3", "SaNumEdit6", "KIN_KENCHIKU_2", "KIN_KENCHIKU_4", "nennrei_2", "SaNumEdit10"},
};

/// 0 for a span that is too long to be meant.
int years_in(const Sheet& sheet, const QString& name) {
    const int years = sheet.integer(name);
    return std::abs(double(years)) > longest_span_of_years ? 0 : years;
}

double loan_for(double monthly, double rate, int years) {
    return rate > 0 ? affordable_loan(monthly, 0, rate, years) : 0;
}

void add_up_common_fees(Sheet& sheet, int years) {
    const double fee = sheet.number("KIN_KYOUEKI");
    const double rise = sheet.number("KIN_RITU_2_2");
    double yearly = std::trunc(fee * months_a_year);
    double total = fee * months_a_year * years;
    if (fee > 0 && rise > 0) {
        total = std::round(fee * months_a_year);
        for (int year = 1; year < years; ++year) {
            yearly += std::trunc(rise * yearly / 100);
            total += yearly;
        }
    }
    sheet.set_number("KIN_HARAI_2", total);
    sheet.set_number("KIN_HARAI_5", fee > 0 ? raise_to(1000, std::trunc(yearly / months_a_year)) : 0);
}

/// The first year of waiting still has today's price.
double later_price(double price, double yearly_rise, int years) {
    if (price <= 0 || yearly_rise <= 0) return price;
    price = std::round(price);
    for (int year = 1; year < years; ++year) price += yearly_rise * price / 100;
    return price;
}

/// In 万円, as the principal is, from monthly payments in round thousands of yen.
double total_repaid(double principal, double rate, int years) {
    return years * raise_to(1000, Annuity::over(years, rate, principal * man).payment()) * months_a_year / man;
}

}  // namespace

Sheet comparison_sheet() {
    Sheet sheet;
    sheet.add({{"NEN_96", "35"},
               {"NEN_97", "5"},
               {"KIN_YACHIN", "84,000"},
               {"KIN_RITU_2", "1.0"},
               {"NEN_98", "40"},
               {"NEN_99", "40"},
               {"KIN_RITU_1", "1.35"}});
    sheet.add({{"KIN_MANSYON", "26,000,000"},
               {"KIN_KYOUEKI", "32,000"},
               {"KIN_RITU_2_2", "1.0"},
               {"NEN_96_2", "35"},
               {"KIN_RITU_1_2", "1.35"}});
    sheet.add({{"nennrei", "35"},
               {"SaNumEdit1", "35"},
               {"SaNumEdit2", "70"},
               {"SaNumEdit3", "45"},
               {"SaNumEdit5", "25"},
               {"SaNumEdit6", "50"}});
    sheet.add({{"E_NEN_00", "5"},
               {"KIN_01", "30,000"},
               {"NEN_95", "35"},
               {"KIN_RITU_1_3", "1.35"},
               {"KIN_RITU_1_4", "2.65"},
               {"KIN_RITU_1_5", "0.5"},
               {"KIN_TATE", "3,500"},
               {"KIN_RITU_1_6", "0.5"},
               {"KIN_yachin2", "85,000"}});
    for (const char* name : {"kariire4",    "KIN_SIHARAI_KEI", "KIN_YACHIN_KEI", "KIN_SAGAKU",   "KIN_SIHARAI_YACHIN",
                             "KIN_SHAKIN",  "KIN_YACHIN_2",    "KIN_HARAI_1",    "KIN_HARAI_2",  "KIN_HARAI_3",
                             "KIN_HARAI_4", "KIN_HARAI_5",     "nennrei_3",      "KIN_TOCHI",    "KIN_ATAMA",
                             "KIN_KEI_1",   "KIN_TOCHI_2",     "KIN_TATE_2",     "KIN_KEI_3",    "KIN_KEI_2",
                             "NEN_94",      "KIN_KEI_2_2",     "NEN_93",         "KIN_SAGAKU_2", "KIN_SON",
                             "Label126"}) {
        sheet.add(name);
    }
    for (const House& house : houses) {
        for (const char* name : {house.cost, house.yearly_loss, house.age_at_rebuilding, house.value_left})
            sheet.add(name);
    }
    return sheet;
}

void take_customer_into_comparisons(Sheet& sheet, const Plan& plan) {
    if (!plan.is_empty("kin3_ritu_01")) {
        for (const char* rate : {"KIN_RITU_1", "KIN_RITU_1_2", "KIN_RITU_1_3"})
            sheet.set_text(rate, plan.text("kin3_ritu_01"));
    }
    if (!plan.is_empty("E_nenrei")) sheet.set_text("nennrei_3", plan.text("E_nenrei"));
    if (!plan.is_empty("E_YATIN")) {
        for (const char* rent : {"KIN_YACHIN", "KIN_yachin2"}) sheet.set_number(rent, plan.number("E_YATIN") * man);
    }
}

void compare_with_renting(Sheet& sheet) {
    const double rent = sheet.number("KIN_YACHIN");
    const double rate = sheet.number("KIN_RITU_1");
    const int term = years_in(sheet, "NEN_96");
    const int years = years_in(sheet, "NEN_98");
    if (rent > 0 && years > 0) sheet.show_zero("KIN_RITU_2");
    const double rise = sheet.number("KIN_RITU_2");

    sheet.set_number("kariire4", loan_for(rent, rate, term));
    sheet.set_number("KIN_YACHIN_KEI", total_rent(rent, rise, years));
    sheet.set_number("KIN_YACHIN_2", rent * std::pow(1 + rise / 100, years_in(sheet, "NEN_99")));

    const double all_rent = sheet.number("KIN_YACHIN_KEI");
    sheet.set_number("KIN_SHAKIN", years > 0 ? loan_for(all_rent / (years * months_a_year), rate, years) : 0);
    sheet.set_number("KIN_SIHARAI_KEI", rent * term * months_a_year);
    sheet.set_number("KIN_SAGAKU", all_rent - sheet.number("KIN_SIHARAI_KEI"));
    sheet.set_number("KIN_SIHARAI_YACHIN", rent * years_in(sheet, "NEN_97") * months_a_year);
}

void compare_with_condominium(Sheet& sheet) {
    const double price = sheet.number("KIN_MANSYON");
    const double rate = sheet.number("KIN_RITU_1_2");
    const int years = years_in(sheet, "NEN_96_2");
    const bool has_loan = price > 0 && rate > 0 && years > 0;
    const double monthly = has_loan ? raise_to_whole(Annuity::over(years, rate, price).payment()) : 0;

    sheet.show_zero("KIN_RITU_2_2");
    add_up_common_fees(sheet, years);
    sheet.set_number("KIN_HARAI_1", years * monthly * months_a_year);
    sheet.set_number("KIN_HARAI_3", sheet.number("KIN_HARAI_1") + sheet.number("KIN_HARAI_2"));
    sheet.set_number("KIN_HARAI_4",
                     years > 0 ? loan_for(sheet.number("KIN_HARAI_3") / years / months_a_year, rate, years) : 0);
}

void compare_with_cheap_house(Sheet& sheet) {
    const double age = sheet.integer("nennrei");
    for (const House& house : houses) {
        const double cost = double(sheet.integer("SaNumEdit1")) * sheet.integer(house.tsubo_price);
        const int life = sheet.integer(house.service_life);
        sheet.set_number(house.cost, cost);
        sheet.set_number(house.yearly_loss, cost > 0 && life > 0 ? cost / life : 0);
        sheet.set_number(house.age_at_rebuilding, age + life, "0");
        sheet.set_number(house.value_left, cost - cost * (retirement_age - age) / sheet.number(house.service_life));
        if (sheet.number(house.value_left) < 0) sheet.set_text(house.value_left, "0");
    }
    if (sheet.number("nennrei_1") < 0) sheet.clear("nennrei_1");
}

void compare_with_waiting(Sheet& sheet, double own_funds) {
    sheet.set_text("Label126", sheet.text("E_NEN_00") + "年後購入した場合");
    sheet.set_number("KIN_ATAMA", sheet.number("E_NEN_00") * months_a_year * sheet.number("KIN_01") / man + own_funds);
    for (const char* rate : {"KIN_RITU_1_3", "KIN_RITU_1_4", "KIN_RITU_1_5", "KIN_RITU_1_6"}) sheet.show_zero(rate);

    const double land = sheet.number("KIN_TOCHI");
    const double building = sheet.number("KIN_TATE");
    const int waiting = years_in(sheet, "E_NEN_00");
    sheet.set_number("KIN_KEI_1", land + building);
    sheet.set_number("KIN_TOCHI_2", later_price(land, sheet.number("KIN_RITU_1_5"), waiting));
    sheet.set_number("KIN_TATE_2", later_price(building, sheet.number("KIN_RITU_1_6"), waiting));
    sheet.set_number("KIN_KEI_3", sheet.number("KIN_TOCHI_2") + sheet.number("KIN_TATE_2"));
    compare_ages_when_repaid(sheet);
    compare_total_payments(sheet);
}

void compare_ages_when_repaid(Sheet& sheet) {
    // Without the customer's age the page would show the years of the loan as the age it is repaid at.
    if (sheet.is_empty("nennrei_3")) {
        for (const char* age : {"NEN_94", "NEN_93"}) sheet.clear(age);
        return;
    }
    const qint64 age = qint64{sheet.integer("nennrei_3")} + years_in(sheet, "NEN_95");
    sheet.set_integer("NEN_94", age);
    sheet.set_integer("NEN_93", age + years_in(sheet, "E_NEN_00"));
}

void compare_total_payments(Sheet& sheet) {
    const int term = years_in(sheet, "NEN_95");
    const auto can_borrow = [&](const char* rate, const char* price) {
        return term > 0 && sheet.number(rate) > 0 && sheet.number(price) > 0;
    };
    const double now = total_repaid(sheet.number("KIN_KEI_1"), sheet.number("KIN_RITU_1_3"), term);
    sheet.set_number("KIN_KEI_2", can_borrow("KIN_RITU_1_3", "KIN_KEI_1") ? now : 0);

    const double down_payment = sheet.number("KIN_ATAMA");
    const double rent = sheet.number("KIN_yachin2") * years_in(sheet, "E_NEN_00") * months_a_year / man;
    const double later = total_repaid(sheet.number("KIN_KEI_3") - down_payment, sheet.number("KIN_RITU_1_4"), term);
    sheet.set_number("KIN_KEI_2_2", can_borrow("KIN_RITU_1_4", "KIN_KEI_3") ? rent + later + down_payment : 0);
    calculate_loss_by_waiting(sheet);
}

void calculate_loss_by_waiting(Sheet& sheet) {
    const bool has_both = !sheet.is_empty("KIN_KEI_2") && !sheet.is_empty("KIN_KEI_2_2");
    sheet.set_number("KIN_SAGAKU_2", has_both ? sheet.number("KIN_KEI_2_2") - sheet.number("KIN_KEI_2") : 0);
    sheet.set_number("KIN_SON", sheet.number("KIN_SAGAKU_2") / (years_in(sheet, "E_NEN_00") * months_a_year) * man);
}

}  // namespace salesassist::funding
