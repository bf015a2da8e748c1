#include "ordering/store/start_up.h"

#include "common/store/login_file.h"
#include "common/store/tax_rates.h"
#include "ordering/store/settings.h"
#include "platform/db/schema.h"
#include "platform/text/number.h"

namespace ordering {
namespace {

int day_setting(db::Connection& shared, Setting code, int unless_set) {
    const int day = text::int_or(setting_row(shared, code)["JOUHOU"].text());
    return day != 0 ? day : unless_set;
}

}  // namespace

Access check_login(db::Connection& shared) {
    const auto login = common::login_in_force(shared);
    if (!login) return Access::refused;
    return login->is_administrator() ? Access::administrator : Access::staff;
}

void upgrade_shared_tables(db::Connection& shared) {
    db::ensure_columns(shared, "DAT_JIKKOU", "TAX_RATE double precision");
    db::ensure_columns(shared, "DAT_KOUJI", "KUBUN_11 smallint");
    common::ensure_tax_rates(shared);
}

CompanyTerms company_terms(db::Connection& shared) {
    const CompanyTerms usual;
    return {.closing_day = day_setting(shared, Setting::closing_day, usual.closing_day),
            .payment_day = day_setting(shared, Setting::payment_day, usual.payment_day),
            .uses_work_categories = setting_row(shared, Setting::business)["NAME"].text() == "JUTAKU"};
}

}  // namespace ordering
