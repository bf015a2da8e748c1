#include "meetingmaster/meetings_window.h"
#include "support/field_sweep.h"

namespace {

void call_up(test::Office& office, const QString& code) {
    office.start<meetingmaster::MeetingsWindow>();
    office.fill("E_CD", code);
}

TEST(Fields, EveryFieldOfEveryScreen) {
    test::Office office;
    office.shared().run("delete from LOOK_MENDAN");
    office.shared().run("insert into LOOK_MENDAN (CD, NAME) values (7, '紹介')");

    const test::FieldScreen category{
        .page = "面談区分マスター",
        .open = [](test::Office& office) { call_up(office, "7"); },
        .keep = [](test::Office& office) { office.press(ui::keys::F3); },
        .call_up = [](test::Office& office, const test::FieldTexts& shown) { call_up(office, shown.at("E_CD")); },
        .stored = "select CD, NAME from LOOK_MENDAN order by CD",
    };
    test::sweep_fields(office, "meetingmaster", {category});
}

}  // namespace
