#include "estimating/rules/roll_up.h"
#include "estimating/screens/estimating_window.h"
#include "estimating/store/line_tables.h"
#include "estimating/store/registered_estimates.h"
#include "estimating/store/work_estimate.h"
#include "harness.h"
#include "support/office.h"

namespace {

using namespace estimating;
using namespace ui::keys;

constexpr int details_per_page = 25;

Lines estimate_of(int summary_lines, int breakdown_lines) {
    Lines lines;
    for (int l = 1; l <= summary_lines; ++l) {
        Lines breakdown;
        for (int m = 1; m <= breakdown_lines; ++m) {
            Lines details;
            for (int s = 1; s <= details_per_page; ++s) {
                compute_amounts(details.emplace_back(Line{.CNT = s,
                                                          .L_KUBUN = l,
                                                          .M_KUBUN = m,
                                                          .S_KUBUN = s,
                                                          .NAME01 = "構造用合板",
                                                          .NAME02 = "12mm 910×1820",
                                                          .TAN = "枚",
                                                          .J_KAZU = s,
                                                          .M_KAZU = s,
                                                          .KIN_01 = 1200,
                                                          .KIN_02 = 1650}));
            }
            roll_up(breakdown.emplace_back(Line{.CNT = m, .L_KUBUN = l, .M_KUBUN = m, .NAME01 = "構造材"}), details);
            lines.insert(lines.end(), details.begin(), details.end());
        }
        roll_up(lines.emplace_back(Line{.CNT = l, .L_KUBUN = l, .NAME01 = "木工事"}), breakdown);
        lines.insert(lines.end(), breakdown.begin(), breakdown.end());
    }
    return lines;
}

const Lines large_estimate = estimate_of(20, 10);

struct Session {
    explicit Session(test::Office::Contents contents = test::Office::Contents::empty) : office{contents} {
        replace_lines(local, large_estimate);
    }

    /// Shows the first detail page of these lines.
    void open_details(const Lines& lines) {
        office.choose("PageControl1", "　表　題　");
        replace_lines(local, lines);
        local.value("select count(*) from M_2W");  // collects the old rows, which is no part of the next command
        for (int level = 0; level < 3; ++level) office.press(F6);
    }

    test::Office office;
    EstimatingWindow& window = office.start<EstimatingWindow>();
    db::Connection& local = window.desk().local;
};

void compare_sizes(bench::Comparison& comparison, const std::function<void(test::Office&)>& action) {
    Session session;
    const auto run = [&] { action(session.office); };
    comparison.run({.measured = run,
                    .floor = run,
                    .before_measured = [&] { session.open_details(large_estimate); },
                    .before_floor = [&] { session.open_details(estimate_of(1, 2)); }});
}

/// One prepared statement for all rows, each with the values that it was read with.
void copy_rows(db::Transaction& tx, const db::Rows& rows, const QString& table) {
    const QString sql = "insert into " + table + " values (:" + line_column_names().join(", :") + ")";
    for (const db::Row& row : rows) tx.run(sql, row.values());
}

void cell(bench::Comparison& comparison) {
    compare_sizes(comparison, [](test::Office& user) { user.type("a\nb\n7\nm\n980\n"); });
}

void page(bench::Comparison& comparison) {
    compare_sizes(comparison, [](test::Office& user) {
        user.press(F5);
        user.press(F6);
    });
}

void reprice_all(bench::Comparison& comparison) {
    Session session;
    db::Connection& local = session.local;
    const auto bare_updates = [&] {
        db::Transaction tx{local};
        for (const db::Row& row : local.rows("select M_2W.*, RDB$DB_KEY as PLACE from M_2W")) {
            tx.run("update M_2W set KIN_02 = :PRICE, KIN_04 = :AMOUNT where RDB$DB_KEY = :PLACE",
                   {{"PRICE", row["KIN_02"].number() + 1},
                    {"AMOUNT", row["KIN_04"].number() + 1},
                    {"PLACE", row["PLACE"]}});
        }
        tx.commit();
    };
    const auto by_dialog = [&] {
        session.office.expect_dialog("Form_kakeritu", [&] {
            session.office.expect_question("再計算しますか？", test::Driver::Answer::yes);
            session.office.fill("E_RITU_1", "103\n");
        });
        session.office.press(Shift + F9);
    };
    comparison.run({.measured = by_dialog, .floor = bare_updates});
}

void register_all(bench::Comparison& comparison) {
    Session session{test::Office::Contents::large};
    session.office.fill("E_KOUJI_NAME", "大きな工事");
    const auto bare_inserts = [&] {
        const db::Rows rows = session.local.rows("select * from M_2W");
        for (db::Connection* database : {&session.window.shared(), &session.local}) {
            db::Transaction tx{*database};
            copy_rows(tx, rows, "DAT_MITUMORI_M");
            tx.commit();
        }
    };
    const auto by_key = [&] {
        session.office.expect_message("登録しました。");
        session.office.press(Shift + F3);
    };
    comparison.run({.measured = by_key, .floor = bare_inserts});
}

void recall_all(bench::Comparison& comparison) {
    Session session{test::Office::Contents::large};
    Cover cover{.job = "大きな工事"};
    register_estimate(session.window.shared(), session.local, cover, {});
    const auto bare_inserts = [&] {
        db::Transaction tx{session.local};
        copy_rows(
            tx,
            session.window.shared().rows("select * from DAT_MITUMORI_M where M_NO = :M_NO", {{"M_NO", cover.number}}),
            all_lines);
        tx.commit();
    };
    const auto by_key = [&] {
        session.office.expect_dialog("Form_MITU_IN", [&] { session.office.press(Qt::Key_Return); });
        session.office.press(F2);
    };
    // The rows deleted are collected by the next write that meets them, not by a read: left, the command's own delete
    // would collect them, where the floor's inserts do not.
    const auto empty = [&] {
        replace_lines(session.local, {});
        session.local.run("delete from M_2W");
    };
    comparison.run({.measured = by_key, .floor = bare_inserts, .before_measured = empty, .before_floor = empty});
}

const bench::Case estimate_cell{"estimate_cell", 1.5, cell};
const bench::Case estimate_page{"estimate_page", 2.0, page};
const bench::Case estimate_reprice{"estimate_reprice", 3.0, reprice_all};
const bench::Case estimate_register{"estimate_register", 2.0, register_all};
const bench::Case estimate_recall{"estimate_recall", 1.75, recall_all};

}  // namespace
