#include "accountsmaster/accounts_window.h"
#include "platform/system/files.h"
#include "support/office.h"

namespace {

using namespace ui::keys;
using testing::ElementsAre;
using Answer = test::Office::Answer;

struct Accounts : testing::Test {
    Accounts() {
        office.shared().run("delete from LOOK_KAMOKU");
        office.shared().run("insert into LOOK_KAMOKU (CD, NAME, KUBUN, BANGOU) values (101, '木材', 7, 1)");
        office.shared().run("insert into LOOK_KAMOKU (CD, NAME) values (650, '雑費')");
        window = &office.start<accountsmaster::AccountsWindow>();
    }

    QStringList stored() { return office.rows("select CD, NAME, KUBUN, BANGOU from LOOK_KAMOKU order by CD"); }

    QStringList exported() {
        office.expect_file_dialog(office.folder() + "/一覧.csv");
        office.press(F10);
        return *sys::read_lines("..\\一覧.csv");
    }

    test::Office office;
    accountsmaster::AccountsWindow* window;
};

TEST_F(Accounts, AnItemIsRegisteredListedExportedAndDeletedByKeyboard) {
    office.type("205\n大工\"手間\"\n5\n");
    EXPECT_EQ(office.text("E_KAZEI"), "1") << "any number above 0 marks the item non-taxable, shown as it is kept";
    office.type("31");
    office.expect_message("登録しました。");
    office.press(F3);
    EXPECT_THAT(stored(), ElementsAre("101|木材|7|1", "205|大工\"手間\"|31|1", "650|雑費|NULL|NULL"));
    EXPECT_EQ(office.text("E_KAZEI"), "1") << "any number above 0 is stored as non-taxable, and shown so";

    office.press(Qt::Key_Tab, Qt::ControlModifier);
    office.screenshot("labour");
    EXPECT_THAT(exported(), ElementsAre(R"("CD","科目名","課税","経理CD")", R"("205","大工""手間""","非課税","31")"));

    office.expect_question("205番のマスターを削除しますか？", Answer::no);
    office.press(Shift + F4);
    EXPECT_EQ(stored().size(), 3);
    office.expect_question("205番のマスターを削除しますか？", Answer::yes);
    office.press(Shift + F4);
    EXPECT_EQ(stored().size(), 2);
    EXPECT_THAT(exported(), ElementsAre());
    EXPECT_EQ(office.focused(), "E_CD");
    EXPECT_EQ(office.text("E_NAME"), "");
}

// A name copied from a spreadsheet's cell comes with its line end, and one of several cells with tabs.
TEST_F(Accounts, ANamePastedIsStoredAsOneLine) {
    for (const auto& [pasted, name] : {std::pair{"大工手間\r\n", "大工手間"}, std::pair{"大工\t手間", "大工 手間"}}) {
        office.fill("E_CD", "205");
        office.type("\n");
        office.fill("E_NAME", "");
        office.paste(pasted);
        office.expect_message("登録しました。");
        office.press(F3);
        EXPECT_THAT(stored(), testing::Contains(QString{"205|%1|NULL|NULL"}.arg(name)));
    }
}

TEST_F(Accounts, ACodeBringsItsRowAndADoubleClickItsCode) {
    office.type("101");
    EXPECT_EQ(office.text("E_NAME") + office.text("E_KAZEI") + office.text("E_KEIRI"), "木材17");
    office.type("99999");
    EXPECT_EQ(office.text("E_NAME") + office.text("E_KAZEI") + office.text("E_KEIRI"), "");

    office.choose("PageControl1", "その他");
    office.double_click("DBGrid21");
    EXPECT_EQ(office.text("E_CD") + office.text("E_NAME"), "650雑費");
    EXPECT_EQ(office.focused(), "E_CD");
}

TEST_F(Accounts, AMissingCodeOrNameIsAskedForAtItsField) {
    office.fill("E_NAME", "名前");
    for (const ui::FunctionKey key : {F3, Shift + F4}) {
        office.focus("E_NAME");
        office.expect_message("CDを入力してください。");
        office.press(key);
        EXPECT_EQ(office.focused(), "E_CD");
    }
    office.fill("E_CD", "0");
    office.expect_message("CDを入力してください。");
    office.press(F3);
    office.fill("E_CD", "102");
    office.fill("E_NAME", "");
    office.expect_message("科目名を入力してください。");
    office.press(F3);
    EXPECT_EQ(office.focused(), "E_NAME");
    EXPECT_EQ(stored().size(), 2);
}

TEST_F(Accounts, AFailedRegistrationKeepsTheFormerRowAndTheInput) {
    office.type("101\n一二三四五六七八九十百千\n0\n40000");
    const QStringList before = stored();
    office.expect_error("「経理CD」には0から32767までの数を入力してください。");
    office.press(F3);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(office.text("E_NAME"), "一二三四五六七八九十") << "a name is cut to what is stored as it is left";

    office.fill("E_KEIRI", "");
    const auto register_row = [&] {
        office.expect_message("登録しました。");
        office.press(F3);
    };
    EXPECT_GT(office.fail_each_write(window->shared(), register_row, [&] { EXPECT_EQ(stored(), before); }), 1);
    EXPECT_EQ(stored().first(), "101|一二三四五六七八九十|NULL|NULL");
    EXPECT_EQ(office.text("E_NAME"), "一二三四五六七八九十");
}

TEST_F(Accounts, AFailedDeletionKeepsTheRowAndTheInput) {
    office.type("101");
    const QStringList before = stored();
    const auto delete_row = [&] {
        office.expect_question("101番のマスターを削除しますか？", Answer::yes);
        office.press(Shift + F4);
    };
    EXPECT_GT(office.fail_each_write(window->shared(), delete_row,
                                     [&] {
                                         EXPECT_EQ(stored(), before);
                                         EXPECT_EQ(office.text("E_CD") + office.text("E_NAME"), "101木材");
                                     }),
              0);
    EXPECT_THAT(stored(), ElementsAre("650|雑費|NULL|NULL"));
}

TEST_F(Accounts, AnItemThatAnotherPcRegisteredSinceItWasCalledUpIsNotDeletedUnseen) {
    office.fill("E_CD", "101");
    office.shared().run("update LOOK_KAMOKU set NAME = '杉材' where CD = 101");
    office.expect_question("101番のマスターを削除しますか？", Answer::yes);
    office.expect_error("このCDは、他のパソコンで登録されています。\nCDを呼び出し直してから削除してください。");
    office.press(Shift + F4);
    EXPECT_THAT(stored(), testing::Contains("101|杉材|7|1"));
    EXPECT_EQ(office.text("E_CD") + office.text("E_NAME"), "101木材") << "the screen stays as it was";

    office.fill("E_CD", "101");
    office.expect_question("101番のマスターを削除しますか？", Answer::yes);
    office.press(Shift + F4);
    EXPECT_THAT(stored(), ElementsAre("650|雑費|NULL|NULL"));
}

// As with the other lists that a second PC changes: what it deleted is gone as the user wants, and comes back only
// when the user says so.
TEST_F(Accounts, AnItemThatAnotherPcDeletedSinceItWasCalledUpIsGoneWithoutAWordAndRegisteredAgainOnlyWhenAsked) {
    office.fill("E_CD", "650");
    office.shared().run("delete from LOOK_KAMOKU where CD = 650");
    office.expect_question("650番のマスターを削除しますか？", Answer::yes);
    office.press(Shift + F4);
    EXPECT_THAT(stored(), ElementsAre("101|木材|7|1"));
    EXPECT_EQ(office.text("E_CD") + office.text("E_NAME"), "");

    office.fill("E_CD", "101");
    office.shared().run("delete from LOOK_KAMOKU where CD = 101");
    office.fill("E_NAME", "檜材");
    const QString deleted = "このCDは、他のパソコンで削除されています。\n登録し直しますか？";
    office.expect_question(deleted, Answer::no);
    office.press(F3);
    EXPECT_THAT(stored(), testing::IsEmpty());
    EXPECT_EQ(office.text("E_NAME"), "檜材") << "the work stays on screen";
    office.expect_question(deleted, Answer::yes);
    office.expect_message("登録しました。");
    office.press(F3);
    EXPECT_THAT(stored(), ElementsAre("101|檜材|7|1"));
}

TEST_F(Accounts, AnItemThatAnotherPcRegisteredSinceItWasCalledUpIsRefusedAndKeptAsThatPcLeftIt) {
    const struct {
        const char* code;
        const char* other_pc;  ///< What the other PC registers meanwhile.
        const char* kept;
    } cases[] = {
        {"101", "update LOOK_KAMOKU set NAME = '杉材' where CD = 101", "101|杉材|7|1"},
        {"102", "insert into LOOK_KAMOKU (CD, NAME) values (102, '杉材')", "102|杉材|NULL|NULL"},
    };
    for (const auto& [code, other_pc, kept] : cases) {
        office.fill("E_CD", code);
        office.shared().run(other_pc);
        office.fill("E_NAME", "檜");
        office.expect_error("このCDは、他のパソコンで登録されています。\nCDを呼び出し直してから登録してください。");
        office.press(F3);
        EXPECT_THAT(stored(), testing::Contains(kept));
        EXPECT_EQ(office.text("E_NAME"), "檜") << "the work stays on screen";

        // Called up again, it is registered, and again without being called up, as this PC's own registration is
        // no other's.
        office.fill("E_CD", code);
        EXPECT_EQ(office.text("E_NAME"), "杉材");
        for (const QString name : {"檜", "松"}) {
            office.fill("E_NAME", name);
            office.expect_message("登録しました。");
            office.press(F3);
            EXPECT_EQ(office.rows("select NAME from LOOK_KAMOKU where CD = :CD", {{"CD", code}}), QStringList{name});
        }
    }
}

// A code typed calls up its row, and is no change; what is typed over the row, and not registered, is named.
TEST_F(Accounts, ClosingAsksFirstAndNamesAChangeThatWouldBeLost) {
    const QString unregistered =
        "科目の変更が登録されていません。\n終了すると、この変更は失われます。\n\n終了しますか？";
    office.fill("E_CD", "101");
    for (const auto& [field, typed] : {std::pair{"E_NAME", "檜"}, {"E_KAZEI", ""}, {"E_KEIRI", "8"}}) {
        const QString before = office.text(field);
        office.fill(field, typed);
        office.expect_question(unregistered, Answer::no);
        office.press(F12);
        EXPECT_TRUE(window->isVisible()) << field;
        office.fill(field, before);
    }
    office.fill("E_NAME", "檜");
    office.expect_message("登録しました。");
    office.press(F3);
    office.expect_question("終了しますか？", Answer::no);
    office.press(F12);
    EXPECT_TRUE(window->isVisible());
    office.expect_question("終了しますか？", Answer::yes);
    office.press(F12);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Accounts, AMissingDatabaseIsReportedAtTheStart) {
    sys::write_lines("NET.TXT", {"..\\NOWHERE.FDB"});
    sys::write_lines("pro_title.inf", {"工務店"});
    office.expect_error("NOWHERE.FDB");
    office.expect_question("終了しますか？", Answer::yes);
    const auto& without_database = office.start<accountsmaster::AccountsWindow>();
    EXPECT_FALSE(without_database.isVisible());
    EXPECT_EQ(without_database.windowTitle(), "科目マスター 工務店");
}

}  // namespace

TEST_F(Accounts, ACodePastItsColumnIsRefusedAtItsFieldAndNothingIsStored) {
    const QStringList before = stored();
    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"E_KEIRI", "12345678901", "「経理CD」には0から32767までの数を入力してください。"},
        {"E_KEIRI", "40000", "「経理CD」には0から32767までの数を入力してください。"},
        {"E_KAZEI", "12345678901", "「課税」には0から32767までの数を入力してください。"},
        {"E_CD", "12345678901", "「CD」には0から32767までの数を入力してください。"},
        {"E_CD", "-5", "「CD」には0から32767までの数を入力してください。"},
        {"E_CD", "5", "「CD」には100から599までの数を入力してください。"},
        {"E_CD", "600", "「CD」には100から599までの数を入力してください。"},
        {"E_KEIRI", "16.9", "「経理CD」には整数を入力してください。"},
    };
    for (const auto& [field, typed, message] : cases) {
        office.fill("E_CD", "102");
        office.fill("E_NAME", "杉");
        office.fill(field, typed);
        office.focus("E_NAME");
        office.expect_error(message);
        office.press(F3);
        EXPECT_EQ(office.focused(), field) << typed;
        EXPECT_EQ(office.text(field), typed);
        EXPECT_EQ(stored(), before) << typed;
    }
    office.fill("E_CD", "12345678901");
    office.expect_error("「CD」には0から32767までの数を入力してください。");
    office.press(Shift + F4);
    EXPECT_EQ(stored(), before);
}
