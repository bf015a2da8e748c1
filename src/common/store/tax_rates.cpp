#include "common/store/tax_rates.h"

#include <set>

#include "common/store/shared_schema.h"
#include "platform/db/rows_version.h"
#include "platform/db/transaction.h"

namespace common {

void ensure_tax_rates(db::Connection& shared) {
    ensure_shared(shared, {"LOOK_TAX_RATE"});
}

db::Rows tax_rates(db::Connection& shared) {
    return shared.rows("select E_DATE01, RATE from LOOK_TAX_RATE order by E_DATE01");
}

namespace {

const db::RowSet all_rates{"LOOK_TAX_RATE", "1 = 1", {}};

}  // namespace

db::Value tax_rates_version(db::Connection& shared) {
    return db::version_of(shared, {&all_rates, 1});
}

void replace_tax_rates(db::Connection& shared, const db::Rows& rates, const db::Value& version) {
    db::Transaction tx{shared};
    db::expect_version(shared, {&all_rates, 1}, version,
                       "税率表は他のパソコンで登録されています。\n税率表を開き直してから登録してください。");
    tx.run("delete from LOOK_TAX_RATE");
    std::set<QDate> starts;
    for (const db::Row& rate : rates) {
        const bool has_start = !rate["E_DATE01"].is_null();
        if (has_start != !rate["RATE"].is_null()) throw Failure{has_start ? start_without_rate : rate_without_start};
        if (has_start && !starts.insert(rate["E_DATE01"].date()).second) throw Failure{start_twice};
        if (has_start) tx.update_or_insert("LOOK_TAX_RATE", {{"RATE", rate["RATE"]}}, {{"E_DATE01", rate["E_DATE01"]}});
    }
    tx.commit({&all_rates, 1});
}

std::optional<double> tax_rate_on(db::Connection& shared, QDate day) {
    return shared
        .value("select first 1 RATE from LOOK_TAX_RATE where E_DATE01 <= :ON_DAY order by E_DATE01 desc",
               {{"ON_DAY", day}})
        .optional_number();
}

double largest_tax_rate(db::Connection& shared) {
    return shared.value("select max(RATE) from LOOK_TAX_RATE").number();
}

}  // namespace common
