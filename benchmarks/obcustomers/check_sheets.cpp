#include <QTest>
#include <cstdio>
#include <map>

#include "completed_jobs.h"
#include "harness.h"
#include "obcustomers/screens/inspection_window.h"
#include "obcustomers/store/check_item_tables.h"
#include "obcustomers/store/job_details.h"
#include "obcustomers/store/targets.h"
#include "support/office.h"

namespace {

/// Each target read through a cursor as the sheets read them, with its mobile number, and the check items of each
/// period that the sheets show read once (a period without items of its own shows those of the completion).
void read_targets(test::Office& office, db::Connection& local) {
    db::Dataset listed{local};
    obcustomers::declare_target_fields(listed);
    obcustomers::open_targets(listed);
    std::map<int, std::vector<obcustomers::CheckItem>> items;
    const auto read_once = [&](int period) -> const std::vector<obcustomers::CheckItem>& {
        auto found = items.find(period);
        if (found == items.end()) {
            found = items.emplace(period, obcustomers::registered_check_items(office.shared(), period)).first;
        }
        return found->second;
    };
    for (int number = 1; listed.fetch_to(number) >= number; ++number) {
        const db::Record job = listed.record(number);
        if (read_once(job["TENKEN_KUBUN"].integer()).empty()) read_once(obcustomers::completion_period);
        bench::keep(obcustomers::customer_contacts(office.shared(), job["T_CD_1"].integer()));
        listed.forget_rows_before(number + 1);
    }
}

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
    // paper is gone and the program has handed back, a moment later, what it freed. Each sheet goes out as it is made,
    // from a cursor of its own, and the list stays as it was, with the rows that it has shown.
    office.click("CheckBox9");  // 全完成工事
    office.press(ui::keys::F2);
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

    // The targets read, each sheet put together, and the window drawn once.
    common::LocalDatabase local{"..\\LOCAL\\HOLVENTA_W.fdb"};
    const int targets = local.value("select count(*) from DISP_OB where K_NO <> ''").integer();
    if (size_t(targets) != printed.size()) throw std::runtime_error{"a sheet for each target was not printed"};
    const auto read_and_put_together = [&] {
        read_targets(office, local);
        for (const report::Recorder::Job& sheet : printed) bench::put_together(sheet.document);
        window.repaint();
    };
    comparison.run({.measured = print_all, .floor = read_and_put_together, .before_measured = [&] {
                        office.printer.jobs.clear();
                    }});
}

// The sheets of all completed jobs of an office with four times as many, into one PDF file: made and written as they
// go, in no more memory than those of a smaller office. The least that they need is the targets read through a cursor
// as the sheets read them, each target's mobile number and each period's items read, and the pages put together and
// filed as the paper's own are.
void compare_check_sheets_four_times(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::large};
    bench::copy_completed_jobs(office, 3);
    office.start<obcustomers::InspectionWindow>();
    office.click("CheckBox9");  // 全完成工事
    office.press(ui::keys::F2);
    office.printer.answer = report::PrinterChoice{};  // a PDF file
    const auto print_all = [&] {
        office.expect_dialog("Form5", [&] {
            office.choose("RadioGroup1", "全てのシート");
            office.click("BitBtn1");
        });
        office.press(ui::keys::F11);
    };
    common::LocalDatabase local{"..\\LOCAL\\HOLVENTA_W.fdb"};
    const int targets = local.value("select count(*) from DISP_OB where K_NO <> ''").integer();
    bench::require_memory_back("check_sheets_four_times", [&] {
        print_all();
        const report::Document& file = office.printer.last();
        const QString made = QString{"%1 sheets on %2 pages"}.arg(targets).arg(file.pages.size());
        if (office.printer.jobs.size() != 1 || file.pages.size() < size_t(targets)) {
            throw std::runtime_error{"a sheet for each target was not written"};
        }
        office.printer.jobs.clear();
        return made;
    });

    print_all();
    const bench::SheetsAgain sheets{office.printer.last()};
    office.printer.jobs.clear();
    const auto read_and_put_together = [&] {
        read_targets(office, local);
        sheets.put_together();
    };
    comparison.run({.measured = print_all, .floor = read_and_put_together, .before_measured = [&] {
                        office.printer.jobs.clear();
                    }});
}

const bench::Case check_sheets{"check_sheets", 1.5, compare_check_sheets, 5};
const bench::Case check_sheets_four_times{"check_sheets_four_times", 1.5, compare_check_sheets_four_times, 3};

}  // namespace
