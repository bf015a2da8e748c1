#include "start/comparison/start_comparison.h"
#include "support/office.h"

namespace {

void start(bench::Comparison& comparison) {
    const test::Office office{test::Office::Contents::large};
    bench::compare_start(comparison, "estimating", {"..\\HOLVENTA.FDB", "..\\LOCAL\\HOLVENTA_M.fdb"});
}

const bench::Case start_estimating{"start_estimating", 2.0, start};

}  // namespace
