#include "estimating/estimator.h"
#include "ordering/screens/ordering_window.h"

namespace estimating {
namespace {

TEST(EstimateToOrder, ARegisteredEstimatesCostBecomesTheBudget) {
    Estimator office{small_house()};
    office.fill("E_KOUJI_NAME", "山田様邸");
    office.expect_message("登録しました。");
    office.press(F3);
    office.shared().run("insert into DAT_KOUJI (CNT, K_NO, K_NAME1) values (1, '77', '山田様邸')");

    office.start<ordering::OrderingWindow>();
    office.type("77\n");
    office.expect_dialog("Form_mitu_kensaku", [&] { office.click("BitBtn1"); });
    office.press(F9);
    office.expect_message("登録しました。");
    office.press(F3);

    // Only the lines with nothing below them: their parents would count the cost again.
    EXPECT_THAT(office.rows("select T_NAME01, KIN_03 from DAT_JIKKOU_MEISAI order by KIN_03"),
                ElementsAre("諸経費|250", "砕石|300", "根切|500", "残土|1000", "柱|20000"));
    EXPECT_THAT(office.rows("select sum(KIN_05) from DAT_JIKKOU"), ElementsAre("22050"));
}

}  // namespace
}  // namespace estimating
