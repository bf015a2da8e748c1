#include "pictureledger/screens/ledger_window.h"
#include "platform/db/schema.h"
#include "platform/system/files.h"
#include "support/field_sweep.h"

namespace {

/// The ledger of a job and process that the schedule has no rows for: the one registered is the one shown.
void open_ledger(test::Office& office) {
    sys::write_lines("..\\local\\koutei_syasin.TXT", {"2301", "山田邸", "3", "木工事", "2"});
    office.start<pictureledger::LedgerWindow>();
}

TEST(Fields, EveryFieldOfEveryScreen) {
    test::Office office;
    db::run_script(office.shared(), R"(
        insert into DAT_KOUJI (K_NO, K_NAME1) values ('2301', '山田邸');
        insert into DAT_SYASIN (K_NO, CD1, CD2, CD3, E_KOUTEI_1, E_KOUTEI_2, S_DATE1)
            values ('2301', 3, 2, 1, '木工事', '配筋', '2021-05-15');)");

    const test::FieldScreen ledger{
        .page = "工事写真台帳",
        .open = open_ledger,
        .keep = [](test::Office& office) { office.press(ui::keys::F3); },
        .call_up = [](test::Office& office, const test::FieldTexts&) { open_ledger(office); },
        .stored =
            "select CD3, E_KOUTEI_2, E_KOUTEI_3, E_KOUTEI_4, S_DATE1, E_DATE1, S_DATE2, E_DATE2 from DAT_SYASIN "
            "order by CD3",
        .fields = {{.name = "E_K_NO",
                    .skip = true,
                    .reason = "calls up another job, whose ledger replaces the one swept"}},
        .memos = true,
        .other_dialogs = {{.name = "work_sel",
                           .reason = "the job picker, which keeps nothing but the job that it calls up"}},
    };
    test::sweep_fields(office, "pictureledger", {ledger});
}

}  // namespace
