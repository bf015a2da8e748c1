#include "common/pickers/picker_test.h"
#include "common/screens/pickers/category_pickers.h"
#include "common/screens/pickers/code_picker.h"
#include "common/screens/pickers/customer_picker.h"
#include "common/screens/pickers/staff_picker.h"

namespace {

struct ShortLists : PickerTest {
    ShortLists() : PickerTest{"delete from MAS_SYAIN;"} {
        for (int code = 1; code <= 10; ++code) {
            office.shared().run(
                "insert into MAS_SYAIN (CD, CD_KEY, NAME) values (:CD, :KANA, :NAME)",
                {{"CD", code}, {"KANA", code <= 3 ? "ｻﾄｳ" : "ｽｽﾞｷ"}, {"NAME", QString{"社員%1"}.arg(code)}});
        }
    }

    const QRect main_window = ui::front_window()->frameGeometry();
};

TEST_F(ShortLists, TheReferenceListIsAsHighAsItsRowsOrTheRoomBelowIt) {
    const std::pair<int, int> room_and_height[] = {{306, 282}, {305, 305}, {100, 100}, {5, 66}};
    for (const auto& [room, height] : room_and_height) {
        office.expect_dialog("Form_kouzou_sel", [&] {
            EXPECT_EQ(ui::front_window()->height(), height) << room;
            EXPECT_LE(ui::front_window()->y() + height, main_window.bottom() + 1) << room;
            office.press(Qt::Key_Down);
            office.type("\n");
        });
        pickers.reference().place_at({100, main_window.bottom() + 1 - room});
        EXPECT_EQ(pickers.reference().pick(office.shared().rows("select * from MAS_SYAIN order by CD"))->name, "社員2");
    }
}

TEST_F(ShortLists, TheStaffListFollowsItsRowsAndTheMainWindowEvenOverAnotherDialog) {
    office.expect_dialog("KYAKU_SEL", [&] {
        office.expect_dialog("Form_tantou_sel", [&] {
            EXPECT_EQ(ui::front_window()->pos(), QPoint(50, 50));
            EXPECT_EQ(ui::front_window()->height(), 280);
            office.type("さ");
            EXPECT_EQ(ui::front_window()->height(), 150);
            office.type("\n\n");
        });
        office.double_click("E_TAN_CD");
        EXPECT_EQ(office.text("ComboBox1"), "社員1");
        office.press(Qt::Key_Escape);
    });
    pickers.customer().pick();
}

TEST_F(ShortLists, AllWorkTypesComeWithTheirAccountItemsAndAreUnmarkedAtTheNextShowing) {
    db::run_script(office.shared(), R"(
        insert into MAS_KOUSYU_02 (BL_KUBUN, BM_KUBUN, NAME01, KU_KAMOKU) values (12, 5, '内装', 102);
        insert into MAS_KOUSYU_02 (BL_KUBUN, BM_KUBUN, NAME01, KU_KAMOKU) values (12, 1, '外装', 101);)");
    office.expect_dialog("Form_kou", [&] { office.click("BitBtn3"); });
    const auto account = [](int code) { return testing::Field(&common::WorkType::KU_KAMOKU, code); };
    EXPECT_THAT(pickers.work_type().pick_several(), testing::ElementsAre(account(101), account(102)));

    office.expect_dialog("Form_kou", [&] { office.type("\n"); });
    EXPECT_THAT(pickers.work_type().pick_several(), testing::ElementsAre(account(102)));
}

}  // namespace
