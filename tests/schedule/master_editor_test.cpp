#include <QTest>

#include "site_office.h"

namespace {

using namespace ui::keys;
using test::click_cell;
using test::column_texts;
using test::row_texts;
using testing::ElementsAre;
using testing::IsEmpty;

struct Masters : SiteOffice {
    Masters() {
        db::run_script(office.shared(), R"(
            insert into MAS_KOUTEI_KOUHOU values (3, '平屋');
            insert into MAS_K_KOUTEI (KU_KOUJI, KOUJI_NAME, CD1, CD2, CD3, CD4, E_KOUTEI_1) values (3, '地盤', 1, 1, 2, 4, 'b');
            insert into MAS_K_KOUTEI (KU_KOUJI, KOUJI_NAME, CD1, CD2, CD3, CD4, E_KOUTEI_1) values (3, '地盤', 1, 2, 1, 0, 'a');
            insert into MAS_K_KOUTEI (KU_KOUJI, KOUJI_NAME, CD1, CD2, CD3, CD4, E_KOUTEI_1) values (3, '地盤', 1, 3, 1, 6, 'c');
            insert into MAS_K_KOUTEI (KU_KOUJI, KOUJI_NAME, CD1, CD2) values (3, '地盤', 1, 4);)");
    }

    /// Row 0 cancels the call-up.
    void edit(int method_row, const std::function<void()>& script) {
        method_row > 0 ? expect_method(method_row) : office.expect_dialog("Form3", [&] { office.click("BitBtn2"); });
        office.expect_dialog("Form6", [&] {
            script();
            office.screenshot("editor");
            office.click("CloseButton");
        });
        office.press(F9);
    }

    void register_section(const QString& label) {
        office.expect_question(label + "を登録しますか？", Answer::yes);
        office.click("SpeedButton1");
    }

