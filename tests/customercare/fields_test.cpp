#include "customercare/screens/care_window.h"
#include "platform/db/schema.h"
#include "support/field_sweep.h"
#include "support/grid_driver.h"

namespace {

using namespace ui::keys;

/// A reception as the list of all receptions gives it to its page.
void open_reception(test::Office& office, const QString& number) {
    office.start<customercare::CareWindow>();
    office.choose("PageControl1", " 受付一覧 ");
    office.press(F2);
    const int row = static_cast<int>(test::column_texts(office.grid("DBGrid5"), "T_NO").indexOf(number)) + 1;
    if (row > 0) test::double_click_cell(office.grid("DBGrid5"), row, "T_NO");
}

const QString date_rule = "a part of the date left empty is today's, which the date shows once registered";

TEST(Fields, EveryFieldOfEveryScreen) {
    test::Office office;
    db::run_script(office.shared(), R"(
        insert into MAS_SYAIN (CD, NAME, KU_E) values (11, '営業一', 1);
        insert into MAS_SYAIN (CD, NAME, KU_E) values (12, '事務二', 1);
        insert into LOOK_OUTAI values (1, '点検');
        insert into MAS_TOKUI (T_CD, T_KEY, T_NAME01, T_TEL) values (1, 'ﾔﾏﾀﾞ', '山田 太郎', '03-1111-2222');
        insert into DAT_OB_U (T_NO, S_DATE1, T_CD, U_CD, U_TANTOU, S_TANTOU, BIKOU1, MEMO1)
            values (101, '2021-04-01', 1, 1, 11, 12, '雨漏り', '二階の窓');
        insert into DAT_OB_U (T_NO, S_DATE1, T_CD, U_CD, U_TANTOU, S_TANTOU, BIKOU1)
            values (102, '2021-04-02', 1, 1, 11, 12, '網戸');)");

    test::FieldScreen reception{
        .page = "受付",
        .open = [](test::Office& office) { open_reception(office, "101"); },
        .keep = [](test::Office& office) { office.press(F3); },
        .call_up = [](test::Office& office,
                      const test::FieldTexts&) { open_reception(office, office.text("E_U_NO_1")); },
        .stored = "select T_NO, S_DATE1, T_CD, U_CD, U_TANTOU, S_TANTOU, BIKOU1, MEMO1 from DAT_OB_U order by T_NO",
        .fields = test::parts_left_empty_are_today("01", date_rule),
        .other_dialogs = {{.name = "Form_kouzou_sel",
                           .reason = "the list of the field's codes, which keeps nothing but the code picked"},
                          {.name = "Form_tantou_sel",
                           .reason = "the staff picker, which keeps nothing but the code picked into the field"},
                          {.name = "KYAKU_SEL",
                           .reason = "the customer picker, which keeps nothing but the customer that it calls up"}},
    };
    reception.fields.push_back(
        {.name = "E_KEY_1", .skip = true, .reason = "the search key calls up another customer, whose contact it is"});
    // A contact once handled leaves the unprocessed list: the handling page takes it from the customer's history, and
    // its date stays as it stands, as it does for every contact taken from there.
    const auto from_history = [](test::Office& office, const QString& number) {
        office.fill("E_KEY_2", "1\n");
        for (int place = 1; place <= 3; ++place) {
            const QString card = "DBCtrlGrid2_T_NO_" + QString::number(place);
            if (office.text(card) == number) return office.double_click(card);
        }
    };
    test::FieldScreen handling{
        .page = "対応",
        .open =
            [from_history](test::Office& office) {
                office.start<customercare::CareWindow>();
                office.choose("PageControl1", "　対　応　");
                from_history(office, "102");
            },
        .keep = [](test::Office& office) { office.press(F3); },
        .call_up = [from_history](test::Office& office,
                                  const test::FieldTexts&) { from_history(office, office.text("E_U_NO_2")); },
        .stored = "select T_NO, S_NO, E_DATE1, S_TANTOU, BIKOU2, MEMO2 from DAT_OB_U order by T_NO",
        .fields = test::parts_left_empty_are_today("02", date_rule),
    };
    test::sweep_fields(office, "customercare", {reception, handling});
}

TEST(Fields, EverySearchWordAndFilter) {
    test::Office office;
    db::run_script(office.shared(), R"(
        insert into MAS_SYAIN (CD, NAME, KU_E) values (11, '営業一', 1);
        insert into MAS_SYAIN (CD, NAME, KU_E) values (12, '事務二', 1);
        insert into LOOK_OUTAI values (1, '点検');
        insert into LOOK_OUTAI values (2, '修理');
        insert into MAS_TOKUI (T_CD, T_KEY, T_NAME01) values (1, 'ﾔﾏﾀﾞ', '山田 太郎');
        insert into DAT_OB_U (T_NO, S_DATE1, T_CD, U_CD, U_TANTOU, S_TANTOU) values (101, '2021-04-01', 1, 1, 11, 12);
        insert into DAT_OB_U (T_NO, S_DATE1, T_CD, U_CD, U_TANTOU, S_TANTOU) values (102, '2021-04-02', 1, 2, 12, 11);
        insert into DAT_OB_U (T_NO, S_DATE1, T_CD, U_CD, U_TANTOU, S_TANTOU, S_NO)
            values (103, '2021-04-03', 1, 1, 11, 11, 1);)");
    std::vector<test::SearchScreen> lists;
    for (const auto& [page, category, grid, condition] :
         {std::tuple{" 受付一覧 ", "ComboBox2", "DBGrid5", ""},
          {"未処理一覧", "ComboBox3", "DBGrid3", " and S_NO is null"}}) {
        lists.push_back({
            .page = QString{page}.trimmed(),
            .open =
                [page](test::Office& office) {
                    office.start<customercare::CareWindow>();
                    office.choose("PageControl1", page);
                    office.press(ui::keys::F2);
                },
            .search =
                [](test::Office& office) {
                    office.press(Qt::Key_Tab);
                    office.press(ui::keys::F2);
                },
            .list = grid,
            .key = "T_NO",
            .rows = QString{R"(select T_NO, U_TANTOU as "受付担当", S_TANTOU as "担当" from DAT_OB_U
                               where E_DATE04 is null%1)"}
                        .arg(condition),
            .fields = {{.name = category, .skip = true, .reason = "the kind of reception, chosen from its list"}},
        });
    }
    test::sweep_searches(office, "customercare", lists);
}

}  // namespace
