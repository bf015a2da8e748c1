#include <QSet>
#include <QTest>
#include <cstdio>

#include "harness.h"
#include "obcustomers/screens/inspection_window.h"
#include "obcustomers/store/job_details.h"
#include "support/office.h"

namespace {

// The list of all completed jobs of a large office: first the memory that it takes, and what stays over its size at
// rest once the paper is gone and the program has handed back, a moment later, what it freed. The least that it needs
// is each customer's mobile number read once, and the pages put together.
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

    const double at_rest = bench::status_megabytes("VmRSS");
    bench::reset_peak();
    print_list();
    const qsizetype pages = office.printer.last().pages.size();
    office.printer.jobs.clear();
    QTest::qWait(1'500);  // the program hands back what it freed a moment after the action
    const double peak = bench::status_megabytes("VmHWM");
    const double after = bench::status_megabytes("VmRSS");
    std::fprintf(stderr, "inspection_list: %lld pages; %.0f MB at rest, %.0f MB at the peak, %.0f MB after\n",
                 static_cast<long long>(pages), at_rest, peak, after);
    if (peak > 250) throw std::runtime_error{"the list took more than 250 MB"};
    if (after - at_rest > 20) throw std::runtime_error{"the list kept its memory"};

    print_list();
    const report::Document printed = office.printer.last();
    common::LocalDatabase local{"..\\LOCAL\\HOLVENTA_W.fdb"};
    const db::Rows customers = local.rows("select distinct T_CD_1 from DISP_OB");
    const auto read_and_put_together = [&] {
        for (const db::Row& customer : customers) {
            bench::keep(obcustomers::customer_contacts(office.shared(), customer["T_CD_1"].integer()));
        }
        bench::put_together(printed);
    };
    comparison.run({.measured = print_list, .floor = read_and_put_together, .before_measured = [&] {
                        office.printer.jobs.clear();
                    }});
}

const bench::Case inspection_list{"inspection_list", 4.0, compare_inspection_list, 5};

}  // namespace