    QStringList master(int method) {
        return office.rows("select E_KOUTEI_1 from MAS_K_KOUTEI where KU_KOUJI = :CD order by CD1, CD2",
                           {{"CD", method}});
    }
};

TEST_F(Masters, StartsFromItsOwnSectionNamesWhichTheTabsSpellOtherwise) {
    edit(0, [&] {
        QStringList names;
        for (int section = 1; section < 8; ++section) names << office.text("E_KOUJI_" + QString::number(section));
        EXPECT_THAT(names, ElementsAre("基礎工事", "建方工事", "設備断熱/外部１", "ＰＢ造作/外部２",
                                       "クロス電気/外構１", "仕上造作/外構２", "最終仕上"));
    });
}

TEST_F(Masters, CallsUpInDayOrderAndEditsRows) {
    edit(2, [&] {
        ui::Grid& grid = office.grid("DBGrid1");
        EXPECT_EQ(office.text("E_KOUJI_1") + office.text("E_KOUJI"), "地盤平屋");
        EXPECT_THAT(column_texts(grid, "E_KOUTEI_1"), ElementsAre("a", "b", "c"));
        EXPECT_THAT(local("select CNT from K_KOUTEI_5_2"), ElementsAre("1", "3", "4", "2", "5", "6"));
        EXPECT_THAT(local("select E_KOUTEI_2 from K_KOUTEI_0_2"), ElementsAre("NULL", "NULL", "", ""));

        click_cell(grid, 1, "E_KOUTEI_1");
        office.press(Qt::Key_Delete, Qt::ControlModifier);
        office.type("B");
        office.press(Qt::Key_Insert);
        office.type("x");
        office.press(Qt::Key_Insert, Qt::ControlModifier);
        office.type("y");
        office.press(Qt::Key_Down);
        office.type("z");
        register_section("第１工程");
    });
    EXPECT_THAT(office.rows("select CD2, E_KOUTEI_1, CD4, CD3 from MAS_K_KOUTEI order by CD2"),
                ElementsAre("1|x|4|2", "2|B|4|2", "3|c|6|1", "4|y|0|0", "5|z|0|0"));
}

TEST_F(Masters, EnterGoesThroughARow) {
    edit(1, [&] {
        const auto field_after = [&](const QString& grid, const QString& typed) {
            office.type(typed);
            return office.grid(grid).selected_field();
        };
        click_cell(office.grid("DBGrid1"), 1, "E_KOUTEI_1");
        EXPECT_EQ(field_after("DBGrid1", "\n"), "CD3");

        office.choose("PageControl2", "建方工事");
        click_cell(office.grid("DBGrid2"), 1, "E_KOUTEI_1");
        EXPECT_EQ(field_after("DBGrid2", "足場\n"), "CD4");
        EXPECT_EQ(field_after("DBGrid2", "\n\n\n"), "E_KOUTEI_1");
        EXPECT_EQ(field_after("DBGrid2", "架払\n1\n2\n点検\n"), "E_KOUTEI_4");
        office.expect_dialog("trad_sen2", [&] { office.click("BitBtn2"); });
        EXPECT_EQ(field_after("DBGrid2", "\n"), "№");
        EXPECT_EQ(row_texts(office.grid("DBGrid2")).front(), "1|架払|1|2|点検|O'大和");
    });
}

TEST_F(Masters, RegistersOnlyUnderItsOwnOrANewCode) {
    const auto expect_refusal = [&](const QString& reason) {
        office.expect_error(reason);
        office.click("SpeedButton1");
    };
    edit(0, [&] {
        office.fill("KIN_01", "3");
        expect_refusal("先に工法呼出");
    });
    edit(2, [&] {
        office.fill("KIN_01", "x");
        expect_refusal("「工法CD」には数値を入力してください。");
        office.fill("KIN_01", "7\n");
        EXPECT_EQ(office.text("E_KOUJI"), "");
        register_section("第１工程");
        office.choose("PageControl2", "最終仕上");
        register_section("最終工程");
    });
    EXPECT_EQ(master(7).size(), 3 + 7);

    schedule_first_job();  // leaves method 0 in the code field, above the rows of method 7
    edit(0, [&] {
        expect_refusal("「工法CD」は表示中の工程とは別の工法のコードです。");
        EXPECT_EQ(office.focused(), "KIN_01");
    });
    EXPECT_THAT(master(0), IsEmpty());
}

TEST_F(Masters, AMethodCodeIsReadAsTypedAndNoneBelowTheBuiltInIsTaken) {
    const auto methods = [&] { return office.rows("select CD from MAS_KOUTEI_KOUHOU order by CD"); };
    edit(2, [&] {
        for (const auto& [typed, refusal] : {std::pair{"-3", "「工法CD」には0から9999までの数を入力してください。"},
                                             {"", "「工法CD」を入力してください。"}}) {
            office.fill("KIN_01", typed);
            office.expect_error(refusal);
            office.click("SpeedButton1");
            EXPECT_EQ(office.focused(), "KIN_01") << typed;
        }
        EXPECT_THAT(methods(), ElementsAre("0", "3"));
        office.fill("KIN_01", "１２");
        register_section("第１工程");
    });
    EXPECT_THAT(methods(), ElementsAre("0", "3", "12"));
    EXPECT_THAT(master(12), ElementsAre("a", "b", "c"));

    // The built-in method is called up and registered under its own code.
    edit(1, [&] {
        EXPECT_EQ(office.text("KIN_01"), "0");
        register_section("第１工程");
    });
    EXPECT_THAT(master(0), testing::Not(IsEmpty()));
}

// Enter looks the method up, and refuses by the field's caption what the registration would refuse.
TEST_F(Masters, EnterInTheMethodCodeRefusesWhatNoMethodCanHave) {
    edit(2, [&] {
        for (const auto& [typed, refusal] : {std::pair{"abc", "「工法CD」には数値を入力してください。"},
                                             {"-1", "「工法CD」には0から9999までの数を入力してください。"}}) {
            office.fill("KIN_01", typed);
            office.expect_error(refusal);
            office.type("\n");
            EXPECT_EQ(office.focused(), "KIN_01") << typed;
            EXPECT_EQ(office.text("E_KOUJI"), "平屋") << typed;
        }
        office.fill("KIN_01", "３\n");
        EXPECT_EQ(office.text("KIN_01"), "3") << "a full-width digit shows as the code that it is";
        EXPECT_EQ(office.text("E_KOUJI"), "平屋");
        office.fill("KIN_01", "0\n");
        EXPECT_EQ(office.text("E_KOUJI"), "平屋");
    });
}

TEST_F(Masters, AStartOrDurationIsShownAsItIsStoredOrRefusedByItsCaption) {
    edit(2, [&] {
        ui::Grid& grid = office.grid("DBGrid1");
        for (const char* typed : {"365", "-365"}) {
            click_cell(grid, 1, "CD4");
            office.expect_error("「開始」には-364から364までの数を入力してください。");
            office.type(QString{typed} + "\n");
            EXPECT_EQ(grid.selected_field(), "CD4") << typed;
            office.press(Qt::Key_Escape);
        }
        for (const QString field : {"CD4", "CD3"}) {
            click_cell(grid, 2, field);
            office.press(Qt::Key_Backspace);
            click_cell(grid, 2, "E_KOUTEI_2");
            EXPECT_EQ(grid.cell_text(2, grid.find_column(field)), "0") << "once left";
        }
        EXPECT_EQ(row_texts(grid)[1], "2|b|0|0||");
        register_section("第１工程");
    });
    EXPECT_THAT(office.rows("select CD4, CD3 from MAS_K_KOUTEI where KU_KOUJI = 3 and E_KOUTEI_1 = 'b'"),
                ElementsAre("0|0"));
}

// What the editor holds stays when it closes, but the next call-up or the program's end loses it.
TEST_F(Masters, ClosingTheProgramWithAMasterOrHolidaysChangeNotRegisteredSaysSo) {
    const QString pending =
        "工期マスターの変更が登録されていません。\n終了すると、この変更は失われます。\n\n終了しますか？";
    const auto close = [&](const QString& question) {
        office.expect_question(question, Answer::no);
        office.press(F12);
        EXPECT_TRUE(window->isVisible());
    };
    edit(2, [] {});
    close("終了しますか？");
    // A schedule built from another method shows that one's names in the editor, over this one's rows.
    schedule_first_job();
    register_schedule();
    edit(0, [] {});
    close("終了しますか？");
    edit(2, [] {});
    struct Change {
        QString page;
        QString section;
        std::function<void()> make;
    };
    const Change changes[] = {
        // A name still being typed counts as well.
        {"地盤", "第１工程",
         [&] {
             click_cell(office.grid("DBGrid1"), 1, "E_KOUTEI_1");
             office.type("地縄");
         }},
        {"設備断熱/外部１", "第３工程",
         [&] {
             office.choose("PageControl2", "設備断熱/外部１");
             office.fill("E_KOUJI_3", "設備");
         }},
        {"地盤", "第１工程", [&] { office.fill("E_KOUJI", "二階建"); }},
    };
    for (const Change& change : changes) {
        edit(0, change.make);
        close(pending);
        edit(0, [&] {
            office.choose("PageControl2", change.page);
            register_section(change.section);
        });
        close("終了しますか？");
    }
    EXPECT_THAT(office.rows("select distinct KOUJI_NAME from MAS_K_KOUTEI where CD1 = 3"), ElementsAre("設備"));
    EXPECT_THAT(office.rows("select KOUJI_NAME from MAS_KOUTEI_KOUHOU where CD = 3"), ElementsAre("二階建"));

    // A list of holidays is lost with the program as well until it is registered.
    edit(0, [&] {
        office.choose("PageControl2", "休日設定");
        office.click("Button29");
    });
    close("カレンダーの変更が登録されていません。\n終了すると、この変更は失われます。\n\n終了しますか？");
    edit(0, [&] {
        office.choose("PageControl2", "休日設定");
        office.expect_message("登録しました。");
        office.click("Button1");
    });
    close("終了しますか？");

    // Under a new code, the sections not registered under it are not its own yet.
    edit(0, [&] {
        office.fill("KIN_01", "8");
        register_section("第１工程");
    });
    close(pending);
}

TEST_F(Masters, RegistersASectionWholeOrNotAtAll) {
    edit(2, [&] {
        office.fail_each_write(
            window->shared(), [&] { register_section("第１工程"); },
            [&] {
                EXPECT_THAT(master(3), ElementsAre("b", "a", "c", "NULL"));
                EXPECT_THAT(office.rows("select CD from MAS_KOUTEI_KOUHOU order by CD"), ElementsAre("0", "3"));
            });
    });
    EXPECT_THAT(master(3), ElementsAre("a", "b", "c"));
}

TEST_F(Masters, ANewMethodComesWithItsSectionOrNotAtAll) {
    const auto methods = [&] { return office.rows("select CD, KOUJI_NAME from MAS_KOUTEI_KOUHOU order by CD"); };
    edit(2, [&] {
        office.fill("KIN_01", "7\n");
        office.fill("E_KOUJI", "二階建");
        const QStringList before = methods();
        office.fail_each_write(
            window->shared(), [&] { register_section("第１工程"); },
            [&] {
                EXPECT_EQ(methods(), before);
                EXPECT_THAT(master(7), IsEmpty());
            });
    });
    EXPECT_THAT(methods(), testing::Contains("7|二階建"));
    EXPECT_THAT(master(7), ElementsAre("a", "b", "c"));
}

TEST_F(Masters, DeletesAMethodUnderShiftButNeverTheDefault) {
    office.expect_dialog("Form3", [&] {
        const auto methods = [&] { return office.rows("select CD from MAS_KOUTEI_KOUHOU order by CD"); };
        const auto delete_method = [&](int row) {
            click_cell(office.grid("DBGrid1"), row, "CD");
            EXPECT_FALSE(office.find("SpeedButton1").isVisible());
            QTest::keyPress(&office.grid("DBGrid1"), Qt::Key_Shift);
            office.click("SpeedButton1");
        };
        EXPECT_GT(office.fail_each_write(
                      window->shared(), [&] { delete_method(2); },
                      [&] {
                          EXPECT_THAT(methods(), ElementsAre("0", "3"));
                          EXPECT_EQ(master(3).size(), 4);
                      }),
                  2);
        delete_method(1);
        EXPECT_THAT(row_texts(office.grid("DBGrid1")), ElementsAre("0|住宅新築要標準工程"));
        office.click("BitBtn2");
    });
    office.expect_dialog("Form6", [&] { office.click("CloseButton"); });
    office.press(F9);
    EXPECT_THAT(master(3), IsEmpty());
}

// What another PC registers of a method, or registers anew under its code, while the list is open is not deleted
// unseen: the list is read again, and the next deletion goes by it.
TEST_F(Masters, DeletesNoMethodThatAnotherPcChangedSinceTheListWasShown) {
    office.expect_dialog("Form3", [&] {
        const auto delete_method = [&] {
            click_cell(office.grid("DBGrid1"), 2, "CD");
            QTest::keyPress(&office.grid("DBGrid1"), Qt::Key_Shift);
            office.click("SpeedButton1");
        };
        const auto refused = [&] {
            office.expect_error("この工法は、一覧を開いてから他のパソコンで変更されています。");
            delete_method();
            EXPECT_EQ(office.grid("DBGrid1").dataset()["CD"].integer(), 3);
        };
        office.shared().run(
            "insert into MAS_K_KOUTEI (KU_KOUJI, KOUJI_NAME, CD1, CD2, E_KOUTEI_1) values (3, '建方', 2, 1, 'd')");
        refused();
        EXPECT_THAT(master(3), ElementsAre("b", "a", "c", "NULL", "d"));

        db::run_script(office.shared(), R"(
            delete from MAS_KOUTEI_KOUHOU where CD = 3;
            delete from MAS_K_KOUTEI where KU_KOUJI = 3;
            insert into MAS_KOUTEI_KOUHOU values (3, '二階建');)");
        refused();
        EXPECT_THAT(office.rows("select KOUJI_NAME from MAS_KOUTEI_KOUHOU where CD = 3"), ElementsAre("二階建"));

        delete_method();
        EXPECT_THAT(row_texts(office.grid("DBGrid1")), ElementsAre("0|住宅新築要標準工程"));
        office.click("BitBtn2");
    });
    office.expect_dialog("Form6", [&] { office.click("CloseButton"); });
    office.press(F9);
}

TEST_F(Masters, DeletesAMethodThatAnotherPcDeletedSinceTheListWasShownWithoutAWord) {
    office.expect_dialog("Form3", [&] {
        db::run_script(office.shared(), R"(
            delete from MAS_KOUTEI_KOUHOU where CD = 3;
            delete from MAS_K_KOUTEI where KU_KOUJI = 3;)");
        click_cell(office.grid("DBGrid1"), 2, "CD");
        QTest::keyPress(&office.grid("DBGrid1"), Qt::Key_Shift);
        office.click("SpeedButton1");
        EXPECT_THAT(row_texts(office.grid("DBGrid1")), ElementsAre("0|住宅新築要標準工程"));
        office.click("BitBtn2");
    });
    office.expect_dialog("Form6", [&] { office.click("CloseButton"); });
    office.press(F9);
}

TEST_F(Masters, RegistersTheHolidaysOfTheListAlone) {
    schedule_first_job();
    const QStringList index = local("select * from LOOK_CALENDER");
    const auto registered = [&] {
        return office.rows(
            "select K_OFF from LOOK_CALENDER where E_DATE01 between '2026-06-05' and '2026-06-08' order by E_DATE01");
    };
    edit(0, [&] {
        office.choose("PageControl2", "休日設定");
        EXPECT_EQ(office.text("TUKI05") + office.text("HI05") + office.text("NEN06") + office.text("HI06"),
                  "0401202730");
        office.click("Button1");  // no list yet

        enter_date("05", {2026, 6, 5});
        enter_date("06", {2026, 6, 7});
        office.click("Button29");
        click_cell(office.grid("DBGrid8"), 2, "K_OFF");
        office.click("Button2");
        click_cell(office.grid("DBGrid8"), 1, "K_OFF");
        EXPECT_THAT(row_texts(office.grid("DBGrid8")),
                    ElementsAre("2026/06/05|金|休", "2026/06/06|土|", "2026/06/07|日|休"));

        office.fill("NEN05", "0");
        for (const QString button : {"Button29", "Button1"}) {
            office.expect_message("「期間」の日付が不正です。");
            office.click(button);
        }
        enter_date("05", {2026, 1, 1});
        office.fail_each_write(
            window->shared(),
            [&] {
                office.expect_message("登録しました。");
                office.click("Button1");
            },
            [&] { EXPECT_THAT(registered(), ElementsAre("NULL", "休", "休", "NULL")); });
    });
    EXPECT_THAT(registered(), ElementsAre("休", "NULL", "休", "NULL"));
    EXPECT_THAT(office.rows("select count(*) from LOOK_CALENDER"), ElementsAre("730"));
    EXPECT_EQ(local("select * from LOOK_CALENDER"), index);
}

// The list is this PC's call-up of its dates: what another PC has registered of them since is not undone.
TEST_F(Masters, HolidaysThatAnotherPcRegisteredSinceTheListWasMadeAreNotRegisteredOver) {
    const QString sunday = "select K_OFF from LOOK_CALENDER where E_DATE01 = '2026-06-07'";
    edit(0, [&] {
        office.choose("PageControl2", "休日設定");
        enter_date("05", {2026, 6, 5});
        enter_date("06", {2026, 6, 7});
        office.click("Button29");
        office.shared().run("update LOOK_CALENDER set K_OFF = null where E_DATE01 = '2026-06-07'");
        office.expect_message(
            "この期間のカレンダーは他のパソコンで登録されています。\nカレンダー作成からやり直して登録してください。");
        office.click("Button1");
        EXPECT_THAT(office.rows(sunday), ElementsAre("NULL"));

        // Made again, the list registers, and so does it after another PC's registration of other dates.
        office.click("Button29");
        office.shared().run("update LOOK_CALENDER set K_OFF = '休' where E_DATE01 = '2026-06-10'");
        for (int time = 0; time < 2; ++time) {
            office.expect_message("登録しました。");
            office.click("Button1");
        }
        EXPECT_THAT(office.rows(sunday), ElementsAre("休"));
    });
}

// A section called up is this PC's to register until another PC registers it: then it is refused in words, and the
// other PC's steps stand whole.
TEST_F(Masters, ASectionThatAnotherPcRegisteredSinceTheCallUpIsRefused) {
    edit(2, [&] {
        office.shared().run("update MAS_K_KOUTEI set E_KOUTEI_1 = '他のPC' where KU_KOUJI = 3 and CD2 = 2");
        QStringList registered = master(3);
        click_cell(office.grid("DBGrid1"), 1, "E_KOUTEI_1");
        office.type("x");
        office.expect_question("第１工程を登録しますか？", Answer::yes);
        office.expect_message(
            "この工程は他のパソコンで登録されています。\n工法呼出で呼び出し直してから登録してください。");
        office.click("SpeedButton1");
        EXPECT_EQ(master(3), registered);

        // Called up again, it registers; and again, since its own registration is no other PC's. The first section
        // is called up without its step that has no name.
        registered.removeAll("NULL");
        expect_method(2);
        office.click("SpeedButton8");
        EXPECT_EQ(column_texts(office.grid("DBGrid1"), "E_KOUTEI_1").value(0), "他のPC");
        register_section("第１工程");
        register_section("第１工程");
        EXPECT_THAT(master(3), testing::UnorderedElementsAreArray(registered));
    });
}

// Each registration writes the method's name as well: another PC's name for it is not undone unseen.
TEST_F(Masters, AMethodThatAnotherPcRenamedSinceTheCallUpIsRefused) {
    edit(2, [&] {
        office.shared().run("update MAS_KOUTEI_KOUHOU set KOUJI_NAME = '平屋建' where CD = 3");
        const QStringList steps = master(3);
        click_cell(office.grid("DBGrid1"), 1, "E_KOUTEI_1");
        office.type("x");
        office.expect_question("第１工程を登録しますか？", Answer::yes);
        office.expect_error(
            "この工法は他のパソコンで登録されています。\n工法呼出で呼び出し直してから登録してください。");
        office.click("SpeedButton1");
        EXPECT_THAT(office.rows("select KOUJI_NAME from MAS_KOUTEI_KOUHOU where CD = 3"), ElementsAre("平屋建"));
        EXPECT_EQ(master(3), steps);

        expect_method(2);
        office.click("SpeedButton8");
        EXPECT_EQ(office.text("E_KOUJI"), "平屋建");
        for (const QString name : {"二階建", "三階建"}) {
            office.fill("E_KOUJI", name);
            register_section("第１工程");
            EXPECT_THAT(office.rows("select KOUJI_NAME from MAS_KOUTEI_KOUHOU where CD = 3"), ElementsAre(name));
        }
    });
}

// Registered again only when the user says so, it is a new method, and then this PC's own.
TEST_F(Masters, AMethodThatAnotherPcDeletedSinceTheCallUpIsRegisteredAgainOnlyWhenAsked) {
    edit(2, [&] {
        db::run_script(office.shared(), R"(
            delete from MAS_KOUTEI_KOUHOU where CD = 3;
            delete from MAS_K_KOUTEI where KU_KOUJI = 3;)");
        click_cell(office.grid("DBGrid1"), 1, "E_KOUTEI_1");
        office.type("x");
        const QString deleted = "この工法は他のパソコンで削除されています。\n登録し直しますか？";
        office.expect_question(deleted, Answer::no);
        office.click("SpeedButton1");
        EXPECT_THAT(office.rows("select count(*) from MAS_KOUTEI_KOUHOU where CD = 3"), ElementsAre("0"));
        EXPECT_THAT(master(3), IsEmpty());

        office.expect_question(deleted, Answer::yes);
        register_section("第１工程");
        EXPECT_THAT(office.rows("select KOUJI_NAME from MAS_KOUTEI_KOUHOU where CD = 3"), ElementsAre("平屋"));
        EXPECT_THAT(master(3), ElementsAre("x", "b", "c"));
        register_section("第１工程");
        EXPECT_THAT(master(3), ElementsAre("x", "b", "c"));
    });
}

TEST_F(Masters, PutsTheLastYearOfTheHolidaysRight) {
    edit(0, [&] {
        office.choose("PageControl2", "休日設定");
        for (const auto& [typed, left] :
             {std::pair{"27", "2027"}, {"28", "2026"}, {"2060", "2060"}, {"2061", "2026"}}) {
            office.fill("NEN06", typed);
            office.type("\n");
            EXPECT_EQ(office.text("NEN06"), left);
        }
    });
}

}  // namespace
