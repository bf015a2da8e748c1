#include "sitesetup/sample/sample.h"

#include "platform/system/clock.h"
#include "sitesetup/sample/subjects.h"

namespace sitesetup {

void add_sample(db::Connection& shared) {
    using namespace sample;
    db::Transaction tx{shared};
    const Books books{shared, tx, sys::today()};
    for (const auto add : {add_company, add_codes, add_calendar, add_staff, add_traders, add_materials, add_customers,
                           add_estimates, add_jobs, add_sales, add_orders, add_schedules, add_after_care}) {
        add(books);
    }
    tx.commit();
}

}  // namespace sitesetup
