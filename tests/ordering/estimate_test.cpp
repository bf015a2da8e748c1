#include "platform/db/transaction.h"
#include "platform/ui/buttons.h"
#include "small_job.h"

namespace {

using namespace ui::keys;
using testing::ElementsAre;

class EstimateImport : public testing::Test, public test::SmallJob {
protected:
    EstimateImport() {
        const QStringList columns{"L_KUBUN", "M_KUBUN", "S_KUBUN", "BL_KUBUN", "BM_KUBUN", "KAMOKU",
                                  "NAME01",  "NAME02",  "J_KAZU",  "KIN_01",   "KIN_03",   "S_CD"};
        const db::Value none;
        const std::vector<std::vector<db::Value>> lines{
            {1, 0, 0, 3, 0, 9999, "木工事", none, 1, 9000, 9000, none},
            {1, 1, 0, 3, 2, 9998, "大工工事", none, 1, 9000, 9000, none},
            {1, 1, 1, 3, 1, none, "間柱", none, 3, 333.33, 1000, 5},
            {1, 1, 2, 3, 1, none, "合板", none, 2, 1000, 2000, 7},
            {1, 1, 3, 3, 1, none, "合板", none, 3, 1000, 3000, 7},
            {1, 1, 4, 12, 34, none, "金物", none, 100, 1.15, 115, none},
            {1, 1, 5, 0, 0, none, none, "***　小　　計　***", none, none, 6115, none},
            {1, 1, 6, 0, 0, none, none, "延床面積", 120, none, 1, none},
            {2, 0, 0, 4, 2, none, "諸経費", none, 1, 700, 700, none},
        };
        db::Transaction tx{shared()};
        tx.insert("DAT_MITUMORI_H", {{"M_NO", 12}});
        for (int counter = 0; const auto& line : lines) {
            db::Values values{{"M_NO", 12}, {"CNT", ++counter}};
            for (int i = 0; i < columns.size(); ++i) values.push_back({columns[i], line[i]});
            tx.insert("DAT_MITUMORI_M", values);
        }
        tx.commit();
    }

