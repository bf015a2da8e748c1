#include "accountsmaster/accounts_window.h"
#include "support/field_sweep.h"

namespace {

using namespace ui::keys;

void call_up(test::Office& office, const QString& code) {
    office.start<accountsmaster::AccountsWindow>();
    office.fill("E_CD", code);
}

TEST(Fields, EveryFieldOfEveryScreen) {
    test::Office office;
    office.shared().run("delete from LOOK_KAMOKU");
    office.shared().run("insert into LOOK_KAMOKU (CD, NAME, KUBUN, BANGOU) values (101, '木材', 7, 1)");

    const test::FieldScreen item{
        .page = "科目マスター",
        .open = [](test::Office& office) { call_up(office, "101"); },
        .keep = [](test::Office& office) { office.press(F3); },
        .call_up = [](test::Office& office, const test::FieldTexts& shown) { call_up(office, shown.at("E_CD")); },
        .stored = "select CD, NAME, KUBUN, BANGOU from LOOK_KAMOKU order by CD",
        .fields =
            {
                {.name = "E_CD",
                 .range = text::NumberRange{100, 599},
                 .reason = "the five pages list the codes of 100 to 599, as the first page tells the user"},
            },
    };
    test::sweep_fields(office, "accountsmaster", {item});
}

}  // namespace
