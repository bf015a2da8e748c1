#include "start/comparison/start_comparison.h"
#include "support/office.h"

namespace {

void compare(bench::Comparison& comparison) {
    const test::Office office{test::Office::Contents::large};
    bench::compare_start(comparison, "salesassist", {"..\\HOLVENTA.FDB", "SOVAN.fdb"});
}

const bench::Case start_salesassist{"start_salesassist", 2.5, compare};

}  // namespace
