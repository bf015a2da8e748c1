#include "harness.h"
#include "ordering/screens/ordering_window.h"
#include "platform/db/transaction.h"
#include "platform/system/clock.h"
#include "support/office.h"

namespace {

constexpr int many_traders = 40;
constexpr int few_traders = 4;
constexpr int lines_per_trader = 12;

/// A job that is numbered after the count of its traders, none of whom has been ordered from.
void write_job(db::Connection& shared, int traders) {
    const db::NamedValue job{"K_NO", QString::number(traders) + "T"};
    db::Transaction tx{shared};
    tx.update_or_insert("DAT_KOUJI", {{"CNT", 9000 + traders}, {"K_NAME1", "計測"}}, {job});
    for (const QString table : {"DAT_JIKKOU", "DAT_JIKKOU_MEISAI"})
        tx.run("delete from " + table + " where K_NO = :K_NO", {job});
    for (int trader = 1; trader <= traders; ++trader) {
        tx.insert("DAT_JIKKOU", {job, {"KOUSYU", 301}, {"T_CD_2", trader}, {"KIN_03", 1200}, {"KIN_04", 1200}});
        for (int line = 1; line <= lines_per_trader; ++line) {
            tx.insert("DAT_JIKKOU_MEISAI", {job,
                                            {"L_KUBUN", 3},
                                            {"M_KUBUN", 1},
                                            {"S_KUBUN", line},
                                            {"T_NAME01", "柱"},
                                            {"T_CD_2", trader},
                                            {"KIN_03", 100}});
        }
    }
    tx.commit();
}

/// The ordering program with a job of so many traders on its slip page, ready to print all of them.
struct SlipDesk {
    test::Office office{test::Office::Contents::sample};
    ordering::OrderingWindow* window = nullptr;

    void prepare(int traders) {
        write_job(office.shared(), traders);
        office.printer.jobs.clear();
        window = &office.start<ordering::OrderingWindow>();
        office.fill("KOUJI_NO", QString::number(traders) + "T\n");
        office.choose("PageControl1", "発注書発行");
        office.choose("ComboBox1", "発･請書･請求(横)");
        office.click("Button16");
    }

    void print() {
        office.expect_dialog("Form6", [&] {
            office.click("SpeedButton2");
            office.click("BitBtn1");
        });
        office.press(ui::keys::F11);
    }
};

void print_slips(bench::Comparison& comparison) {
    SlipDesk desk;
    const auto print = [&] { desk.print(); };
    comparison.run({.measured = print,
                    .floor = print,
                    .before_measured = [&] { desk.prepare(many_traders); },
                    .before_floor = [&] { desk.prepare(few_traders); },
                    .floor_factor = many_traders / few_traders});
}

/// The slips of many traders against what they need beyond their typesetting: the job's lines and traders read, each
/// trader's order stamped in both databases, and the papers put together.
void compare_slips_40(bench::Comparison& comparison) {
    SlipDesk desk;
    test::Office& office = desk.office;
    const auto prepare = [&] { desk.prepare(many_traders); };
    const auto print = [&] { desk.print(); };
    prepare();
    print();
    const std::vector<report::Recorder::Job> printed = office.printer.jobs;
    if (printed.empty()) throw std::runtime_error{"no slip was printed"};

    const db::Values job{{"K_NO", QString::number(many_traders) + "T"}};
    const auto stamp = [&](db::Connection& database, int trader, const QString& of_job) {
        db::Transaction tx{database};
        const db::Values values{
            {"K_NO", job[0].value}, {"T_CD_2", trader}, {"HT_NO", trader}, {"H_DATE", sys::today()}};
        for (const QString table : {"DAT_JIKKOU", "DAT_JIKKOU_MEISAI"}) {
            tx.run("update " + table + " set H_DATE = :H_DATE, HT_NO = :HT_NO where T_CD_2 = :T_CD_2" + of_job, values);
        }
        tx.commit();
    };
    const auto read_and_put_together = [&] {
        for (int trader = 1; trader <= many_traders; ++trader) {
            stamp(desk.window->desk().local, trader, {});
            stamp(office.shared(), trader, " and K_NO = :K_NO");
        }
        bench::keep(office.shared().rows("select * from DAT_KOUJI where K_NO = :K_NO", job));
        bench::keep(office.shared().rows("select * from DAT_JIKKOU where K_NO = :K_NO", job));
        bench::keep(office.shared().rows(
            "select a.*, b.* from DAT_JIKKOU_MEISAI a left join MAS_SIIRE b on b.T_CD = a.T_CD_2 where a.K_NO = :K_NO "
            "order by a.T_CD_2, a.L_KUBUN, a.M_KUBUN, a.S_KUBUN",
            job));
        for (const report::Recorder::Job& slip : printed) bench::put_together(slip.document);
    };
    comparison.run(
        {.measured = print, .floor = read_and_put_together, .before_measured = prepare, .before_floor = prepare});
}

const bench::Case order_slips{"order_slips", 1.2, print_slips, 5};
const bench::Case slips_40{"slips_40", 1.5, compare_slips_40, 5};

}  // namespace
