#include "harness.h"
#include "ordering/screens/ordering_window.h"
#include "platform/db/transaction.h"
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

void print_slips(bench::Comparison& comparison) {
    test::Office office{test::Office::Contents::sample};
    const auto prepare = [&](int traders) {
        write_job(office.shared(), traders);
        office.printer.jobs.clear();
        office.start<ordering::OrderingWindow>();
        office.fill("KOUJI_NO", QString::number(traders) + "T\n");
        office.choose("PageControl1", "発注書発行");
        office.choose("ComboBox1", "発･請書･請求(横)");
        office.click("Button16");
    };
    const auto print = [&] {
        office.expect_dialog("Form6", [&] {
            office.click("SpeedButton2");
            office.click("BitBtn1");
        });
        office.press(ui::keys::F11);
    };
    comparison.run({.measured = print,
                    .floor = print,
                    .before_measured = [&] { prepare(many_traders); },
                    .before_floor = [&] { prepare(few_traders); },
                    .floor_factor = many_traders / few_traders});
}

const bench::Case order_slips{"order_slips", 1.2, print_slips, 5};

}  // namespace
