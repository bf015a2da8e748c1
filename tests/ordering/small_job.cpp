#include "small_job.h"

#include "platform/db/schema.h"

namespace test {
namespace {

const char* const rows_of_job = R"(
    delete from MAS_KOUSYU_01;
    delete from MAS_KOUSYU_02;
    insert into MAS_KOUSYU_01 (BL_KUBUN, NAME01) values (3, '木工事');
    insert into MAS_KOUSYU_01 (BL_KUBUN, NAME01) values (4, '外装');
    insert into MAS_KOUSYU_02 (BL_KUBUN, BM_KUBUN, NAME01) values (3, 1, '構造材');
    insert into MAS_KOUSYU_02 (BL_KUBUN, BM_KUBUN, NAME01) values (3, 2, '大工工事');
    insert into MAS_KOUSYU_02 (BL_KUBUN, BM_KUBUN, NAME01) values (4, 2, '外壁工事');
    insert into MAS_SIIRE (T_CD, T_NAME01, T_NAME03, KU_KOUSYU) values (5, '緑野木材株式会社', '緑野', 301);
    insert into MAS_SIIRE (T_CD, T_NAME01, T_NAME03, KU_KOUSYU) values (7, '大石建築', '大石', 301);
    insert into MAS_SIIRE (T_CD, T_NAME01, T_NAME03, KU_KOUSYU) values (9, '久保田', 'O''Kubo', 301);
    insert into DAT_KOUJI (CNT, K_NO, K_NAME1, KIN_02, KIN_03, KIN_04, KIN_05, X_DATE01, TANTOU_NAME01)
        values (1, '77', '山田様邸', 500000, 30000, 10000, 520000, current_date, '石川');

    insert into DAT_JIKKOU (K_NO, KOUSYU, T_CD_2, HT_NO, KIN_03, KIN_04, KIN_05, S_DATE_0, KOUTEI_01)
        values ('77', 301, 5, 0, 160000, 160000, 100000, '2024-05-01', '搬入');
    insert into DAT_JIKKOU (K_NO, KOUSYU, T_CD_2, HT_NO, H_DATE, KIN_03, KIN_04, KIN_05, S_DATE_0, KOUTEI_01)
        values ('77', 301, 7, 3, '2024-04-01', 50000, 50000, 0, '2024-05-10', '刻み');
    insert into DAT_JIKKOU (K_NO, KOUSYU, T_CD_2, HT_NO, H_DATE, KIN_03, KIN_04, KIN_05)
        values ('77', 302, 7, 3, '2024-04-01', 200000, 200000, 250000);

    insert into DAT_JIKKOU_MEISAI (K_NO, L_KUBUN, M_KUBUN, S_KUBUN, KAMOKU, T_NAME01, TAN, J_KAZU, KIN_01, KIN_03, KIN_05,
                                   T_CD_2, HT_NO, H_DATE)
        select '77', 3, 1, 1, 0, '土台', '本', 10, 10000, 100000, 100000, 5, 0, cast(null as date) from RDB$DATABASE
        union all select '77', 3, 1, 2, 0, '柱', '本', 20, 3000, 60000, 0, 5, 0, null from RDB$DATABASE
        union all select '77', 3, 1, 3, 0, '梁', '本', 5, 10000, 50000, 0, 7, 3, date '2024-04-01' from RDB$DATABASE
        union all select '77', 3, 2, 4, 0, '建方', '式', 1, 200000, 200000, 250000, 7, 3, date '2024-04-01'
            from RDB$DATABASE;
    update DAT_JIKKOU_MEISAI set T_NAME01 = trim(T_NAME01);
)";

}  // namespace

SmallJob::SmallJob() : OrderingOffice{Contents::empty} {
    db::run_script(shared(), rows_of_job);
    call_up("77");
}

void SmallJob::edit_work_type(int code) {
    show_page("発注内訳書");
    focus("DBGrid3");
    const db::Dataset& list = grid("DBGrid3").dataset();
    for (int steps = list.count(); steps > 0 && list["CD"].integer() != code; --steps) {
        press(list["CD"].integer() < code ? Qt::Key_Down : Qt::Key_Up);
    }
    ASSERT_EQ(list["CD"].integer(), code);
}

void SmallJob::click_line(int record, const QString& field, Qt::KeyboardModifiers modifiers) {
    focus("DBGrid2");
    click_cell(grid("DBGrid2"), record, field, modifiers);
}

void SmallJob::expect_calculator(const QString& formula) {
    expect_dialog("keisan_in", [this, formula] { fill("Edit1", formula + '\n'); });
}

QStringList SmallJob::orders_shown() {
    QStringList shown;
    for (const QString& row : row_texts(grid("DBGrid4"))) shown << row.section('|', 1, 4) + '|' + row.section('|', 8);
    return shown;
}

QStringList SmallJob::registered_lines() {
    return rows(
        "select L_KUBUN * 100 + M_KUBUN, T_CD_2, HT_NO, coalesce(T_NAME01, T_NAME02), KIN_03 from DAT_JIKKOU_MEISAI"
        " where K_NO = '77' order by S_KUBUN");
}

QStringList SmallJob::registered_budget() {
    return rows("select KOUSYU, T_CD_2, HT_NO, KIN_03, KIN_04 from DAT_JIKKOU where K_NO = '77' order by 1, 2, 3, 4");
}

}  // namespace test
