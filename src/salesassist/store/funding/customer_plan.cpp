#include "salesassist/store/funding/customer_plan.h"

#include "common/store/shared_schema.h"
#include "platform/db/transaction.h"
#include "platform/system/clock.h"
#include "platform/text/kana.h"
#include "platform/text/number.h"
#include "platform/text/stored_text.h"
#include "salesassist/rules/funding/schedule.h"
#include "salesassist/store/funding/columns.h"

namespace salesassist::funding {
namespace {

/// The plan's old way of storing a date that was no date. It shows as none.
const QDate zero_date{1899, 12, 30};

/// NULL for no date. A date filled in part, or three numbers that are no date, are refused at the edit to mend, by
/// the name of its milestone, before anything is written.
db::Value stored_date(Plan& plan, int number) {
    // The land's payment date stands beside the caption of its payment.
    const QString caption = plan.text(number == milestone::land_payment ? "koutei_01_2" : numbered("koutei_", number));
    if (!plan.has_date(number)) {
        const text::DateEdits edits = plan.date(number);
        const QString part = edits.year.isEmpty() ? "NEN" : edits.month.isEmpty() ? "TUKI" : "HI";
        text::read_at(numbered(part, number), [&] { text::stored_date(edits, caption); });
        return db::null;
    }
    // A day past the month's end is its last day, and the day edit shows it.
    const text::TypedDate typed = text::edits_to_date(plan.date(number), sys::today());
    plan.set_date(number, typed.edits);
    if (typed.date.isValid()) return typed.date;
    const int month = text::int_or(text::to_half_width(typed.edits.month));
    const QString part = month < 1 || month > 12 ? "TUKI" : "NEN";
    throw text::Refusal{Failure{(caption.isEmpty() ? "この欄" : "「" + caption + "」") + "の日付が不正です。"},
                        numbered(part, number)};
}

}  // namespace

void ensure_customer_plans(db::Connection& shared) {
    common::ensure_shared(shared, {"DAT_SOVAN_S4", "DAT_SOVAN_S4_CUSTOMER", "DAT_SOVAN_S4_ID"});
}

void save_customer_plan(db::Connection& shared, int customer, Plan& plan) {
    // Read before anything is written: a text that cannot be stored refuses the whole plan.
    check_shares(plan);
    check_milestone_order(plan, sys::today());
    db::Values row{{"T_CD2", customer}};
    for (const Field& field : plan_fields()) {
        if (!field.column.isEmpty()) row.push_back({field.column, stored_value(plan, field)});
    }
    for (int number = 1; number <= date_count; ++number)
        row.push_back({numbered("E_DATE_", number), stored_date(plan, number)});

    db::Transaction tx{shared};
    row.push_back({"SOVAN_CNT", tx.next_id("DAT_SOVAN_S4_ID")});
    delete_customer_plan(shared, customer);
    tx.insert("DAT_SOVAN_S4", row);
    tx.commit();
}

bool load_customer_plan(db::Connection& shared, int customer, Plan& plan) {
    const auto row =
        shared.first("select * from DAT_SOVAN_S4 where T_CD2 = :T_CD2 order by SOVAN_CNT desc", {{"T_CD2", customer}});
    if (!row) return false;
    for (const Field& field : plan_fields()) {
        if (field.column.isEmpty()) continue;
        const db::Value& value = (*row)[field.column];
        if (field.is_added_later && value.is_null()) continue;
        plan.set_text(field.name,
                      field.kind == Field::Kind::text ? value.text() : field.shown(value.number(), customer_decimals));
    }
    for (int number = 1; number <= date_count; ++number) {
        const db::Value& date = (*row)[numbered("E_DATE_", number)];
        if (date.is_null()) continue;
        plan.set_date(number, text::date_to_edits(date.date() == zero_date ? QDate{} : date.date()));
    }
    return true;
}

void delete_customer_plan(db::Connection& shared, int customer) {
    shared.run("delete from DAT_SOVAN_S4 where T_CD2 = :T_CD2", {{"T_CD2", customer}});
}

}  // namespace salesassist::funding
