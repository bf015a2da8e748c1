#include <QSet>
#include <QTest>
#include <cstdio>

#include "harness.h"
#include "obcustomers/screens/inspection_window.h"
#include "obcustomers/store/job_details.h"
#include "obcustomers/store/targets.h"
#include "platform/db/transaction.h"
#include "support/office.h"

namespace {

/// Gives every completed job `copies` more of the same, for the same customer, their numbers a million apart.
void copy_completed_jobs(test::Office& office, int copies) {
    const QString columns =
        "T_CD_1, T_NAME01, M_NO, K_NAME1, K_NAME2, ZIP_CD, K_BASYO1, K_BASYO2, KUBUN_11, KUBUN_02, KUBUN_03, KUBUN_04, "
        "KUBUN_07, KUBUN_08, TANTOU_CD1, TANTOU_NAME01, TANTOU_CD2, TANTOU_NAME02, TANTOU_CD3, TANTOU_NAME03, KIN_02, "
        "KIN_03, KIN_04, KIN_05, TAX_02, ZEI_RITU, X_DATE01, X_DATE02, X_DATE03, X_DATE06, X_DATE07, X_DATE09, "
        "X_DATE10, TEKIYOU_YOUTO, TEKIYOU_KOUZOU, CD_YOUTO, CD_BOUKA, CD_DOURO, YOUSEKI_RITU, KENPEI_RITU, DOURO_HABA, "
        "MEN_TOTI, MENSEKI, MEN_1F, MEN_2F, MEN_3F, MEN_4F, MEN_5F";
    db::Transaction tx{office.shared()};
    for (int copy = 1; copy <= copies; ++copy) {
        tx.run("insert into DAT_KOUJI (K_NO, K_NO2, T_CD_4, " + columns +
                   ") select cast(K_NO2 + cast(:APART as integer) as varchar(20)), K_NO2 + :APART, T_CD_4 + :APART, " +
                   columns + " from DAT_KOUJI where X_DATE07 is not null and E_DATE04 is null and K_NO2 < 1000000",
               {{"APART", copy * 1'000'000}});
    }
    tx.commit();
}

// The list of all completed jobs of a large office, and `copies` more of each: first the memory that it takes, and
// what stays over its size at rest once the paper is gone and the program has handed back, a moment later, what it
// freed. The least that it needs is the targets read through a cursor as the list reads them, each customer's mobile
// number read once, and the pages put together.
void compare_inspection_list(bench::Comparison& comparison, const char* name, int copies, qsizetype pages) {
    test::Office office{test::Office::Contents::large};
    copy_completed_jobs(office, copies);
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
