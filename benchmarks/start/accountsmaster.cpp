#include "start/comparison/start_comparison.h"
#include "support/office.h"

namespace {

const bench::Case start_accountsmaster{"start_accountsmaster", 1.5, [](bench::Comparison& comparison) {
                                           const test::Office office{test::Office::Contents::large};
                                           bench::compare_start(comparison, "accountsmaster", {"..\\HOLVENTA.FDB"});
                                       }};

}  // namespace
