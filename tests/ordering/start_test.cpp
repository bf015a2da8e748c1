#include "common/store/login_file.h"
#include "common/store/shared_schema.h"
#include "ordering_office.h"
#include "platform/db/schema.h"
#include "platform/system/files.h"
#include "platform/system/password.h"
#include "platform/system/paths.h"
#include "support/desktop.h"

namespace {

using namespace ui::keys;
using Contents = test::Office::Contents;
using Forgery = std::function<void(test::Office&, common::LoginFile&)>;

TEST(OrderingStart, AForgedOrStaleLoginDoesNotGetInAndStoresNothing) {
    const std::pair<const char*, Forgery> cases[] = {
        {"made-up proof", [](auto&, auto& login) { login.proof = "0123"; }},
        {"no proof, no maintenance password", [](auto&, auto& login) { login.proof.clear(); }},
        {"the password in the clear", [](auto&, auto& login) { login.proof = test::Site::administrator.password; }},
        {"unknown staff code", [](auto&, auto& login) { login.staff_code = 99; }},
        {"changed password", [](auto& office, auto&) { office.shared().run("update MAS_SYAIN set USER_PASS = 'x'"); }},
    };
    test::Office office;
    const common::LoginFile genuine = *common::read_login_file();
    const QStringList settings = office.rows("select * from LOOK_KIHON");
    for (const auto& [name, forge] : cases) {
        common::LoginFile login = genuine;
        forge(office, login);
        common::write_login_file(login);
        EXPECT_FALSE(office.start<ordering::OrderingWindow>().isVisible()) << name;
    }
    EXPECT_EQ(office.rows("select * from LOOK_KIHON"), settings);
    EXPECT_FALSE(sys::file_exists("ODRi.DAT"));

    office.set_setting("maintenance_password", sys::hash_password("service"));
    office.set_setting("maintenance_login", "service");
    common::write_login_file(*common::authenticate(office.shared(), "service", "service"));
    EXPECT_TRUE(office.start<ordering::OrderingWindow>().isVisible());
}

TEST(OrderingStart, TheRightComesFromTheStaffMaster) {
    test::OrderingOffice office{Contents::empty};
    EXPECT_EQ(office.text("SBS_01"), "管理権限");
    office.shared().run("update MAS_SYAIN set KANRI_04 = 0");
    office.restart();
    office.expect_message("管理権限がありません。");
    office.press(Shift + F1);
    EXPECT_EQ(office.text("SBS_01"), "");
    EXPECT_FALSE(office.desk().administrator_functions);
}

// A start that made the tax rates and stopped before their first rate left the table empty for good.
TEST(OrderingStart, TaxRatesLeftWithoutTheirFirstRateGetItAtTheNextStartAndOnesEmptiedStayEmpty) {
    test::Office office;
    const auto rates = [&] { return office.rows("select E_DATE01, RATE from LOOK_TAX_RATE"); };
    db::drop_table(office.shared(), "LOOK_TAX_RATE");
    db::ensure_table(office.shared(), "LOOK_TAX_RATE", common::shared_schema().columns_of("LOOK_TAX_RATE"));
    office.start<ordering::OrderingWindow>();
    EXPECT_THAT(rates(), testing::ElementsAre("2014/04/01|8"));

    office.shared().run("delete from LOOK_TAX_RATE");
    office.start<ordering::OrderingWindow>();
    EXPECT_THAT(rates(), testing::IsEmpty());
}

TEST(OrderingStart, EveryKeyOfTheFirstScreenSaysWhyWithoutAJob) {
    test::OrderingOffice office;
    for (const ui::FunctionKey key : {F3, F6, F9, F10, F11, Shift + F9, Shift + F11, Shift + F12}) {
        office.focus("DBGrid1");
        office.expect_message("工事を呼び出してください。");
        office.press(key);
        EXPECT_EQ(office.focused(), "KOUJI_NO");
    }
    office.expect_message("管理者機能を有効にしました。");
    office.press(Shift + F1);
    EXPECT_TRUE(office.desk().administrator_functions);

    office.expect_message("工事番号 9999 の工事はありません。");
    office.call_up("9999");
    EXPECT_EQ(office.text("KOUJI_NO"), "");
}

TEST(OrderingStart, SwitchesOutlastTheProgramButTheJobDoesNot) {
    test::OrderingOffice office;
    EXPECT_EQ(office.focused(), "KOUJI_NO");
    office.call_up("1008");
    office.show_page("発注書発行");
    office.screenshot();
    office.click("CheckBox3");
    office.click("CheckBox14");
    office.press(F12);

    office.restart();
    EXPECT_TRUE(office.desk().hides_personal_data);
    EXPECT_FALSE(office.desk().import_matches_names);
    EXPECT_EQ(office.text("KOUJI_NO") + office.text("E_KOUJI_NAME") + office.text("KIN_Y1"), "");
    EXPECT_THAT(office.work_rows("select * from DAT_JIKKOU_MEISAI"), testing::IsEmpty());
    EXPECT_EQ(sys::read_lines("ODR_1.frm")->size(), 9);
}

TEST(OrderingStart, TheExecutableRegistersAJobAndEndsWithoutAQuestion) {
    test::Office office{Contents::sample};
    office.shared().run("update DAT_JIKKOU_MEISAI set S_KUBUN = S_KUBUN + 500");
    test::Desktop desktop;
    QProcess& program = desktop.start("ordering");
    desktop.work_in("^発注管理システム");
    desktop.type("1008\n");
    desktop.press({"ctrl+Tab", "F3"});
    desktop.work_in("^確認$");
    desktop.press({"Return"});
    desktop.wait_until_closed("^確認$");
    EXPECT_THAT(office.rows("select min(S_KUBUN) from DAT_JIKKOU_MEISAI where K_NO = '1008'"),
                testing::ElementsAre("1"));

    desktop.work_in("^発注管理システム");
    desktop.press({"F12"});
    ASSERT_TRUE(program.waitForFinished(test::patience_ms()));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