    void take_estimate(ui::FunctionKey key) {
        expect_pick("Form_mitu_kensaku", "M_NO", 12);
        press(key);
    }
    void import_and_register() {
        expect_message("管理者機能を有効にしました。");
        press(Shift + F1);
        take_estimate(F9);
        register_orders();
    }
};

TEST_F(EstimateImport, GoesByTheLinesOwnCodes) {
    import_and_register();
    EXPECT_THAT(registered_lines(),
                ElementsAre("0|0|0|金物|115", "301|5|0|間柱|999", "301|7|0|合板|5000", "402|0|0|諸経費|700"));
    EXPECT_THAT(test::row_texts(grid("DBGrid1")),
                ElementsAre("未 設 定||115|115|115|||||", "構造材|緑野|999|999|999|||||",
                            "構造材|大石|5,000|5,000|5,000|||||", "外壁工事||700|700|700|||||"));
    EXPECT_FALSE(desk().lists_all_work_types);
}

TEST_F(EstimateImport, GoesByTheNamesAboveTheLines) {
    click("CheckBox14");
    click("CheckBox10");
    import_and_register();
    EXPECT_THAT(registered_lines(),
                ElementsAre("302|5|0|間柱|999", "302|7|0|合板|2000", "302|7|0|合板|3000", "302|0|0|金物|115"));
}

TEST_F(EstimateImport, NeverOpensTheWayOverIssuedOrders) {
    shared().run("insert into DAT_KOUJI (CNT, K_NO, K_NAME1, X_DATE01) values (2, '78', '新規', current_date)");
    expect_pick("work_sel", "K_NO", "78");
    press(F5);
    ASSERT_TRUE(find<ui::CheckBox>("CheckBox4").checked());
    take_estimate(F9);
    EXPECT_TRUE(desk().local.is_unregistered());
    EXPECT_FALSE(find<ui::CheckBox>("CheckBox4").checked()) << "the breakdown lists the estimate's work types only";

    expect_pick("work_sel", "K_NO", "77");
    expect_question("工事番号 77 の工事を呼び出すと、この変更は失われます。", Answer::yes);
    press(F5);
    expect_message("発注済みデーターが有ります。");
    press(F9);
}

TEST_F(EstimateImport, AddedLinesKeepTheirAmountsAndReachTheBudgetWhenEdited) {
    take_estimate(Shift + F9);
    EXPECT_EQ(text("KIN_Y2"), "410,000");
    EXPECT_THAT(work_rows("select KIN_03 from DAT_JIKKOU_MEISAI where T_NAME01 = '間柱'"), ElementsAre("1000"));
    edit_work_type(301);
    register_orders();
    EXPECT_THAT(registered_lines(), testing::Contains("1234|0|0|金物|115"));
    EXPECT_THAT(registered_budget(), testing::Contains("301|7|0|5000|5000"));
}

TEST_F(EstimateImport, AnImportIsWholeOrNotAtAll) {
    shared().run("insert into DAT_KOUJI (CNT, K_NO, K_NAME1, X_DATE01) values (2, '78', '新規', current_date)");
    const struct {
        const char* import;
        const char* job;
        ui::FunctionKey key;
    } imports[] = {{"replacing the lines", "78", F9}, {"adding to them", "77", Shift + F9}};
    for (const auto& [import, job, key] : imports) {
        SCOPED_TRACE(import);
        expect_pick("work_sel", "K_NO", job);
        // The first import's lines are not registered.
        if (desk().local.is_unregistered()) expect_question("この変更は失われます。", Answer::yes);
        press(F5);
        const auto work = [&] {
            return work_rows("select * from DAT_JIKKOU order by KOUSYU, T_CD_2, HT_NO") +
                   work_rows("select * from DAT_JIKKOU_MEISAI order by L_KUBUN, M_KUBUN, S_KUBUN");
        };
        const QStringList before = work();
        const QStringList shown = test::row_texts(grid("DBGrid1"));
        EXPECT_GT(fail_each_write(
                      desk().local, [&] { take_estimate(key); },
                      [&] {
                          EXPECT_EQ(work(), before);
                          EXPECT_EQ(test::row_texts(grid("DBGrid1")), shown);
                          EXPECT_FALSE(desk().local.is_unregistered()) << "nothing was written";
                      }),
                  1);
        EXPECT_NE(work(), before);
        EXPECT_TRUE(desk().local.is_unregistered());
    }
}

TEST(OrderingRoad, FromTheEstimateToRegisteredOrders) {
    test::OrderingOffice office;
    const db::Value estimate = office.shared().value("select M_NO from DAT_KOUJI where K_NO = '1010'");
    office.call_up("1010");
    office.expect_pick("Form_mitu_kensaku", "M_NO", estimate);
    office.press(F9);
    const QStringList cost =
        office.rows("select sum(KIN_03) from DAT_MITUMORI_M where M_NO = :M_NO and coalesce(KAMOKU, 0) < 998",
                    {{"M_NO", estimate}});
    EXPECT_EQ(office.text("KIN_Y1").remove(','), cost.at(0));

    office.show_page("発注内訳書");
    office.focus("DBGrid2");
    office.expect_dialog("trad_sen2", [&] {
        office.fill("Edit1", "104\n");
        office.click("BitBtn2");
    });
    test::double_click_cell(office.grid("DBGrid2"), 1, "S_NAME");
    EXPECT_EQ(office.grid("DBGrid4").dataset().count(), 2);
    office.screenshot();

    // Lines of a past estimate go above a line that has figures.
    const int lines_before = office.grid("DBGrid2").dataset().count();
    office.expect_dialog("Form_mitu_sel", [&] {
        office.double_click("DBGrid1");
        office.click("BitBtn1");
    });
    office.press(F9);
    EXPECT_EQ(office.grid("DBGrid2").dataset().count(), lines_before + 1);

    office.show_page("予算集計表");
    const QStringList budget = test::row_texts(office.grid("DBGrid1"));
    office.register_orders();

    office.restart();
    office.call_up("1010");
    EXPECT_EQ(test::row_texts(office.grid("DBGrid1")), budget);
    EXPECT_EQ(office.rows("select KOUSYU, T_CD_2, KIN_04, KIN_05 from DAT_JIKKOU where K_NO = '1010' order by 1, 2"),
              office.rows("select L_KUBUN * 100 + M_KUBUN, T_CD_2, sum(KIN_03), sum(KIN_05) from DAT_JIKKOU_MEISAI"
                          " where K_NO = '1010' group by 1, 2 order by 1, 2"));
}

}  // namespace
