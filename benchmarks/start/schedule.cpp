#include <QFile>

#include "start/comparison/start_comparison.h"
#include "support/office.h"

namespace {

// The first start on a PC, which makes the work database as the window loads: the window is painted before.
void compare_first(bench::Comparison& comparison) {
    const test::Office office{test::Office::Contents::large};
    bench::compare_start(comparison, "schedule", {"..\\HOLVENTA.FDB"}, [] {
        for (const char* file : {"../LOCAL/schedwork.fdb", "../LOCAL/schedwork.fdb.open"}) QFile::remove(file);
    });
}

const bench::Case start_schedule_first{"start_schedule_first", 2.5, compare_first};

}  // namespace
