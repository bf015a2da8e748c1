#include "obcustomers/screens/inspection_window.h"
#include "platform/db/schema.h"
#include "platform/system/clock.h"
#include "platform/text/date_edits.h"
#include "support/field_sweep.h"

namespace {

using namespace ui::keys;

void open_check_items(test::Office& office) {
    office.start<obcustomers::InspectionWindow>();
    office.choose("PageControl1", "点検初期値");
}

/// The header above the pages chooses which houses are listed: it keeps nothing of its own.
std::vector<test::FieldRule> header_skipped(const QStringList& kept = {}) {
    std::vector<test::FieldRule> rules;
    for (const char* name : {"NEN01", "TUKI01", "HI01", "NEN02", "TUKI02", "HI02", "SaNumEdit1", "SaNumEdit2",
                             "E_tan_01", "E_tan_02", "E_tan_03", "E_tan_04"}) {
        if (!kept.contains(name))
            rules.push_back({.name = name, .skip = true, .reason = "a filter of the list, which keeps nothing"});
    }
    return rules;
}

TEST(Fields, EveryFieldOfEveryScreen) {
    test::Office office;
    db::run_script(office.shared(), R"(
        insert into MAS_SYAIN (CD, NAME) values (1, '営業一');
        insert into MAS_TOKUI (T_CD, T_KEY, T_NAME01) values (1, 'ﾔﾏﾀﾞ', '山田 太郎');
        insert into DAT_KOUJI (K_NO, K_NAME1, T_CD_1, X_DATE07, TANTOU_CD1, TANTOU_CD3)
            values ('A', '山田邸新築工事', 1, current_date, 1, 1);
        insert into MAS_TENKEN (CD, KIKAN, BUI, TENKEN, KOUMOKU) values (1, 0, '屋根', '目視', 'ひび割れ');)");

    const test::FieldScreen check_items{
        .page = "点検初期値",
        .open = open_check_items,
        .keep = [](test::Office& office) { office.press(F3); },
        .call_up = [](test::Office& office, const test::FieldTexts&) { open_check_items(office); },
        .stored = "select KIKAN, CD, BUI, TENKEN, KOUMOKU from MAS_TENKEN order by KIKAN, CD",
        .fields = header_skipped(),
        .other_dialogs = {{.name = "Form_tantou_sel",
                           .reason = "the staff picker, which keeps nothing but the code picked into the field"}},
    };
    // The transfer keeps the period's start as the date of each visit; the period itself lives on the screen alone,
    // which shows it as it was transferred.
    test::FieldScreen transfer{
        .page = "点検顧客を対応表に転送",
        .open =
            [](test::Office& office) {
                office.start<obcustomers::InspectionWindow>();
                office.press(F2);
                office.press(F8);
            },
        .keep = [](test::Office& office) { office.click("SpeedButton4"); },
        .call_up = [](test::Office&, const test::FieldTexts&) {},
        // Without the visit's number, which its generator gives.
        .stored = "select S_DATE1, T_CD, U_TANTOU, S_TANTOU, U_CD, BIKOU1 from DAT_OB_U order by S_DATE1",
        .fields = header_skipped({"NEN01", "TUKI01", "HI01"}),
        // Each house listed is visited on the period's start, in place of the visits of that day that nobody has
        // handled yet.
        .stores =
            [](const test::FieldTexts& shown, const QStringList& before) {
                const text::DateEdits start{shown.at("NEN01"), shown.at("TUKI01"), shown.at("HI01")};
                const QDate day = text::edits_to_date(start, sys::today()).date;
                if (!day.isValid()) return before;
                const QString visit = day.toString("yyyy/MM/dd");
                QStringList after;
                for (const QString& row : before) {
                    if (!row.startsWith(visit + '|')) after << row;
                }
                after << visit + "|1|1|1|999|完了検査";
                after.sort();
                return after;
            },
        .other_dialogs = {{.name = "work_sel",
                           .reason = "the job picker, which keeps nothing but the job that it calls up"}},
    };
    for (test::FieldRule& part : test::parts_left_empty_are_today(
             "01", "a part of the period's start left empty is today's, which the start shows once transferred"))
        transfer.fields.push_back(std::move(part));
    test::sweep_fields(office, "obcustomers", {check_items, transfer});
}

TEST(Fields, EveryFilterOfTheList) {
    test::Office office;
    db::run_script(office.shared(), R"(
        insert into MAS_SYAIN (CD, NAME) values (1, '営業一');
        insert into MAS_SYAIN (CD, NAME) values (2, '工務二');
        insert into LOOK_TIKU (CD, NAME) values (1, '北区');
        insert into LOOK_TIKU (CD, NAME) values (2, '南区');
        insert into MAS_TOKUI (T_CD, T_KEY, T_NAME01, CD_TIKU) values (1, 'ﾔﾏﾀﾞ', '山田 太郎', 1);
        insert into MAS_TOKUI (T_CD, T_KEY, T_NAME01, CD_TIKU) values (2, 'ｻﾄｳ', '佐藤 次郎', 2);
        insert into DAT_KOUJI (K_NO, K_NAME1, T_CD_1, X_DATE07, TANTOU_CD1, TANTOU_CD3, KUBUN_03)
            values ('A', '山田邸新築工事', 1, current_date, 1, 2, 1);
        insert into DAT_KOUJI (K_NO, K_NAME1, T_CD_1, X_DATE07, TANTOU_CD1, TANTOU_CD3, KUBUN_03)
            values ('B', '佐藤邸新築工事', 2, current_date, 2, 1, 1);
        insert into DAT_KOUJI (K_NO, K_NAME1, T_CD_1, X_DATE07, TANTOU_CD1, TANTOU_CD3, KUBUN_03)
            values ('C', '佐藤邸増築工事', 2, current_date, 1, 1, 2);
        insert into MAS_TENKEN (CD, KIKAN, BUI, TENKEN, KOUMOKU) values (1, 0, '屋根', '目視', 'ひび割れ');)");
    std::vector<test::SearchRule> period;
    for (const char* name : {"NEN01", "TUKI01", "HI01", "NEN02", "TUKI02", "HI02", "SaNumEdit1", "SaNumEdit2"}) {
        period.push_back({.name = name,
                          .skip = true,
                          .reason = "the period of the inspections, which chooses the houses that F2 reads, not those "
                                    "that the list shows of them"});
    }
    const test::SearchScreen targets{
        .page = "点検先一覧",
        .open =
            [](test::Office& office) {
                office.start<obcustomers::InspectionWindow>();
                office.press(F2);
            },
        .list = "DBGrid1",
        .key = "K_NO",
        .rows = R"(select a.K_NO, a.TANTOU_CD1 as "営業担当", a.TANTOU_CD3 as "工事担当", b.CD_TIKU as "地区",
                   a.KUBUN_03 as "工事区分" from DAT_KOUJI a join MAS_TOKUI b on b.T_CD = a.T_CD_1
                   where a.X_DATE07 = current_date)",
        .fields = period,
    };
    test::sweep_searches(office, "obcustomers", {targets});
}

}  // namespace
