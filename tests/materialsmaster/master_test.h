#pragma once

#include <gmock/gmock.h>

#include "common/store/databases.h"
#include "materialsmaster/screens/master_window.h"
#include "platform/db/schema.h"
#include "support/grid_driver.h"
#include "support/office.h"

namespace materialsmaster {

using namespace ui::keys;
using testing::ElementsAre;
using Answer = test::Driver::Answer;

/// A small master with lines in every table that carries its codes.
class MasterTest : public testing::Test, public test::Office {
protected:
    MasterTest() {
        db::run_script(shared(), R"(
            update or insert into LOOK_KIHON (CD, NAME) values (10001, 'JUTAKU');
            delete from LOOK_TANI;
            delete from LOOK_KAMOKU;)");
        add("MAS_KOUSYU_01 (CNT, BL_KUBUN, NAME01)", {"1, 1, '仮設'", "2, 2, '木工'", "3, 3, '屋根'"});
        add("MAS_KOUSYU_02 (CNT, BL_KUBUN, BM_KUBUN, NAME01, KU_KAMOKU)",
            {"1, 1, 1, '足場', 301", "2, 1, 2, '養生', 401", "1, 2, 1, '構造材', 101", "1, 3, 1, '瓦', null"});
        add("MAS_BUZAI (BL_KUBUN, BM_KUBUN, BS_KUBUN, NAME01, NAME02, TANI, KIN_01, KIN_02)",
            {"1, 1, 1, '単管', '4m', '本', 900, 1200", "1, 1, 2, 'クランプ', null, '個', 333.33, 400",
             "1, 1, 3, '足場板', '4m', '枚', 1000, 0", "1, 2, 1, 'シート', null, '㎡', 80, 100",
             "2, 1, 1, '柱', null, '本', 3000, 4000", "3, 1, 1, '平瓦', null, '式', 200, 300"});
        add("MAS_SIAGE02 (BUI, KOUSYU, BL_KUBUN, BM_KUBUN, NAME_01, NAME_02, TAN)",
            {"-101, 101, 1, 1, '単管', '4m', '本'"});
        add("DAT_MITUMORI_M (CNT, BL_KUBUN, BM_KUBUN)", {"1, 1, 1", "2, 1, 2", "3, 2, 1", "4, 3, 1", "5, 0, 0"});
        add("DAT_JIKKOU (K_NO, KOUSYU)", {"'1', 101", "'2', 102", "'3', 201", "'4', 301", "'5', 0"});
        add("DAT_JIKKOU_MEISAI (K_NO, L_KUBUN, M_KUBUN)", {"'1', 1, 2"});
        add("DAT_MEISAI03 (K_NO, KU_KOUSYU)", {"'1', 102"});
        add("LOOK_TANI (CD, NAME)", {"3, '本'", "7, '枚'"});
    }

    void add(const QString& table, const QStringList& rows) {
        for (const QString& row : rows) shared().run("insert into " + table + " values (" + row + ")");
    }

    /// The template database that F9 to F11 under Shift read: the major 5 "塗装", its material "塗料", and `middles`,
    /// each given as "BL_KUBUN, BM_KUBUN, 'NAME01'".
    static void make_template(const QStringList& middles) {
        common::LocalDatabase source{"..\\HOLVENTA2.FDB"};
        db::run_script(source, R"(
            create table MAS_KOUSYU_01 (BL_KUBUN smallint, NAME01 varchar(40), NAME02 varchar(40));
            create table MAS_KOUSYU_02 (BL_KUBUN smallint, BM_KUBUN smallint, NAME01 varchar(40), NAME02 varchar(40));
            create table MAS_BUZAI (BL_KUBUN smallint, BM_KUBUN smallint, BS_KUBUN integer, KU_KAMOKU smallint,
                NAME01 varchar(40), NAME02 varchar(40), NAME03 varchar(20), TANI varchar(6), B_CD varchar(20),
                KIN_01 float, KIN_02 float, KIN_06 float, S_CD integer, KETA smallint);
            insert into MAS_KOUSYU_01 values (5, '塗装', '');
            insert into MAS_BUZAI (BL_KUBUN, NAME01, KETA) values (5, '塗料', 2);)");
        for (const QString& middle : middles) source.run("insert into MAS_KOUSYU_02 values (" + middle + ", null)");
    }

    void open(const QString& page = "大項目") {
        window = &start<MasterWindow>();
        show(page);
    }
    void show(const QString& page) { choose("PageControl1", page); }

    void expect_questions(const QString& master) {
        if (master.endsWith("項目")) expect_question("過去の見積明細・発注明細も修正変更します。", Answer::yes);
        expect_question(master + "マスターを登録しますか？", Answer::yes);
    }
    void register_list(const QString& master) {
        expect_questions(master);
        expect_message("登録しました。");
        press(F3);
    }
    void delete_row() {
        expect_question("行削除してよろしいですか？", Answer::yes);
        press(Shift + F4);
    }

    QStringList materials(const QString& field = "NAME01") { return test::column_texts(grid("DBGrid3"), field); }
    void go_to_material(int record, const QString& field = "NAME01") {
        test::click_cell(grid("DBGrid3"), record, field);
    }
    QStringList places() { return rows("select BL_KUBUN, BM_KUBUN, NAME01 from MAS_BUZAI order by 1, 2, BS_KUBUN"); }

    /// Everything that a registration can change.
    QStringList stored() {
        QStringList all;
        for (const QString table : {"MAS_KOUSYU_01", "MAS_KOUSYU_02", "MAS_BUZAI", "MAS_SIAGE02", "DAT_SIAGE02",
                                    "DAT_MITUMORI_M", "DAT_JIKKOU", "DAT_JIKKOU_MEISAI", "DAT_MEISAI03", "LOOK_TANI"}) {
            all += rows("select * from " + table);
        }
        return all;
    }
    void expect_all_or_nothing(const QString& master, const QString& grid_name) {
        const QStringList before = stored();
        const QStringList shown = test::row_texts(grid(grid_name));
        const auto action = [&] {
            expect_questions(master);
            expect_message("登録しました。");
            press(F3);
        };
        EXPECT_GT(fail_each_write(window->shared(), action,
                                  [&] {
                                      EXPECT_EQ(stored(), before);
                                      EXPECT_EQ(test::row_texts(grid(grid_name)), shown);
                                  }),
                  2);
        EXPECT_NE(stored(), before);
    }

    MasterWindow* window = nullptr;
};

}  // namespace materialsmaster
