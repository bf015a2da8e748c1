#include "estimating/store/lookups.h"
#include "harness.h"
#include "materialsmaster/screens/master_window.h"
#include "materialsmaster/store/category_registration.h"
#include "materialsmaster/store/material_registration.h"
#include "platform/db/dataset.h"
#include "platform/db/transaction.h"
#include "support/office.h"

namespace {

using namespace materialsmaster;

void ignore_progress(qsizetype, qsizetype) {}

/// Every row of the tables that a renumbering rewrites, read once after its commit: what collects their old versions.
/// It reads through a connection that then ends, and so writes the pages that the collecting changed, as the
/// registration does, rather than leaving them to the next round's statements.
void visit_past_lines(db::Connection& shared) {
    db::Connection after_the_commit{shared.address()};
    for (const QString table : {"MAS_KOUSYU_02", "MAS_BUZAI", "MAS_SIAGE02", "DAT_SIAGE02", "DAT_MEISAI03",
                                "DAT_JIKKOU", "DAT_JIKKOU_MEISAI", "DAT_MITUMORI_M"}) {
        bench::keep(after_the_commit.value("select count(*) from " + table));
    }
}

// The majors' list reversed, registered through the window from F3 to its end message, against every code mapped by
// one statement a table and every rewritten table read once after the commit. Before each round the stored order is
// reversed and the page loaded again, as a user's cuts and pastes would leave it, so that every code moves.
void renumber_categories(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::large};
    auto& window = office.start<MasterWindow>();
    db::Connection& shared = window.shared();
    // Both sides work on the window's connection, and so meet the same cache of pages. The large site's codes run
    // from 11: registered once, they run from 1, and the floor's mirror of each code is the code that it moves to.
    register_majors(shared, shared.rows("select * from MAS_KOUSYU_01 order by CNT"), PastLines::convert,
                    ignore_progress);
    const db::Values mirror{{"MIRROR", shared.value("select count(*) + 1 from MAS_KOUSYU_01").integer()}};
    const auto reversed = [&] {
        shared.run("update MAS_KOUSYU_01 set CNT = :MIRROR - BL_KUBUN", mirror);
        office.choose("PageControl1", "単　位");
        office.choose("PageControl1", "大項目");
    };
    const auto renumber = [&] {
        office.expect_question("過去の見積明細・発注明細も修正変更します。", test::Driver::Answer::yes);
        office.expect_question("大項目マスターを登録しますか？", test::Driver::Answer::yes);
        office.expect_message("登録しました。");
        office.press(ui::keys::F3);
    };
    const auto map_codes = [&] {
        db::Transaction tx{shared};
        for (const QString table :
             {"MAS_KOUSYU_01", "MAS_KOUSYU_02", "MAS_BUZAI", "MAS_SIAGE02", "DAT_SIAGE02", "DAT_MITUMORI_M"}) {
            tx.run("update " + table + " set BL_KUBUN = :MIRROR - BL_KUBUN where BL_KUBUN > 0", mirror);
        }
        tx.run("update DAT_JIKKOU_MEISAI set L_KUBUN = :MIRROR - L_KUBUN where L_KUBUN > 0", mirror);
        for (const auto& [table, code] : {std::pair{"DAT_JIKKOU", "KOUSYU"}, {"DAT_MEISAI03", "KU_KOUSYU"}}) {
            tx.run(
                QString{"update %1 set %2 = (cast(:MIRROR as integer) - %2 / 100) * 100 + mod(%2, 100) where %2 >= 100"}
                    .arg(table, code),
                mirror);
        }
        tx.commit();
        visit_past_lines(shared);
    };
    comparison.run({.measured = renumber, .floor = map_codes, .before_measured = reversed});
}

/// The large site's majors as registered once, with codes 1 to 20 in list order.
db::Rows registered_majors(db::Connection& shared) {
    register_majors(shared, shared.rows("select * from MAS_KOUSYU_01 order by CNT"), PastLines::convert,
                    ignore_progress);
    return shared.rows("select * from MAS_KOUSYU_01 order by CNT");
}

/// Every registration derives the split codes of the order budgets afresh from their work type, so it must look at
/// each budget row once.
void look_at_budgets(db::Connection& shared) {
    bench::keep(shared.value(
        "select count(*) from DAT_JIKKOU where L_KUBUN is distinct from KOUSYU / 100 or M_KUBUN is distinct from "
        "mod(KOUSYU, 100)"));
}

