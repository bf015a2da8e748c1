#include "harness.h"
#include "ordering/screens/ordering_window.h"
#include "ordering/store/job_orders.h"
#include "platform/db/transaction.h"
#include "platform/ui/messages.h"
#include "support/office.h"

namespace {

using namespace ui::keys;

constexpr int large_job = 2000;
constexpr int small_job = 50;
constexpr int work_types = 5;
constexpr int traders = 4;

const QString line_columns =
    "K_NO, L_KUBUN, M_KUBUN, S_KUBUN, KAMOKU, T_NAME01, T_NAME02, T_NAME03, B_CD, TAN, J_KAZU, KIN_01, KIN_02, KIN_03, "
    "KIN_04, KIN_05, T_CD_2, HT_NO, H_DATE";

/// The large site with two more jobs, each numbered after the count of its lines.
class Jobs : public test::Office {
public:
    Jobs() : Office{Contents::large} {
        add_job(large_job);
        add_job(small_job);
        window = &start<ordering::OrderingWindow>();
    }

    void put_away() {
        focus("KOUJI_NO");
        expect_question("初期化しますか？", Answer::yes);
        press(Qt::Key_Delete);
    }
    void call_up(int job) { fill("KOUJI_NO", QString::number(job) + "L\n"); }

    void edit_quantity(int job) {
        put_away();
        call_up(job);
        choose("PageControl1", "発注内訳書");
        grid("DBGrid3").dataset().locate({{"CD", 1101}});
        focus("DBGrid2");
        grid("DBGrid2").select_field("J_KAZU");
        type("7");
        if (grid("DBGrid2").dataset().count() != job / work_types) throw Failure{"the job is not loaded"};
    }

    ordering::OrderingWindow* window = nullptr;

private:
    void add_job(int lines) {
        const QString number = QString::number(lines) + 'L';
        db::Transaction tx{shared()};
        tx.insert("DAT_KOUJI", {{"CNT", 900'000 + lines}, {"K_NO", number}, {"K_NAME1", "新築工事"}});
        for (int line = 0; line < lines; ++line) {
            tx.run(R"(insert into DAT_JIKKOU_MEISAI (K_NO, L_KUBUN, M_KUBUN, S_KUBUN, KAMOKU, T_NAME01, T_NAME02, TAN,
                                                     J_KAZU, KIN_01, KIN_03, KIN_04, KIN_05, T_CD_2, HT_NO)
                      values (:K_NO, 11, :MIDDLE, :PLACE, 101, :NAME, '型番', '本', 2, 500, 1000, 1000, 1000, :TRADER, 0))",
                   {{"K_NO", number},
                    {"MIDDLE", 1 + line % work_types},
                    {"PLACE", line + 1},
                    {"NAME", "部材 " + QString::number(line)},
                    {"TRADER", 1001 + line % traders}});
        }
        tx.run(R"(insert into DAT_JIKKOU (K_NO, KOUSYU, T_CD_2, HT_NO, KIN_03, KIN_04, KIN_05)
                  select K_NO, 1100 + M_KUBUN, T_CD_2, 0, sum(KIN_04), sum(KIN_03), sum(KIN_05)
                  from DAT_JIKKOU_MEISAI where K_NO = :K_NO group by K_NO, M_KUBUN, T_CD_2)",
               {{"K_NO", number}});
        tx.commit();
    }
};

/// The large job's lines from one database in place of those in the other, and nothing else.
void copy_lines(db::Connection& from, const QString& which, db::Connection& to) {
    const db::Values job{{"K_NO", QString::number(large_job) + 'L'}};
    const QString insert = "insert into DAT_JIKKOU_MEISAI (" + line_columns +
                           ") values (:" + QString{line_columns}.replace(", ", ", :") + ')';
    db::Rows lines = from.rows("select " + line_columns + " from DAT_JIKKOU_MEISAI " + which, job);
    if (lines.size() != large_job) throw Failure{"the job's lines are missing"};
    db::Transaction tx{to};
    tx.run("delete from DAT_JIKKOU_MEISAI where K_NO = :K_NO", job);
    for (db::Row& line : lines) {
        line.set("K_NO", job[0].value);
        tx.run(insert, line.values());
    }
    tx.commit();
}

void load(bench::Comparison& comparison) {
    Jobs office;
    const auto put_away = [&] { office.put_away(); };
    comparison.run({.measured = [&] { office.call_up(large_job); },
                    .floor =
                        [&] {
                            copy_lines(office.shared(), "where K_NO = :K_NO", office.window->desk().local);
                            office.window->repaint();
                        },
                    .before_measured = put_away,
                    .before_floor = put_away});
}

void register_job(bench::Comparison& comparison) {
    Jobs office;
    office.call_up(large_job);
    const auto expect_message = [&] { office.expect_message("登録しました。"); };
    // The floor's copy changes the job's orders as another PC would; the program is to take it as seen, or its next
    // registration would be refused as a conflict.
    const auto take_floor_as_seen = [&] {
        ordering::Desk& desk = office.window->desk();
        desk.orders_version = ordering::orders_version(office.shared(), desk.job.K_NO);
        expect_message();
    };
    comparison.run({.measured = [&] { office.press(F3); },
                    .floor =
                        [&] {
                            copy_lines(office.window->desk().local, {}, office.shared());
                            ui::inform("登録しました。");
                        },
                    .before_measured = take_floor_as_seen,
                    .before_floor = expect_message});
}

void enter_in_line(bench::Comparison& comparison) {
    Jobs office;
    const auto enter = [&] { office.press(Qt::Key_Return); };
    comparison.run({.measured = enter,
                    .floor = enter,
                    .before_measured = [&] { office.edit_quantity(large_job); },
                    .before_floor = [&] { office.edit_quantity(small_job); }});
}

const bench::Case order_load{"order_load", 3.0, load};
const bench::Case order_register{"order_register", 3.0, register_job};
const bench::Case order_cell{"order_cell", 2.0, enter_in_line};

}  // namespace
