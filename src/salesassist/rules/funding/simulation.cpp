#include "salesassist/rules/funding/simulation.h"

#include <algorithm>
#include <cmath>

#include "platform/text/date.h"
#include "platform/text/stored_text.h"
#include "salesassist/rules/age.h"
#include "salesassist/rules/funding/annuity.h"

namespace salesassist::funding {
namespace {

constexpr int age_when_repaid = 75;
constexpr int longest_term = 35;
constexpr double mats_a_tsubo = 2;

void borrow_on_income(Sheet& sheet) {
    sheet.set_number("nensyuu3", sheet.number("KIN_nensyuu1") + sheet.number("KIN_nensyuu2"));
    sheet.show_zero("hiritu");
    const double income = sheet.number("nensyuu3");
    const double ratio = sheet.number("hiritu");
    sheet.set_number("hensaikin", income > 0 && ratio > 0 ? income * ratio * 100 : 0);

    const int years = sheet.integer("hensainensuu");
    const double payment_per_man = Annuity::over(years, sheet.number("KIN_RITU_1"), man).payment();
    const double loan = sheet.number("hensaikin") / months_a_year / payment_per_man * man;
    sheet.set_number("kariire", years > 0 && payment_per_man > 0 ? raise_to(100'000, loan) : 0);
}

void borrow_on_repayments(Sheet& sheet) {
    const double rate = sheet.number("KIN_RITU_1");
    const int years = rate > 0 ? sheet.integer("hensainensuu") : 0;
    const double monthly = sheet.number("KIN_tuki_hen");
    const double bonus = sheet.number("KIN_bou_hen");
    sheet.set_number("kariire2", affordable_loan(monthly, bonus, rate, years));
    sheet.set_number("kariire3", affordable_loan(monthly, bonus, rate + sheet.number("SaNumEdit2"), years));
    sheet.set_number("kariire4", affordable_loan(sheet.number("KIN_yachin"), 0, rate, years));

    const double difference = sheet.number("kariire2") - sheet.number("kariire3");
    const double tsubo_price = sheet.number("SaNumEdit4");
    sheet.set_number("SaNumEdit1", difference);
    sheet.set_number("SaNumEdit3",
                     difference > 0 && tsubo_price > 0 ? difference / tsubo_price / (man / mats_a_tsubo) : 0);
}

void add_up_rent(Sheet& sheet) {
    const double rent = sheet.number("KIN_yachin");
    const double years = sheet.number("SaNumEdit6");
    if (rent <= 0 || years <= 0) return sheet.clear("KIN_yachin_kei");
    sheet.show_zero("SaNumEdit5");
    const double rise = sheet.number("SaNumEdit5");
    sheet.set_number("KIN_yachin_kei", total_rent(rent, rise, years), rise > 0 && years <= 1 ? QString{} : yen);
}

}  // namespace

Sheet simulation_sheet() {
    Sheet sheet;
    sheet.add({{"hensainensuu", "35"},
               {"hiritu", "25"},
               {"KIN_RITU_1", "1.4"},
               {"KIN_tuki_hen", "85,000"},
               {"SaNumEdit2", "1.0"},
               {"SaNumEdit4", "50"},
               {"SaNumEdit5", "0.5"},
               {"SaNumEdit6", "40"}});
    for (const char* name :
         {"NEN01", "TUKI01", "HI01", "E_TOSI", "KIN_nensyuu1", "KIN_nensyuu2", "KIN_bou_hen", "KIN_yachin", "nensyuu3",
          "hensaikin", "kariire", "kariire2", "kariire3", "SaNumEdit1", "SaNumEdit3", "kariire4", "KIN_yachin_kei"}) {
        sheet.add(name);
    }
    return sheet;
}

void simulate(Sheet& sheet) {
    borrow_on_income(sheet);
    borrow_on_repayments(sheet);
    add_up_rent(sheet);
}

void derive_age_and_term(Sheet& sheet, QDate today) {
    const int year = sheet.integer("NEN01");
    const int month = sheet.integer("TUKI01");
    const int last_day = text::days_in_month(year, month);
    if (last_day == 0) return;
    if (sheet.integer("HI01") == 0 || sheet.integer("HI01") > last_day) sheet.set_integer("HI01", last_day);

    // A year such as 99 is no birth year of a customer: the age and term it gives would mean nothing.
    if (year < text::first_year || QDate{year, month, sheet.integer("HI01")} > today) return sheet.clear("E_TOSI");
    const int age = age_on(today, year, month, sheet.integer("HI01"));
    sheet.set_integer("E_TOSI", age);
    sheet.set_integer("hensainensuu", std::min(longest_term, age_when_repaid - age));
}

void take_customer_into_simulation(Sheet& sheet, const Plan& plan) {
    constexpr std::pair<const char*, const char*> copies[] = {
        {"kin3_ritu_01", "KIN_RITU_1"}, {"NEN99", "NEN01"}, {"TUKI99", "TUKI01"}, {"HI99", "HI01"},
        {"E_nenrei", "E_TOSI"},
    };
    for (const auto& [source, target] : copies) {
        if (!plan.is_empty(source)) sheet.set_text(target, plan.text(source));
    }
    if (!plan.is_empty("E_YATIN")) sheet.set_number("KIN_yachin", plan.number("E_YATIN") * man);
    if (!plan.is_empty("E_KIN_13")) sheet.set_number("KIN_nensyuu1", plan.number("E_KIN_13"));
    if (!plan.is_empty("E_KIN_14")) sheet.set_number("KIN_nensyuu2", plan.number("E_KIN_14"));
}

void clear_customer_in_simulation(Sheet& sheet) {
    for (const char* name : {"NEN01", "TUKI01", "HI01", "E_TOSI", "KIN_nensyuu1", "KIN_nensyuu2", "KIN_yachin"}) {
        sheet.clear(name);
    }
}

double total_rent(double monthly_rent, double yearly_rise, double years) {
    if (monthly_rent <= 0 || years <= 0 || years > longest_span_of_years) return 0;
    double yearly = monthly_rent * months_a_year;
    if (yearly_rise <= 0) return yearly * years;
    double total = yearly;
    for (int year = 1; year < years; ++year) {
        yearly += yearly_rise * yearly / 100;
        total = std::round(total + yearly);
    }
    return total;
}

}  // namespace salesassist::funding