// A registration that moves no code needs no more than the list written again, and the budgets looked at.
void register_unchanged(bench::Comparison& comparison) {
    test::Site site{test::Site::Contents::large};
    db::Connection& shared = site.shared();
    const db::Rows list = registered_majors(shared);
    const auto rewrite_list = [&] {
        db::Transaction tx{shared};
        tx.run("delete from MAS_KOUSYU_01");
        for (const db::Row& major : list) tx.insert("MAS_KOUSYU_01", major.values());
        tx.commit();
        look_at_budgets(shared);
    };
    comparison.run({.measured = [&] { register_majors(shared, list, PastLines::convert, ignore_progress); },
                    .floor = rewrite_list});
}

// Two majors that change places: only their rows move, and the budgets are looked at.
void register_swap(bench::Comparison& comparison) {
    test::Site site{test::Site::Contents::large};
    db::Connection& shared = site.shared();
    db::Rows list = registered_majors(shared);
    const auto swapped = [&] {
        list = shared.rows("select * from MAS_KOUSYU_01 order by CNT");
        std::swap(list[0], list[1]);
    };
    const auto move_their_rows = [&] {
        db::Transaction tx{shared};
        for (const QString table :
             {"MAS_KOUSYU_01", "MAS_KOUSYU_02", "MAS_BUZAI", "MAS_SIAGE02", "DAT_SIAGE02", "DAT_MITUMORI_M"}) {
            tx.run("update " + table + " set BL_KUBUN = 3 - BL_KUBUN where BL_KUBUN in (1, 2)");
        }
        tx.run("update DAT_JIKKOU_MEISAI set L_KUBUN = 3 - L_KUBUN where L_KUBUN in (1, 2)");
        for (const auto& [table, code] : {std::pair{"DAT_JIKKOU", "KOUSYU"}, {"DAT_MEISAI03", "KU_KOUSYU"}}) {
            tx.run(QString{"update %1 set %2 = (3 - %2 / 100) * 100 + mod(%2, 100) where %2 between 100 and 299"}.arg(
                table, code));
        }
        tx.commit();
        look_at_budgets(shared);
    };
    comparison.run({.measured = [&] { register_majors(shared, list, PastLines::convert, ignore_progress); },
                    .floor = move_their_rows,
                    .before_measured = swapped});
}

// The first search through the past lines after a renumbering of every line costs what a later one does: the old
// versions of the rewritten rows are gone with the registration, and do not wait for whoever reads them next.
void search_after_renumbering(bench::Comparison& comparison) {
    test::Site site{test::Site::Contents::large};
    db::Connection& shared = site.shared();
    const auto renumber = [&] {
        register_majors(shared, shared.rows("select * from MAS_KOUSYU_01 order by BL_KUBUN desc"), PastLines::convert,
                        ignore_progress);
    };
    db::Dataset list{shared};
    const auto search = [&] {
        estimating::open_past_prices(shared, list, {.name = "部材 6001", .description = "型番 2"});
        bench::keep(list.count());
    };
    comparison.run({.measured = search, .floor = search, .before_measured = renumber});
}

void register_large_category(bench::Comparison& comparison) {
    test::Site site{test::Site::Contents::large};
    db::Connection& shared = site.shared();
    db::Rows list(5'000, *shared.first("select * from MAS_BUZAI"));
    int number = 0;
    for (db::Row& row : list) {
        row.set("BL_KUBUN", 1);
        row.set("BM_KUBUN", 1);
        row.set("BS_KUBUN", ++number);
        row.set("NAME01", QString{"試験部材%1"}.arg(number));
    }
    const auto replace_rows = [&] {
        db::Transaction tx{shared};
        tx.run("delete from MAS_BUZAI where BL_KUBUN = 1 and BM_KUBUN = 1");
        for (const db::Row& row : list) tx.insert("MAS_BUZAI", row.values());
        tx.commit();
    };
    comparison.run({.measured =
                        [&] {
                            register_materials(shared, {1, 1}, list, FinishingLink::on, ignore_progress);
                        },
                    .floor = replace_rows});
}

const bench::Case category_renumber{"category_renumber", 1.5, renumber_categories, 3};
const bench::Case category_unchanged{"category_unchanged", 3.0, register_unchanged, 3};
const bench::Case category_swap{"category_swap", 3.0, register_swap, 3};
const bench::Case search_after_renumber{"search_after_renumber", 1.5, search_after_renumbering, 3};
const bench::Case materials_register{"materials_register", 2.0, register_large_category};

}  // namespace
