#include <QSet>
#include <QTest>
#include <cstdio>

#include "harness.h"
#include "obcustomers/screens/inspection_window.h"
#include "obcustomers/store/job_details.h"
#include "obcustomers/store/targets.h"
#include "support/office.h"

namespace {

// The list of all completed jobs of a large office: first the memory that it takes, and what stays over its size at
// rest once the paper is gone and the program has handed back, a moment later, what it freed. The least that it needs
// is the targets read through a cursor as the list reads them, each customer's mobile number read once, and the
// pages put together.
void compare_inspection_list(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::large};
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

    bench::require_memory_back("inspection_list", office.printer, print_list);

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

const bench::Case inspection_list{"inspection_list", 3.0, compare_inspection_list, 5};

}  // namespace
