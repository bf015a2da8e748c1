#include <QSet>
#include <QTest>
#include <cstdio>

#include "completed_jobs.h"
#include "harness.h"
#include "obcustomers/screens/inspection_window.h"
#include "obcustomers/store/job_details.h"
#include "obcustomers/store/targets.h"
#include "support/office.h"

namespace {

// The list of all completed jobs of a large office, and `copies` more of each: first the memory that it takes, and
// what stays over its size at rest once the paper is gone and the program has handed back, a moment later, what it
// freed. The least that it needs is the targets read through a cursor as the list reads them, each customer's mobile
// number read once, and the pages put together.
void compare_inspection_list(bench::Comparison& comparison, const char* name, int copies, qsizetype pages) {
    test::Office office{test::Office::Contents::large};
    bench::copy_completed_jobs(office, copies);
    office.start<obcustomers::InspectionWindow>();
    office.click("CheckBox9");  // 全完成工事
    office.press(ui::keys::F2);
    const auto print_list = [&] {
        office.expect_dialog("Form5", [&] {
            office.choose("RadioGroup1", "一覧表");
            office.click("BitBtn1");
        });
        office.press(ui::keys::F11);
    };

    bench::require_memory_back(name, [&] {
        print_list();
        const qsizetype printed = office.printer.last().pages.size();
        office.printer.jobs.clear();
        if (printed < pages) throw std::runtime_error{"the list of every completed job was not made"};
        return QString{"%1 pages"}.arg(printed);
    });

    print_list();
    const report::Document printed = office.printer.last();
    common::LocalDatabase local{"..\\LOCAL\\HOLVENTA_W.fdb"};
    const db::Rows customers = local.rows("select distinct T_CD_1 from DISP_OB");
    const auto read_and_put_together = [&] {
        db::Dataset targets{local};
        obcustomers::declare_target_fields(targets);
        obcustomers::open_targets(targets);
        for (int number = 1; targets.fetch_to(number) >= number; ++number) {
            bench::keep(targets.record(number)["T_CD_1"].integer());
            targets.forget_rows_before(number + 1);
        }
        for (const db::Row& customer : customers) {
            bench::keep(obcustomers::customer_contacts(office.shared(), customer["T_CD_1"].integer()));
        }
        bench::put_together(printed);
    };
    comparison.run({.measured = print_list, .floor = read_and_put_together, .before_measured = [&] {
                        office.printer.jobs.clear();
                    }});
}

// The 19,252 targets on 1,481 pages.
void compare_inspection_list_once(bench::Comparison& comparison) {
    compare_inspection_list(comparison, "inspection_list", 0, 1'480);
}

// Four times as many, on 5,923 pages: no more memory than once.
void compare_inspection_list_four_times(bench::Comparison& comparison) {
    compare_inspection_list(comparison, "inspection_list_four_times", 3, 5'900);
}

const bench::Case inspection_list{"inspection_list", 2.5, compare_inspection_list_once, 5};
const bench::Case inspection_list_four_times{"inspection_list_four_times", 2.5, compare_inspection_list_four_times, 3};

}  // namespace
