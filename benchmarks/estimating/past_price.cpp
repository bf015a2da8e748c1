#include "estimating/store/lookups.h"
#include "harness.h"
#include "platform/db/query.h"
#include "platform/ui/busy.h"
#include "support/office.h"

namespace {

// A name and a description that no order line has together, so that every line is looked at, as for a search that
// finds few. No index serves a part of a name: the least that the search can do is to compare
// each line's name once, as the floor counts them. The search walks the lines in slices and moves a bar after each.
void compare_past_price(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::large};
    const estimating::PastPriceSearch search{.name = "部材 6001", .description = "型番 2"};
    db::Dataset list{office.shared()};
    estimating::open_past_prices(office.shared(), list, search);
    if (!list.is_open()) throw std::runtime_error{"the search did not run"};

    const auto compare_names = [&] {
        bench::keep(office.shared().value("select count(*) from DAT_JIKKOU_MEISAI where T_NAME01 like :NAME",
                                          {{"NAME", db::containing(search.name)}}));
    };
    ui::ProgressBar bar{"ProgressBar1"};
    bar.show();
    const auto search_and_read = [&] {
        estimating::open_past_prices(office.shared(), list, search,
                                     [&](int done, int total) { bar.set_progress(done, total); });
        bench::keep(list.count());
    };
    comparison.run({.measured = search_and_read, .floor = compare_names});
}

const bench::Case past_price{"past_price", 1.5, compare_past_price};

}  // namespace
