#include "common/store/login_file.h"

#include <QFile>

#include "platform/system/files.h"
#include "support/office.h"

namespace {

using namespace common;

struct Logins : testing::Test {
    Logins() {
        office.shared().run(
            "insert into MAS_SYAIN (CD, NAME, USER_ID, USER_PASS, KANRI_02) values (70, '外部', 'o''neil', 'secret', "
            "1)");
    }

    test::Office office;
};

TEST_F(Logins, OnlyTheRightPasswordOfCurrentStaffLogsIn) {
    const auto& [id, password] = test::Site::administrator;
    EXPECT_TRUE(authenticate(office.shared(), id, password)->is_administrator());
    EXPECT_FALSE(authenticate(office.shared(), id, "secret"));
    EXPECT_FALSE(authenticate(office.shared(), "' or ''='", "secret"));
    EXPECT_FALSE(authenticate(office.shared(), "", ""));

    office.shared().run("update MAS_SYAIN set DATE_02 = current_date where CD = 70");
    EXPECT_FALSE(authenticate(office.shared(), "o'neil", "secret"));
}

TEST_F(Logins, TheFileProvesTheLoginWithoutThePasswordUntilThatChanges) {
    write_login_file(*authenticate(office.shared(), "o'neil", "secret"));
    const QStringList lines = *sys::read_lines("user.inf");
    EXPECT_THAT(lines.mid(0, 7), testing::ElementsAre("USER_ID='o''neil'", "", "1", "", "", "70", "o'neil"));
    EXPECT_EQ(lines.size(), 10);
    EXPECT_FALSE(lines.join("").contains("secret"));
    EXPECT_FALSE(QFile::permissions("USER.inf") & (QFile::ReadGroup | QFile::ReadOther));

    EXPECT_TRUE(proven_staff(office.shared(), *read_login_file()));
    office.shared().run("update MAS_SYAIN set USER_PASS = 'another' where CD = 70");
    EXPECT_FALSE(proven_staff(office.shared(), *read_login_file()));
}

TEST_F(Logins, AProofHoldsOnlyForTheIdAndStaffCodeThatLoggedIn) {
    // A second member with the same password, as an outside program may store it: the proof is still not theirs.
    office.shared().run("insert into MAS_SYAIN (CD, NAME, USER_ID, USER_PASS) values (71, '同僚', 'pat', 'secret')");
    office.set_setting("maintenance_login", "care");
    office.set_setting("maintenance_password", "secret");
    const LoginFile genuine = *authenticate(office.shared(), "o'neil", "secret");
    EXPECT_TRUE(proven_staff(office.shared(), genuine));

    LoginFile replayed = genuine;
    replayed.login_id = "pat";
    replayed.staff_code = 71;
    EXPECT_FALSE(proven_staff(office.shared(), replayed));
    replayed.login_id = "care";
    replayed.staff_code = 0;
    EXPECT_FALSE(is_maintenance_login(replayed));
    EXPECT_FALSE(is_maintenance_login(genuine));

    LoginFile maintenance = *authenticate(office.shared(), "care", "secret");
    EXPECT_TRUE(is_maintenance_login(maintenance));
    maintenance.login_id = "o'neil";
    EXPECT_FALSE(is_maintenance_login(maintenance));
}

TEST_F(Logins, ThereIsNoMaintenanceLoginUntilOneIsSet) {
    office.set_setting("maintenance_login", "care");
    EXPECT_FALSE(authenticate(office.shared(), "care", ""));
    EXPECT_FALSE(is_maintenance_login({}));

    office.set_setting("maintenance_password", "Open");
    EXPECT_FALSE(authenticate(office.shared(), "care", "open"));
    EXPECT_TRUE(is_maintenance_login(*authenticate(office.shared(), "care", "Open")));
    EXPECT_FALSE(is_maintenance_login(*read_login_file()));
}

}  // namespace
