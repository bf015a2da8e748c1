#include "site_office.h"
#include "support/grid_driver.h"

namespace {

using testing::ElementsAre;

using Durations = SiteOffice;

TEST_F(Durations, ADurationThatIsNoCountOfDaysIsRefusedAtItsCellAndTheStepKeepsItsOwn) {
    schedule_first_job();
    ui::Grid& grid = office.grid("DBGrid1");
    const QString step = "select CD3, S_DATE1, E_DATE1 from K_KOUTEI_1 where CNT = 1";
    const QStringList before = local(step);
    const std::pair<const char*, const char*> cases[] = {
        {"-3", "「工期」には0から364までの数を入力してください。"},
        {"365", "「工期」には0から364までの数を入力してください。"},
        {"2.5", "「工期」には整数を入力してください。"},
        {"x5", "「工期」には整数を入力してください。"},
    };
    for (const auto& [typed, message] : cases) {
        test::click_cell(grid, 1, "CD3");
        office.expect_error(message);
        office.type(QString{typed} + "\n");
        EXPECT_EQ(grid.selected_field(), "CD3") << typed;
        office.press(Qt::Key_Escape);
        EXPECT_EQ(local(step), before) << typed;
    }
    test::click_cell(grid, 1, "CD3");
    office.type("6\n");
    EXPECT_THAT(local(step), ElementsAre("6|2026/06/01|2026/06/08"));
}

}  // namespace
