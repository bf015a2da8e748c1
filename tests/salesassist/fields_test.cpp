#include "salesassist/screens/sales_window.h"
#include "support/field_sweep.h"

namespace {

using namespace ui::keys;

/// The customer's record and plan, as they are stored.
const QString customer_rows =
    "select S.*, M.* from DAT_SOVAN_S S join MAS_TOKUI M on M.T_CD = S.T_CD2 where S.T_CD2 = 1";

void call_up_on(test::Office& office, const QString& tab) {
    office.start<salesassist::SalesWindow>().desk().call_up(1);
    office.choose("PageControl1", tab);
}

/// A tab of the customer, which F3 registers with the rest of the customer.
test::FieldScreen customer_tab(const QString& tab, const QString& stored, std::vector<test::FieldRule> fields = {}) {
    return {
        .page = tab,
        .open = [tab](test::Office& office) { call_up_on(office, tab); },
        .keep = [](test::Office& office) { office.press(F3); },
        .call_up = [tab](test::Office& office, const test::FieldTexts&) { call_up_on(office, tab); },
        .stored = stored,
        .fields = std::move(fields),
    };
}

TEST(Fields, EveryFieldOfEveryScreen) {
    test::Office office;
    office.shared().run("insert into LOOK_TAX_RATE (E_DATE01, RATE) values ('2019-10-01', 10)");
    office.shared().run("insert into MAS_SYAIN (CD, NAME, KU_E) values (3, '鈴木', 1)");
    office.shared().run("insert into LOOK_TIKU (CD, NAME) values (2, '北区')");
    // The first start registers the company's defaults of the plan.
    office.expect_message("登録しました。");
    office.start<salesassist::SalesWindow>();
    // A customer with every date whole, so that a date part put back makes a date again.
    office.fill("E_T_NAME01", "山田");
    for (const auto& [name, typed] : {std::pair{"NEN99", "1980"},
                                      {"TUKI99", "5"},
                                      {"HI99", "5"},
                                      {"NEN06_2", "2024"},
                                      {"TUKI06_2", "4"},
                                      {"HI06_2", "1"}})
        office.fill(name, typed);
    office.expect_message("登録しました。");
    office.press(F3);

    const std::vector<test::FieldScreen> screens{
        customer_tab("基本情報", customer_rows,
                     {{.name = "NEN99",
                       .to_mend = "typed in the sweep's order, 99999 leaves the year empty and the date refused as "
                                  "filled in part, though typed by hand it is refused by its year",
                       .reason = "the birthday's year of 99999"}}),
        customer_tab("詳細情報", customer_rows,
                     {{.name = "E_T_X_01",
                       .range = text::NumberRange{0, 1300},
                       .reason = "the floor-area ratio of a zoning goes up to 1300 %"}}),
    };
    test::sweep_fields(office, "salesassist", screens);
}

}  // namespace
