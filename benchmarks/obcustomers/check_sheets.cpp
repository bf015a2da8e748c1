#include <map>

#include "harness.h"
#include "obcustomers/screens/inspection_window.h"
#include "obcustomers/store/check_item_tables.h"
#include "obcustomers/store/job_details.h"
#include "support/office.h"

namespace {

void compare_check_sheets(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::large};
    office.start<obcustomers::InspectionWindow>();
    office.press(ui::keys::F2);
    const auto print_all = [&] {
        office.expect_dialog("Form5", [&] {
            office.choose("RadioGroup1", "全てのシート");
            office.click("BitBtn1");
        });
        office.press(ui::keys::F11);
    };
    print_all();
    const std::vector<report::Recorder::Job> printed = office.printer.jobs;

    // Each target's mobile number read, the check items of each period that the sheets show read once (a period
    // without items of its own shows those of the completion), and each sheet put together.
    common::LocalDatabase local{"..\\LOCAL\\HOLVENTA_W.fdb"};
    const db::Rows targets = local.rows("select K_NO, TENKEN_KUBUN, T_CD_1 from DISP_OB where K_NO <> ''");
    if (targets.size() != printed.size()) throw std::runtime_error{"a sheet for each target was not printed"};
    const auto read_and_put_together = [&] {
        std::map<int, std::vector<obcustomers::CheckItem>> items;
        const auto read_once = [&](int period) -> const std::vector<obcustomers::CheckItem>& {
            auto found = items.find(period);
            if (found == items.end()) {
                found = items.emplace(period, obcustomers::registered_check_items(office.shared(), period)).first;
            }
            return found->second;
        };
        for (size_t i = 0; i < targets.size(); ++i) {
            if (read_once(targets[i]["TENKEN_KUBUN"].integer()).empty()) read_once(obcustomers::completion_period);
            bench::keep(obcustomers::customer_contacts(office.shared(), targets[i]["T_CD_1"].integer()));
            bench::put_together(printed[i].document);
        }
    };
    comparison.run({.measured = print_all, .floor = read_and_put_together, .before_measured = [&] {
                        office.printer.jobs.clear();
                    }});
}

const bench::Case check_sheets{"check_sheets", 1.5, compare_check_sheets, 5};

}  // namespace
