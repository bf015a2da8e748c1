#include "salesassist/store/funding/customer_plan.h"

#include "common/store/shared_schema.h"
#include "platform/db/transaction.h"
#include "platform/system/clock.h"
#include "platform/text/stored_text.h"
#include "salesassist/rules/funding/schedule.h"
#include "salesassist/store/funding/columns.h"

namespace salesassist::funding {
namespace {

/// As many as the tab shows of a rate.
constexpr int factor_decimals = 3;

/// NULL for no date, and day 0 for one that is no date. A date filled in part is refused at its first empty edit, by
/// the name of its milestone.
db::Value stored_date(Plan& plan, int number, bool& is_refused) {
    if (!plan.has_date(number)) {
        const text::DateEdits edits = plan.date(number);
        const QString part = edits.year.isEmpty() ? "NEN" : edits.month.isEmpty() ? "TUKI" : "HI";
        // The land's payment date stands beside the caption of its payment.
        const QString caption = number == milestone::land_payment ? "koutei_01_2" : numbered("koutei_", number);
        text::read_at(numbered(part, number), [&] { text::stored_date(edits, plan.text(caption)); });
        return db::null;
    }
    const text::TypedDate typed = text::edits_to_date(plan.date(number), sys::today());
    plan.set_date(number, typed.edits);
    is_refused |= typed.is_refused;
    return typed.date.isValid() ? typed.date : QDate{1899, 12, 30};
}

}  // namespace

void ensure_customer_plans(db::Connection& shared) {
    common::ensure_shared(shared, {"DAT_SOVAN_S4", "DAT_SOVAN_S4_CUSTOMER", "DAT_SOVAN_S4_ID"});
}

bool save_customer_plan(db::Connection& shared, int customer, Plan& plan) {
    // Read before anything is written: a text that cannot be stored refuses the whole plan.
    db::Values row{{"T_CD2", customer}};
    for (const Field& field : plan_fields()) {
        if (!field.column.isEmpty()) row.push_back({field.column, stored_value(plan, field)});
    }
    bool is_refused = false;
    for (int number = 1; number <= date_count; ++number)
        row.push_back({numbered("E_DATE_", number), stored_date(plan, number, is_refused)});

    db::Transaction tx{shared};
    row.push_back({"SOVAN_CNT", tx.next_id("DAT_SOVAN_S4_ID")});
    delete_customer_plan(shared, customer);
    tx.insert("DAT_SOVAN_S4", row);
    tx.commit();
    return !is_refused;
}

bool load_customer_plan(db::Connection& shared, int customer, Plan& plan) {
    const auto row =
        shared.first("select * from DAT_SOVAN_S4 where T_CD2 = :T_CD2 order by SOVAN_CNT desc", {{"T_CD2", customer}});
    if (!row) return false;
    for (const Field& field : plan_fields()) {
        if (field.column.isEmpty()) continue;
        const db::Value& value = (*row)[field.column];
        plan.set_text(field.name,
                      field.kind == Field::Kind::text ? value.text() : field.shown(value.number(), factor_decimals));
    }
    for (int number = 1; number <= date_count; ++number) {
        const db::Value& date = (*row)[numbered("E_DATE_", number)];
        if (!date.is_null()) plan.set_date(number, text::date_to_edits(date.date()));
    }
    return true;
}

void delete_customer_plan(db::Connection& shared, int customer) {
    shared.run("delete from DAT_SOVAN_S4 where T_CD2 = :T_CD2", {{"T_CD2", customer}});
}

}  // namespace salesassist::funding
