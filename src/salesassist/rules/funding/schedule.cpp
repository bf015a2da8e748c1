#include "salesassist/rules/funding/schedule.h"

#include <algorithm>
#include <cmath>

#include "platform/text/date.h"
#include "platform/text/stored_text.h"
#include "salesassist/rules/funding/fields.h"

namespace salesassist::funding {
namespace {

/// The land and the deposit come before these, and are no part of the construction price.
constexpr int first_interim_payment = 3;

void divide_price(Plan& plan) {
    const double price = plan.number("E_KIN_KENSETU") + plan.number("E_KIN_TAX");
    double share_left = 100;
    double price_left = price;
    for (int payment = first_interim_payment; payment < payment_count; ++payment) {
        const double share = plan.number(share_of(payment));
        const double amount = std::trunc(share * price / (100 * man)) * man;
        plan.set_number(numbered("kin_siharai", payment), amount, yen_with_decimals);
        share_left -= share;
        price_left -= amount;
    }
    plan.set_number("kin_s_09", share_left, yen_with_decimals);
    plan.set_number("kin_siharai11", price_left, yen_with_decimals);
}

void spend_own_funds(Plan& plan) {
    double unspent = plan.number("kin_temoti");
    for (int payment = 1; payment <= payment_count; ++payment) {
        const QString name = numbered("kin_siharai", payment);
        const double amount = std::max(0.0, plan.number(name));
        const double own = amount > 0 ? std::min(amount, unspent) : 0;
        plan.set_number(name + "_2", own, yen_with_decimals);
        plan.set_number(name + "_3", amount - own, yen_with_decimals);
        unspent -= plan.number(name + "_2");
    }
}

}  // namespace

int payment_at(int milestone_number) {
    constexpr int payments[milestone_count] = {0, 1, 2, 0, 0, 3, 0, 4, 5, 6, 7, 8, 9, 10, 11};
    return payments[milestone_number - 1];
}

QString share_of(int payment) {
    return payment < first_interim_payment ? QString{} : numbered("kin_s_", payment - first_interim_payment + 1);
}

QString share_past_the_whole(const Plan& plan) {
    QString largest;
    double sum = 0;
    for (int payment = first_interim_payment; payment < payment_count; ++payment) {
        const QString share = share_of(payment);
        sum += plan.number(share);
        if (largest.isEmpty() || plan.number(share) > plan.number(largest)) largest = share;
    }
    return sum > 100 ? largest : QString{};
}

void schedule_payments(Plan& plan) {
    divide_price(plan);
    spend_own_funds(plan);
}

QString interval_after(int number) {
    return numbered("kin_kikan", number - milestone::start_of_works + 1);
}

void limit_day(Plan& plan, int number) {
    const int last = text::days_in_month(plan.integer(numbered("NEN", number)), plan.integer(numbered("TUKI", number)));
    if (last > 0 && plan.integer(numbered("HI", number)) > last) plan.set_integer(numbered("HI", number), last);
}

void check_milestone_order(const Plan& plan, QDate today) {
    QDate before;
    int before_number = 0;
    for (int number = milestone::start_of_works; number <= milestone::hand_over; ++number) {
        const QDate date = text::edits_to_date(plan.date(number), today).date;
        if (!date.isValid()) continue;
        if (before.isValid() && date < before) {
            const auto name = [&](int milestone) { return "「" + plan.text(numbered("koutei_", milestone)) + "」"; };
            throw text::Refusal{
                Failure{name(number) + "には" + name(before_number) + "と同じか、それより後の日付を入力してください。"},
                numbered("NEN", number)};
        }
        before = date;
        before_number = number;
    }
}

bool chain_milestones(Plan& plan, int from, QDate today) {
    if (plan.date(from).year.isEmpty() || plan.date(from).month.isEmpty()) return true;
    limit_day(plan, from);

    bool is_refused = false;
    const auto read = [&](int number) {
        const text::TypedDate typed = text::edits_to_date(plan.date(number), today);
        plan.set_date(number, typed.edits);
        is_refused |= typed.is_refused;
        return typed.date;
    };

    if (from > milestone::start_of_works && plan.has_date(from - 1)) {
        const QDate date = read(from);
        const QDate before = read(from - 1);
        if (date.isValid() && before.isValid()) plan.set_integer(interval_after(from - 1), before.daysTo(date));
    }
    if (plan.integer(numbered("HI", from)) > 0 && plan.integer(interval_after(from)) > 0) {
        for (int number = from; number < milestone::hand_over; ++number) {
            const QDate next = read(number).addDays(plan.integer(interval_after(number)));
            if (!next.isValid() || text::day_number(next) <= 0) break;
            plan.set_date(number + 1, text::date_to_edits(next));
        }
    }
    return !is_refused;
}

}  // namespace salesassist::funding
