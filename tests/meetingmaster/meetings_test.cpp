#include "meetingmaster/meetings_window.h"
#include "support/office.h"

namespace {

using namespace ui::keys;

TEST(Meetings, ACategoryIsRegisteredWithoutAMessageAndListedInItsPlace) {
    test::Office office;
    office.shared().run("delete from LOOK_MENDAN");
    office.start<meetingmaster::MeetingsWindow>();
    for (const char* typed : {"7\n紹介", "2\n展示場", "7\nご紹介"}) {
        office.fill("E_CD", typed);
        office.press(F3);
    }
    EXPECT_THAT(office.rows("select CD, NAME from LOOK_MENDAN order by CD"),
                testing::ElementsAre("2|展示場", "7|ご紹介"));

    office.double_click("DBGrid1");
    EXPECT_EQ(office.text("E_CD") + office.text("E_NAME"), "2展示場");
}

}  // namespace
