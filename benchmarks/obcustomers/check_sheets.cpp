#include <QTest>
#include <cstdio>
#include <map>

#include "harness.h"
#include "obcustomers/screens/inspection_window.h"
#include "obcustomers/store/check_item_tables.h"
#include "obcustomers/store/job_details.h"
#include "support/office.h"

namespace {

void compare_check_sheets(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::large};
    auto& window = office.start<obcustomers::InspectionWindow>();
    const auto print_all = [&] {
        office.expect_dialog("Form5", [&] {
            office.choose("RadioGroup1", "全てのシート");
            office.click("BitBtn1");
        });
        office.press(ui::keys::F11);
    };

    // The sheets of all completed jobs: the memory that they take, and what stays over the size at rest once the
    // paper is gone and the program has handed back, a moment later, what it freed. The print leaves the list at its
    // last row, with all its rows read, as going to its end does: so they are read before the size at rest is taken.
    office.click("CheckBox9");  // 全完成工事
    office.press(ui::keys::F2);
    office.focus("DBGrid1");
    office.press(Qt::Key_End, Qt::ControlModifier);
    QTest::qWait(1'500);
    bench::require_memory_back("check_sheets", [&] {
        print_all();
        const size_t all_sheets = office.printer.jobs.size();
        office.printer.jobs.clear();
        return QString{"%1 sheets"}.arg(all_sheets);
    });

    // Timed: the sheets of the targets that the screen finds at first.
    office.click("CheckBox9");
    office.press(ui::keys::F2);
    print_all();
    const std::vector<report::Recorder::Job> printed = office.printer.jobs;

    // Each target's mobile number read, the check items of each period that the sheets show read once (a period
    // without items of its own shows those of the completion), each sheet put together, and the window drawn once
    // with the list at its last row, where the print leaves it.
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
        window.repaint();
    };
    comparison.run({.measured = print_all, .floor = read_and_put_together, .before_measured = [&] {
                        office.printer.jobs.clear();
                    }});
}

const bench::Case check_sheets{"check_sheets", 1.5, compare_check_sheets, 5};

}  // namespace
